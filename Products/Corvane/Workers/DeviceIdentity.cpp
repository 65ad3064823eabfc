#include "Products/Corvane/Workers/DeviceIdentity.h"

#include "Products/Corvane/Workers/DeviceDataReader.h"

#include <algorithm>

namespace Corvane {

namespace {

// Two texts tell different units only when both were told.
bool Differ(const std::wstring& before, const std::wstring& now)
{
    return !before.empty() && !now.empty() && before != now;
}

}

tDeviceIdentity tDeviceIdentity::Of(const CFBCData& data)
{
    tDeviceIdentity identity;
    if (data.SerialNo != CDeviceDataReader::kNotSupportedText)
        identity.serialNumber = data.SerialNo.str();
    // A device without the service leaves the name empty and a note in the text.
    if (!data.NetIDName.IsEmpty())
        identity.networkId = data.NetworkID.str();
    for (DWORD port = 0; data.HasNetworkParams && port < data.GetEthernetPortCount(); ++port)
        identity.portMacs.push_back(data.GetActualNetworkParams(port)->strMACAddress);
    return identity;
}

tUnitDifference tDeviceIdentity::DifferenceTo(const tDeviceIdentity& now) const
{
    using ENWhat = tUnitDifference::ENWhat;
    if (Differ(serialNumber, now.serialNumber))
        return {ENWhat::SerialNumber, now.serialNumber, serialNumber};
    tUnitDifference macs;
    const std::size_t ports = std::min(portMacs.size(), now.portMacs.size());
    for (std::size_t port = 0; port < ports; ++port) {
        if (!Differ(portMacs[port], now.portMacs[port]))
            continue;
        const wchar_t* separator = macs.now.empty() ? L"" : L", ";
        macs.what = macs.what == ENWhat::None ? ENWhat::MacAddress : ENWhat::MacAddresses;
        macs.now += separator + now.portMacs[port];
        macs.before += separator + portMacs[port];
    }
    if (macs.what != ENWhat::None)
        return macs;
    if (Differ(networkId, now.networkId))
        return {ENWhat::NetworkId, now.networkId, networkId};
    return {};
}

bool tDeviceIdentity::IsOtherUnit(const tDeviceIdentity& now) const
{
    return DifferenceTo(now).what != tUnitDifference::ENWhat::None;
}

}  // namespace Corvane
