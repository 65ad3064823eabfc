#pragma once
// The words and bits of the device blocks that a page's codec writes, with
// the field of the page that shows them, declared by the codec beside its
// Store. The write's question about what changed on the device since the
// last read names a changed word by the page that shows it, or by its field
// where the device does not show that page.

#include "Platform/Base/Types.h"

#include <algorithm>
#include <span>

namespace Corvane {

// The block a codec writes: the device's settings table, or the extra block
// (the common table).
enum class ENDeviceBlock { Device, Extra };
// The block's layouts a word belongs to: wide-format devices, the others, or both.
enum class ENBlockLayout { Both, Wide, Narrow };

// When the page shows the field that holds the words, judged on the device
// read. Where it does not, the page does not name them: the field does, as
// for a page the device does not show.
enum class ENShownWhen {
    Always,
    Never,                // kept as read; the page shows the field on no device
    OnCoupler,            // not on a programmable controller's article
    WithControllerFields, // with the controller's fields (EtherNet/IP sizes, the library switch)
    WithoutControllerFields,
    ExtensionAssemblies,  // the controller's assemblies 113 and 112
    WordAlignment,
    WithoutRuntimeSystems, // no run-time system to choose from
    AlternativeTargetId,
    HttpsSwitch,
    EthernetIPSwitch,
    PlcSwitch,
};

struct tDeviceWords {
    DWORD first;
    DWORD count;
    WORD mask;
    ENBlockLayout layout;
    // The text key of the field that shows the bits; null for bits that the
    // page keeps as they were read and shows in no field.
    const wchar_t* fieldKey;
    ENDeviceBlock block = ENDeviceBlock::Device;
    ENShownWhen shown = ENShownWhen::Always;

    // Whether the words belong to the device's layout.
    bool InLayout(bool wideFormat) const
    {
        return layout == ENBlockLayout::Both || (layout == ENBlockLayout::Wide) == wideFormat;
    }
    // Whether some of `bits` of word `index` of `inBlock` are these.
    bool Holds(ENDeviceBlock inBlock, DWORD index, WORD bits, bool wideFormat) const
    {
        return InLayout(wideFormat) && inBlock == block && index >= first && index - first < count &&
               (bits & mask) != 0;
    }
};

constexpr WORD kWholeWord = 0xFFFF;

// What of the device read decides the fields the pages show, each fact told
// by the rule the page shows its field by (ShownFields.h gathers them).
struct tShownFields {
    bool wideFormat = false;
    bool plcArticle = false;
    bool controllerFields = false;
    bool extensionAssemblies = false;
    bool wordAlignment = false;
    bool runtimeSystems = false;
    bool alternativeTargetId = false;
    bool httpsAvailable = false;
    bool ethernetIPListed = false;

    bool Shows(ENShownWhen when) const
    {
        switch (when) {
        case ENShownWhen::Always:
            return true;
        case ENShownWhen::Never:
            return false;
        case ENShownWhen::OnCoupler:
            return !plcArticle;
        case ENShownWhen::WithControllerFields:
            return controllerFields;
        case ENShownWhen::WithoutControllerFields:
            return !controllerFields;
        case ENShownWhen::ExtensionAssemblies:
            return extensionAssemblies;
        case ENShownWhen::WordAlignment:
            return wordAlignment;
        case ENShownWhen::WithoutRuntimeSystems:
            return !runtimeSystems;
        case ENShownWhen::AlternativeTargetId:
            return !runtimeSystems && alternativeTargetId;
        case ENShownWhen::HttpsSwitch:
            return !plcArticle && wideFormat && httpsAvailable;
        case ENShownWhen::EthernetIPSwitch:
            return !plcArticle && wideFormat && ethernetIPListed;
        case ENShownWhen::PlcSwitch:
            return !plcArticle && wideFormat && controllerFields;
        }
        return true;
    }

    // Whether a page shows a field that writes some of `bits` of word
    // `index`, by the declarations of its codec: a page shows its fields by
    // the same rules the write's question names them by.
    bool ShowsBits(std::span<const tDeviceWords> declared, ENDeviceBlock block, DWORD index, WORD bits) const
    {
        return std::any_of(declared.begin(), declared.end(), [&](const tDeviceWords& words) {
            return words.Holds(block, index, bits, wideFormat) && Shows(words.shown);
        });
    }
};

}  // namespace Corvane
