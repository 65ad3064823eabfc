#include "Products/Corvane/Core/SettingsRefusalText.h"

#include "Common/SystemHelper/Texts/LanguageTexts.h"

namespace Corvane {

CString SettingsRefusalText(LPCWSTR rangeKey, LPCWSTR boundsKey, const ZELL::tSettingsRefusal& refusal)
{
    const CString format = GetLanguageText(refusal.range.boundsOnly ? boundsKey : rangeKey);
    CString text;
    text.Format(format, refusal.name.c_str(), refusal.value.c_str(), refusal.range.lowest, refusal.range.highest);
    return text;
}

}  // namespace Corvane
