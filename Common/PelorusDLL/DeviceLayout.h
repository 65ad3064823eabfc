#pragma once
// Where the device keeps the settings a write sends: the numbers of its two
// register tables, the one word of the common table that is the user's, the
// state word that is the terminal-bus switch, the two kinds of a port's
// network record, and the parameters of a static record in the order a
// write sends them. The services that speak to the device, and above them
// the program's reader, writer, write check and pages, take these facts from
// here, so that none of them can send or compare a word or a parameter the
// others do not know.

#include "Common/PelorusDLL/ServiceBase.h"
#include "Platform/Base/Types.h"

#include <cstddef>
#include <span>
#include <string>

class CDeviceLayout {
public:
    using tNetworkParams = CServiceBase::tNetworkParams;

    // The common table (the device's own words, and one of the user's) and
    // the device's settings table.
    static constexpr WORD kCommonTable = 0;
    static constexpr WORD kSpecificTable = 100;
    // Words below this index of the common table are the device's own; a
    // write sends this one word of it.
    static constexpr DWORD kCommonWritableWord = 26;
    // The state word that switches the terminal-bus extension.
    static constexpr std::size_t kTerminalBusStateWord = 8;
    // A port's network record: the one in force, or the configured one.
    static constexpr unsigned short kActualRecord = 0;
    static constexpr unsigned short kStaticRecord = 1;

    // The parameter ids of a network record. The address source has no id
    // of its own: it goes as kSourceId, before every other.
    enum ENParameterId : unsigned short {
        kSourceId = 0,
        kIPAddressId = 1,
        kSubnetMaskId = 2,
        kGatewayId = 3,
        kFirstDnsId = 4,
        kSecondDnsId = 5,
        kSntpServerId = 6,
        kHostNameId = 7,
        kDomainNameId = 8,
        kSwitchBaseId = 9,
        kSntpServerNameId = 11,
    };
    // How a parameter goes to the device: an address text, a name, or the
    // time server, given by its address or its name (which go together).
    enum class ENParameterKind { Address, Name, SntpServer, SntpServerName };
    struct tParameter {
        ENParameterId id;
        ENParameterKind kind;
        std::wstring tNetworkParams::*text;
    };

    // The parameters after the source, in the order a write sends them.
    static std::span<const tParameter> ParametersInWriteOrder();
    // Null for the source and for an id a write does not send.
    static const tParameter* Parameter(DWORD id);
    // The text of parameter `id` in a record; null as Parameter.
    static const std::wstring* ParameterText(const tNetworkParams& record, DWORD id);
};
