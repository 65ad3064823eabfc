#pragma once
// The words and bits of the device blocks that a page's codec writes, with
// the field of the page that shows them, declared by the codec beside its
// Store. The write's question about what changed on the device since the
// last read names a changed word by the page that shows it, or by its field
// where the device does not show that page.

#include "Platform/Base/Types.h"

namespace Corvane {

// The block a codec writes: the device's settings table, or the extra block
// (the common table).
enum class ENDeviceBlock { Device, Extra };
// The block's layouts a word belongs to: wide-format devices, the others, or both.
enum class ENBlockLayout { Both, Wide, Narrow };

struct tDeviceWords {
    DWORD first;
    DWORD count;
    WORD mask;
    ENBlockLayout layout;
    // The text key of the field that shows the bits; null for bits that the
    // page keeps as they were read and shows in no field.
    const wchar_t* fieldKey;
    ENDeviceBlock block = ENDeviceBlock::Device;

    // Whether some of `bits` of word `index` of `inBlock` are these.
    bool Holds(ENDeviceBlock inBlock, DWORD index, WORD bits, bool wideFormat) const
    {
        const bool inLayout = layout == ENBlockLayout::Both || (layout == ENBlockLayout::Wide) == wideFormat;
        return inLayout && inBlock == block && index >= first && index - first < count && (bits & mask) != 0;
    }
};

constexpr WORD kWholeWord = 0xFFFF;

}  // namespace Corvane
