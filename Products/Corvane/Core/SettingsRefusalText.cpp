#include "Products/Corvane/Core/SettingsRefusalText.h"

#include "Common/SystemHelper/Texts/LanguageTexts.h"

namespace Corvane {

CString SettingsRefusalText(LPCWSTR key, const ZELL::tSettingsRefusal& refusal)
{
    CString text;
    text.Format(GetLanguageText(key), refusal.name.c_str(), refusal.value.c_str(), refusal.range.lowest,
                refusal.range.highest);
    return text;
}

}  // namespace Corvane
