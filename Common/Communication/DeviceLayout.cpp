#include "Common/Communication/DeviceLayout.h"

#include <algorithm>

namespace {

using tRecord = tNetworkParams;
using enum CDeviceLayout::ENParameterKind;

// The time server goes between the addresses and the names: its name and
// its address are written together, as the device takes them.
constexpr CDeviceLayout::tParameter kParameters[] = {
    {CDeviceLayout::kIPAddressId, Address, &tRecord::strIPAddress},
    {CDeviceLayout::kSubnetMaskId, Address, &tRecord::strSubnetMask},
    {CDeviceLayout::kGatewayId, Address, &tRecord::strGatewayAddress},
    {CDeviceLayout::kFirstDnsId, Address, &tRecord::strPreferredDNSServer},
    {CDeviceLayout::kSecondDnsId, Address, &tRecord::strAlternativeDNSServer},
    {CDeviceLayout::kSntpServerId, SntpServer, &tRecord::strParameter6},
    {CDeviceLayout::kSntpServerNameId, SntpServerName, &tRecord::strSNTPHostName},
    {CDeviceLayout::kHostNameId, Name, &tRecord::strHostName},
    {CDeviceLayout::kDomainNameId, Name, &tRecord::strDomainName},
    {CDeviceLayout::kSwitchBaseId, Address, &tRecord::strParameter9},
};

using Layout = CDeviceLayout;
constexpr CDeviceLayout::tService kServices[] = {
    Layout::kServiceStateService,        Layout::kExtractFilesService,        Layout::kFormatService,
    Layout::kCardStatusService,          Layout::kGetRootLocationService,     Layout::kRootLocationService,
    Layout::kGetNetworkParameterService, Layout::kSetNetworkParameterService, Layout::kGetInterfaceModeService,
    Layout::kInterfaceModeService,
};

}

std::span<const CDeviceLayout::tService> CDeviceLayout::Services() { return kServices; }

std::span<const CDeviceLayout::tParameter> CDeviceLayout::ParametersInWriteOrder() { return kParameters; }

const CDeviceLayout::tParameter* CDeviceLayout::Parameter(DWORD id)
{
    const auto found = std::find_if(std::begin(kParameters), std::end(kParameters),
                                    [id](const tParameter& parameter) { return parameter.id == id; });
    return found == std::end(kParameters) ? nullptr : &*found;
}

const std::wstring* CDeviceLayout::ParameterText(const tNetworkParams& record, DWORD id)
{
    const tParameter* parameter = Parameter(id);
    return parameter != nullptr ? &(record.*(parameter->text)) : nullptr;
}
