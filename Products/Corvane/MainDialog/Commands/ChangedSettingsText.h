#pragma once
// Names what changed on the device since its last read, among the settings a
// write would overwrite, as the technician knows them: the pages (with the
// port's fields on the network page) that show those settings. A word of the
// device block that no page shows is named as one of the device's other
// settings.

#include "Platform/Base/CString.h"
#include "Products/Corvane/Workers/WrittenSettings.h"

#include <functional>
#include <vector>

namespace Corvane {

class CChangedSettingsText {
public:
    // The language text of a key.
    using TextOf = std::function<CString(const CString& key)>;

    // One line a page, in the order of the changes, each page once; the
    // device block's words are read as the 32-bit layout has them when
    // `wideFormat` is set.
    static std::vector<CString> Lines(const std::vector<tSettingChange>& changes, bool wideFormat,
                                      const TextOf& text);
    // The page keys that show a word's changed bits; empty when none does.
    static std::vector<const wchar_t*> PagesOfWord(DWORD index, WORD bits, bool wideFormat);
};

}  // namespace Corvane
