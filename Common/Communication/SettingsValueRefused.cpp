#include "Common/Communication/SettingsValueRefused.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/TextConversion.h"

#include <utility>

namespace ZELL {

CSettingsValueRefused::CSettingsValueRefused(tSettingsRefusal refusal)
    : std::invalid_argument(Text::WideToUtf8(Describe(refusal))), m_refusal(std::move(refusal))
{
}

std::wstring CSettingsValueRefused::Describe(const tSettingsRefusal& refusal)
{
    if (refusal.range.boundsOnly)
        return FormatW(L"%s='%s' is neither %u nor %u", refusal.name.c_str(), refusal.value.c_str(),
                       refusal.range.lowest, refusal.range.highest);
    return FormatW(L"%s='%s' is not a whole number from %u to %u", refusal.name.c_str(), refusal.value.c_str(),
                   refusal.range.lowest, refusal.range.highest);
}

}
