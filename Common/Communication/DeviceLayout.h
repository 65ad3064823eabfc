#pragma once
// Where the device keeps its settings and how it is asked for them: the
// numbers of its register tables and of the words in them that hold more
// than one setting, the services by their group and number, the two kinds
// of a port's network record and the parameters of a record in the order
// the device takes them. Every service that speaks to the device, whatever
// the medium, takes these facts from here, and so does every caller that
// reads or writes a word or a parameter, so that none of them can name one
// the others do not know.

#include "Common/Communication/NetworkParams.h"
#include "Platform/Base/Types.h"

#include <cstddef>
#include <span>
#include <string>

class CDeviceLayout {
public:
    using tNetworkParams = ::tNetworkParams;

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
    // Words below this index of the common table are the device's own; this
    // one word of it is the user's to write.
    static constexpr DWORD kCommonWritableWord = 26;
    // The state word that switches the terminal-bus extension.
    static constexpr std::size_t kTerminalBusStateWord = 8;
    // The settings table's link-mode word, and its bit that holds the
    // terminal bus at a constant, limited speed.
    static constexpr DWORD kLinkModeWord = 69;
    static constexpr WORD kBandwidthLimitBit = 0x0010;
    // The settings table's words that hold bits of several settings: the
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
    // The bytes of a name, in the table's words and as a record's host or
    // domain name parameter; the time server's name parameter holds more.
    static constexpr DWORD kNameBytes = kNameWords * 2;
    static constexpr DWORD kSntpServerNameBytes = 256;

    // The internal variables that tell the addresses in use: the IP address
    // (in kOlderAddressVariable on a device that lacks kAddressVariable),
    // the subnet mask and the gateway.
    static constexpr unsigned short kAddressVariable = 4;
    static constexpr unsigned short kOlderAddressVariable = 1;
    static constexpr unsigned short kSubnetMaskVariable = 2;
    static constexpr unsigned short kGatewayVariable = 3;

    // A service of the device, by its group and number; over the network
    // it goes as one code, the group in the high byte.
    struct tService {
        unsigned char group;
        unsigned char number;
        constexpr WORD Code() const { return static_cast<WORD>(group << 8 | number); }
    };
    // The service that tells the state of another while that one runs.
    static constexpr tService kServiceStateService{2, 0x21};
    // The file system's services: unpacking the device's files, formatting
    // the file system, the memory card's state, and where the run-time
    // system's files lie (read and set). Unpacking, formatting and setting
    // the location run on after the answer: their state is asked for.
    static constexpr tService kExtractFilesService{3, 0x01};
    static constexpr tService kFormatService{3, 0x02};
    static constexpr tService kCardStatusService{3, 0x10};
    static constexpr tService kGetRootLocationService{3, 0x11};
    static constexpr tService kRootLocationService{3, 0x12};
    // A network record's parameter, read and set; the mode of the ports
    // (switched or separated), read and set, whose setting runs on too.
    static constexpr tService kGetNetworkParameterService{5, 0x01};
    static constexpr tService kSetNetworkParameterService{5, 0x02};
    static constexpr tService kGetInterfaceModeService{5, 0x03};
    static constexpr tService kInterfaceModeService{5, 0x04};
    // Every service above, once.
    static std::span<const tService> Services();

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

    // The parameters after the source, in the order the device takes a
    // record's parameters. Of the time server's pair, its address and its
    // name, whoever writes a record sends one or both by a rule of its own.
    static std::span<const tParameter> ParametersInWriteOrder();
    // Null for the source and for an id no record's write sends.
    static const tParameter* Parameter(DWORD id);
    // The text of parameter `id` in a record; null as Parameter.
    static const std::wstring* ParameterText(const tNetworkParams& record, DWORD id);
};
