#pragma once
// What tells one unit of an article from another that answers at the same
// address: its serial number and its MAC addresses.

#include "Products/Corvane/Core/FBCData.h"

#include <string>
#include <vector>

namespace Corvane {

// Which unit a device is. Each text is empty where the device did not tell.
struct tDeviceIdentity {
    std::wstring serialNumber;
    // The device's network identification (its MAC address).
    std::wstring networkId;
    // Each port's own MAC address, where the records were read.
    std::vector<std::wstring> portMacs;

    static tDeviceIdentity Of(const CFBCData& data);
    // Another unit (of the same article, maybe) answers in place of this
    // one: a serial number or MAC address that both told differs.
    bool IsOtherUnit(const tDeviceIdentity& now) const;
    // How the question names the unit: its serial number, its MAC address
    // where it tells none.
    const std::wstring& Name() const;
};

}  // namespace Corvane
