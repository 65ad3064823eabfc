#pragma once
// A port's network record as the device keeps it: the address source and
// the parameters, each as the text the services read and write.

#include "Common/Communication/PelorusApi.h"
#include "Platform/Base/Types.h"

#include <string>

struct PELORUS_API tNetworkParams {
    WORD wIPAddressSource = 0;
    std::wstring strIPAddress;
    std::wstring strSubnetMask;
    std::wstring strGatewayAddress;
    std::wstring strPreferredDNSServer;
    std::wstring strAlternativeDNSServer;
    std::wstring strParameter6;
    std::wstring strHostName;
    std::wstring strDomainName;
    std::wstring strParameter9;
    std::wstring strMACAddress;
    std::wstring strSNTPHostName;
};
