#pragma once
// What tells one unit of an article from another that answers at the same
// address: its serial number, its MAC addresses and its network ID.

#include "Products/Corvane/Core/FBCData.h"

#include <string>
#include <vector>

namespace Corvane {

// What tells two units apart, with what each told.
struct tUnitDifference {
    enum class ENWhat { None, SerialNumber, MacAddress, MacAddresses, NetworkId };
    ENWhat what = ENWhat::None;
    // The unit that answers now, and the unit read before; several MAC
    // addresses separated by ", ".
    std::wstring now;
    std::wstring before;
};

// Which unit a device is. Each text is empty where the device did not tell.
struct tDeviceIdentity {
    std::wstring serialNumber;
    // The device's network identification (its MAC address).
    std::wstring networkId;
    // Each port's own MAC address, where the records were read.
    std::vector<std::wstring> portMacs;

    static tDeviceIdentity Of(const CFBCData& data);
    // Another unit (of the same article, maybe) answers in place of this
    // one: a serial number, MAC address or network ID that both told
    // differs. Named by the serial number where it differs, else by the
    // ports' MAC addresses that differ, else by the network ID.
    tUnitDifference DifferenceTo(const tDeviceIdentity& now) const;
    bool IsOtherUnit(const tDeviceIdentity& now) const;
};

}  // namespace Corvane
