#pragma once
// Which of the fields that a page shows only on some devices the pages show
// for a device read: the rules the pages show those fields by, applied to
// the data set. The write's question names a changed word by its page only
// where the page shows its field.

#include "Products/Corvane/Core/DeviceCapabilityFile.h"
#include "Products/Corvane/Core/FBCData.h"
#include "Products/Corvane/Pages/Codecs/DeviceWords.h"

#include <span>

namespace Corvane {

struct tReadDevice {
    const CFBCData& data;
    const CDeviceCapabilityFile& capabilities;
    // The device block as read: the pages' block, the data set's settings table.
    std::span<const WORD> words;
    // The main window shows the extended pages (the wide layout) and the
    // controller pages.
    bool wideFormat = false;
    bool controllerPages = false;
    // The article's page list holds the EtherNet/IP page.
    bool ethernetIPListed = false;
};

tShownFields ShownFieldsOf(const tReadDevice& device);

}  // namespace Corvane
