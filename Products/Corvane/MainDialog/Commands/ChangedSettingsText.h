#pragma once
// Names what changed on the device since its last read, among the settings a
// write would overwrite, as the technician can find them: the pages the
// device shows that hold those settings (with the port's fields on the
// network page), or the field itself where no page the device shows holds
// it. What the pages hold they say themselves (their codecs' words and the
// settings they write); a setting no page holds is named as one of the
// device's other settings.

#include "Platform/Base/CString.h"
#include "Products/Corvane/Pages/Codecs/DeviceWords.h"
#include "Products/Corvane/Workers/WrittenSettings.h"

#include <functional>
#include <span>
#include <vector>

namespace Corvane {

class CChangedSettingsText {
public:
    // The language text of a key.
    using TextOf = std::function<CString(const CString& key)>;

    // A page of the program, as the question names it.
    struct tPage {
        // As its tab shows it.
        CString title;
        // The connected device shows it.
        bool shown = false;
        std::span<const tDeviceWords> words;
        std::span<const tWrittenSetting> settings;
    };

    // One line a shown page, in the order of the changes, each page once,
    // then one a field that no shown page shows on `device`; the device
    // block's words are read as the 32-bit layout has them when its
    // `wideFormat` is set.
    static std::vector<CString> Lines(const std::vector<tSettingChange>& changes, const tShownFields& device,
                                      const std::vector<tPage>& pages, const TextOf& text);
};

}  // namespace Corvane
