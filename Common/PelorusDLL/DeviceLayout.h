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
    // The configuration table: the list of the modules, one word each.
    static constexpr WORD kConfigurationTable = 9;
    // The table of the services' states, and its word that holds the state
    // of the service the device runs.
    static constexpr WORD kServiceStateTable = 127;
    static constexpr DWORD kServiceStateWord = 1;
    // The common table's word, read at a module's position, that holds the
    // module's id.
    static constexpr DWORD kModuleIdWord = 30;
    // The common table's words, at a channel's position, that carry the
    // parameter channel: its data, and its control and status.
    static constexpr DWORD kParamChannelDataWord = 56;
    static constexpr DWORD kParamChannelControlWord = 57;
    // Words below this index of the common table are the device's own; a
    // write sends this one word of it.
    static constexpr DWORD kCommonWritableWord = 26;
    // The state word that switches the terminal-bus extension.
    static constexpr std::size_t kTerminalBusStateWord = 8;
    // The settings table's link-mode word, and its bit that limits the
    // bandwidth: the bit the state page shows as the terminal bus's constant
    // speed.
    static constexpr DWORD kLinkModeWord = 69;
    static constexpr WORD kBandwidthLimitBit = 0x0010;
    // The settings table's words that more than one page reads bits of: the
    // switches of the services (and, on devices that take the address
    // source in words, its bits), the MODBUS word (the serial line's
    // settings, and on devices without the 32-bit layout the connection
    // watchdog), the word that says which features the device has, and the
    // second port's switches.
    static constexpr DWORD kSwitchWord = 0;
    static constexpr DWORD kModbusWord = 2;
    static constexpr DWORD kFeatureWord = 68;
    static constexpr DWORD kSecondPortWord = 83;

    // The settings table's network words, which devices without the network
    // record service keep: the address source's bits in kSwitchWord, the
    // addresses (two words each) and the names (kNameWords words each).
    static constexpr WORD kAutoIPBit = 0x0080;
    static constexpr WORD kDhcpBit = 0x0100;
    static constexpr WORD kBootPBit = 0x0200;
    static constexpr DWORD kFixedAddressWord = 9;
    static constexpr DWORD kSubnetMaskWord = 11;
    static constexpr DWORD kGatewayWord = 13;
    static constexpr DWORD kFirstDnsWord = 15;
    static constexpr DWORD kSecondDnsWord = 17;
    static constexpr DWORD kHostNameWord = 25;
    static constexpr DWORD kDomainNameWord = 41;
    static constexpr DWORD kNameWords = 16;

    // The internal variables that tell the addresses in use: the IP address
    // (in kOlderAddressVariable on a device that lacks kAddressVariable),
    // the subnet mask and the gateway.
    static constexpr unsigned short kAddressVariable = 4;
    static constexpr unsigned short kOlderAddressVariable = 1;
    static constexpr unsigned short kSubnetMaskVariable = 2;
    static constexpr unsigned short kGatewayVariable = 3;

    // A service of the device, by its group and number, whose state
    // GetServiceState asks for while it runs.
    struct tService {
        unsigned char group;
        unsigned char number;
    };
    static constexpr tService kExtractFilesService{3, 1};
    static constexpr tService kFormatService{3, 2};
    static constexpr tService kRootLocationService{3, 18};
    static constexpr tService kInterfaceModeService{5, 4};

    // A port's network record: the one in force, or the configured one.
    static constexpr unsigned short kActualRecord = 0;
    static constexpr unsigned short kStaticRecord = 1;

    // The address sources a record's source parameter names, and the value
    // it holds on a device that cannot tell its source.
    static constexpr WORD kBootPSource = 1;
    static constexpr WORD kDhcpSource = 2;
    static constexpr WORD kStaticSource = 3;
    static constexpr WORD kAutoIPSource = 4;
    static constexpr WORD kSourceNotSupported = 0x8213;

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
        kMACAddressId = 10,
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

    // The settings table's word that holds parameter `id`; -1 for a
    // parameter the table does not hold.
    static constexpr int WordOfParameter(DWORD id)
    {
        switch (id) {
        case kIPAddressId: return kFixedAddressWord;
        case kSubnetMaskId: return kSubnetMaskWord;
        case kGatewayId: return kGatewayWord;
        case kFirstDnsId: return kFirstDnsWord;
        case kSecondDnsId: return kSecondDnsWord;
        case kHostNameId: return kHostNameWord;
        case kDomainNameId: return kDomainNameWord;
        default: return -1;
        }
    }

    // The parameters after the source, in the order a write sends them.
    static std::span<const tParameter> ParametersInWriteOrder();
    // Null for the source and for an id a write does not send.
    static const tParameter* Parameter(DWORD id);
    // The text of parameter `id` in a record; null as Parameter.
    static const std::wstring* ParameterText(const tNetworkParams& record, DWORD id);
};
