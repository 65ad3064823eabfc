// Network parameters by id over the network-parameter service, with the
// registers of table 100 for older devices that lack the service.
#include "Common/PelorusDLL/ServiceBase.h"

#include "Common/Communication/DeviceLayout.h"
#include "Common/Communication/DeviceText.h"
#include "Platform/Base/Clock.h"

#include <algorithm>
#include <array>
#include <cwctype>

namespace {

// The device's layout of the network records and the settings table's
// network words, read often enough here to go by a short name.
using Layout = CDeviceLayout;

// Writing the source word clears bit 15 with the source's bits.
constexpr unsigned short kSourceBits = Layout::kAutoIPBit | Layout::kDhcpBit | Layout::kBootPBit | (1u << 15);

// A name in the settings table: 8-bit text, NUL-terminated.
constexpr std::size_t kNameRegisterBytes = Layout::kNameBytes;

// Devices have one or two interfaces; the walk over them stops here even if
// a device answered for every index.
constexpr unsigned short kMaxInterfaces = 16;

const wchar_t kNoAddress[] = L"0.0.0.0";

bool IsAddressId(unsigned short id)
{
    return (id >= Layout::kIPAddressId && id <= Layout::kSntpServerId) ||
           (id >= Layout::kSwitchBaseId && id <= Layout::kSntpServerNameId);
}

// "a.b.c.d" (or with ':') into its four octets; each part a decimal number
// of at most 255.
bool ParseAddressText(const std::wstring& text, std::array<BYTE, 4>& octets)
{
    std::size_t part = 0;
    unsigned int value = 0;
    std::size_t digits = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const wchar_t c = i < text.size() ? text[i] : L'.';
        if (c == L'.' || c == L':') {
            if (digits == 0 || part >= octets.size())
                return false;
            octets[part++] = static_cast<BYTE>(value);
            value = 0;
            digits = 0;
        } else if (c >= L'0' && c <= L'9' && digits < 3) {
            value = value * 10 + static_cast<unsigned int>(c - L'0');
            ++digits;
            if (value > 255)
                return false;
        } else {
            return false;
        }
    }
    return part == octets.size();
}

std::wstring FormatServiceAddress(unsigned short id, const std::vector<BYTE>& b)
{
    if (b.size() == 4)
        return Text::Format(L"%d.%d.%d.%d", b[3], b[2], b[1], b[0]);
    if (id == Layout::kMACAddressId)
        return Text::Format(L"%02X%02X%02X%02X%02X%02X", b[5], b[4], b[3], b[2], b[1], b[0]);
    return Text::Format(L"%d.%d.%d.%d.%d.%d", b[5], b[4], b[3], b[2], b[1], b[0]);
}

void AppendPart(std::wstring& text, const std::wstring& part)
{
    if (!text.empty())
        text += L" | ";
    text += part;
}

}

int CServiceBase::AddressRegisterFromParamID(int id)
{
    return id < 0 ? -1 : Layout::WordOfParameter(static_cast<DWORD>(id));
}

bool CServiceBase::NetworkParamNotSupported() const
{
    return HasStoredCode(PELORUS_ERROR_SERVICE_NOT_SUPPORTED) || HasStoredCode(PELORUS_ERROR_SERVICE_REJECTED);
}

bool CServiceBase::ReadNetworkParameterBytes(const unsigned short interfaceIndex, const unsigned short id,
                                             const unsigned short kind, unsigned short size,
                                             std::vector<BYTE>& bytes)
{
    unsigned short length = size;
    unsigned char* data = new unsigned char[size]();
    const bool read = GetNetworkParameter(interfaceIndex, id, kind, length, &data);
    if (read && data != nullptr)
        bytes.assign(data, data + length);
    delete[] data;
    return read;
}

bool CServiceBase::GetIPAddress(const unsigned short interfaceIndex, const unsigned short id,
                                const unsigned short kind, std::wstring& text)
{
    return RunOperation(L"CServiceBase::GetIPAddress", __LINE__, [&] {
        if (!IsAddressId(id)) {
            SetLastErrorCode(PELORUS_ERROR_INVALID_ARGUMENT);
            return false;
        }
        std::vector<BYTE> bytes;
        if (!ReadNetworkParameterBytes(interfaceIndex, id, kind, id == Layout::kMACAddressId ? 6 : 4, bytes)) {
            if (HasStoredCode(PELORUS_ERROR_PARAMETER_NOT_PRESENT))
                text = SERVICE_NOT_SUPPORTED;
            return false;
        }
        if (bytes.size() != 4 && bytes.size() != 6) {
            SetLastErrorCode(PELORUS_ERROR_INVALID_ANSWER_LENGTH);
            return false;
        }
        text = FormatServiceAddress(id, bytes);
        return true;
    });
}

bool CServiceBase::SetIPAddress(const unsigned short interfaceIndex, const unsigned short id,
                                const unsigned short kind, const std::wstring& text)
{
    return RunOperation(L"CServiceBase::SetIPAddress", __LINE__,
                        [&] { return WriteIPAddressUsingService(interfaceIndex, id, kind, text); });
}

bool CServiceBase::WriteIPAddressUsingService(const unsigned short interfaceIndex, const unsigned short id,
                                              const unsigned short kind, const std::wstring& text)
{
    if (text == SERVICE_NOT_SUPPORTED)
        return true;
    if (!IsAddressId(id)) {
        SetLastErrorCode(PELORUS_ERROR_INVALID_ARGUMENT);
        return false;
    }
    std::array<BYTE, 4> octets{};
    if (!ParseAddressText(text, octets)) {
        SetLastErrorCode(PELORUS_ERROR_ADDRESS_TEXT);
        return false;
    }
    const BYTE bytes[4] = {octets[3], octets[2], octets[1], octets[0]};
    return SetNetworkParameter(interfaceIndex, id, kind, 4, bytes);
}

bool CServiceBase::GetNetworkParamName(const unsigned short interfaceIndex, const unsigned short id,
                                       const unsigned short kind, std::wstring& text)
{
    return RunOperation(L"CServiceBase::GetNetworkParamName", __LINE__, [&] {
        const unsigned short size = NetworkParamNameSize(id);
        if (size == 0) {
            SetLastErrorCode(PELORUS_ERROR_INVALID_ARGUMENT);
            return false;
        }
        std::vector<BYTE> bytes;
        if (!ReadNetworkParameterBytes(interfaceIndex, id, kind, size, bytes)) {
            if (HasStoredCode(PELORUS_ERROR_PARAMETER_NOT_PRESENT))
                text = SERVICE_NOT_SUPPORTED;
            return false;
        }
        const auto end = std::find(bytes.begin(), bytes.end(), BYTE{0});
        text = ZELL::DeviceTextToWide(bytes.data(), static_cast<std::size_t>(end - bytes.begin()));
        return true;
    });
}

bool CServiceBase::SetNetworkParamName(const unsigned short interfaceIndex, const unsigned short id,
                                       const unsigned short kind, const std::wstring& text)
{
    return RunOperation(L"CServiceBase::SetNetworkParamName", __LINE__, [&] {
        if (text == SERVICE_NOT_SUPPORTED)
            return true;
        const std::optional<std::string> bytes = ZELL::WideToDeviceText(text);
        if (!bytes || !CanHoldNetworkParamName(id, text)) {
            SetLastErrorCode(PELORUS_ERROR_INVALID_ARGUMENT);
            return false;
        }
        return SetNetworkParameter(interfaceIndex, id, kind, static_cast<unsigned short>(bytes->size()),
                                   reinterpret_cast<const unsigned char*>(bytes->data()));
    });
}

unsigned short CServiceBase::NetworkParamNameSize(unsigned short id)
{
    if (id == Layout::kHostNameId || id == Layout::kDomainNameId)
        return Layout::kNameBytes;
    return id == Layout::kSntpServerNameId ? Layout::kSntpServerNameBytes : 0;
}

bool CServiceBase::CanHoldNetworkParamName(unsigned short id, const std::wstring& text)
{
    if (text == SERVICE_NOT_SUPPORTED)
        return true;
    const unsigned short size = NetworkParamNameSize(id);
    return size != 0 && text.size() <= size && ZELL::IsDeviceText(text);
}

bool CServiceBase::ReadIPAddressSourceUsingService(const unsigned short interfaceIndex, const unsigned short kind,
                                                   unsigned short& source)
{
    return RunOperation(L"CServiceBase::ReadIPAddressSourceUsingService", __LINE__, [&] {
        std::vector<BYTE> bytes;
        if (!ReadNetworkParameterBytes(interfaceIndex, Layout::kSourceId, kind, 2, bytes)) {
            if (HasStoredCode(PELORUS_ERROR_PARAMETER_NOT_PRESENT))
                source = Layout::kSourceNotSupported;
            return false;
        }
        if (bytes.size() != 2) {
            SetLastErrorCode(PELORUS_ERROR_INVALID_ANSWER_LENGTH);
            return false;
        }
        source = static_cast<unsigned short>(bytes[0] | (bytes[1] << 8));
        return true;
    });
}

bool CServiceBase::WriteIPAddressSourceUsingService(const unsigned short interfaceIndex, const unsigned short kind,
                                                    const unsigned short source)
{
    return RunOperation(L"CServiceBase::WriteIPAddressSourceUsingService", __LINE__, [&] {
        if (source == Layout::kSourceNotSupported)
            return true;
        const BYTE bytes[2] = {static_cast<BYTE>(source & 0xFF), static_cast<BYTE>(source >> 8)};
        return SetNetworkParameter(interfaceIndex, Layout::kSourceId, kind, 2, bytes);
    });
}

bool CServiceBase::GetNetworkParameters(const unsigned short interfaceIndex, const unsigned short kind,
                                        tNetworkParams& params)
{
    return RunOperation(L"CServiceBase::GetNetworkParameters", __LINE__, [&] {
        // A parameter the device does not have is no reason to stop.
        DWORD lastFailure = 0;
        const auto proceed = [&](bool done) {
            if (done)
                return true;
            lastFailure = m_lastError;
            return lastFailure == PELORUS_ERROR_PARAMETER_NOT_PRESENT;
        };
        const std::pair<unsigned short, std::wstring*> addresses[] = {
            {Layout::kIPAddressId, &params.strIPAddress},          {Layout::kSubnetMaskId, &params.strSubnetMask},
            {Layout::kGatewayId, &params.strGatewayAddress},       {Layout::kFirstDnsId, &params.strPreferredDNSServer},
            {Layout::kSecondDnsId, &params.strAlternativeDNSServer}, {Layout::kSntpServerId, &params.strParameter6}};
        if (!proceed(ReadIPAddressSourceUsingService(interfaceIndex, kind, params.wIPAddressSource)))
            return false;
        for (const auto& [id, text] : addresses)
            if (!proceed(GetIPAddress(interfaceIndex, id, kind, *text)))
                return false;
        if (!proceed(GetNetworkParamName(interfaceIndex, Layout::kHostNameId, kind, params.strHostName)) ||
            !proceed(GetNetworkParamName(interfaceIndex, Layout::kDomainNameId, kind, params.strDomainName)) ||
            !proceed(GetIPAddress(interfaceIndex, Layout::kSwitchBaseId, kind, params.strParameter9)))
            return false;
        bool mac = GetIPAddress(interfaceIndex, Layout::kMACAddressId, kind, params.strMACAddress);
        if (!mac && HasStoredCode(PELORUS_ERROR_PARAMETER_NOT_PRESENT)) {
            // Older devices name their MAC address only in the network id.
            std::wstring networkId;
            std::wstring address;
            if (GetNetworkID(networkId, address))
                params.strMACAddress = address;
            else
                lastFailure = PELORUS_ERROR_PARAMETER_NOT_PRESENT;
            mac = true;
        }
        if (!proceed(mac) ||
            !proceed(GetNetworkParamName(interfaceIndex, Layout::kSntpServerNameId, kind, params.strSNTPHostName)))
            return false;
        return lastFailure == 0 || lastFailure == PELORUS_ERROR_PARAMETER_NOT_PRESENT;
    });
}

bool CServiceBase::SetNetworkParameters(const unsigned short interfaceIndex, const unsigned short kind,
                                        const tNetworkParams& params)
{
    return RunOperation(L"CServiceBase::SetNetworkParameters", __LINE__, [&] {
        if (!WriteIPAddressSourceUsingService(interfaceIndex, kind, params.wIPAddressSource))
            return false;
        // The time server's address and its name are two ways to name it;
        // the name wins unless only the address is set.
        const bool timeServerByAddress = params.strParameter6 != kNoAddress && params.strSNTPHostName.empty();
        using ENKind = Layout::ENParameterKind;
        for (const Layout::tParameter& parameter : Layout::ParametersInWriteOrder()) {
            const std::wstring& text = params.*(parameter.text);
            const bool byAddress = parameter.kind == ENKind::Address ||
                                   (parameter.kind == ENKind::SntpServer && timeServerByAddress);
            const bool byName = parameter.kind == ENKind::Name ||
                                (parameter.kind == ENKind::SntpServerName && !timeServerByAddress);
            if ((byAddress && !SetIPAddress(interfaceIndex, parameter.id, kind, text)) ||
                (byName && !SetNetworkParamName(interfaceIndex, parameter.id, kind, text)))
                return false;
        }
        return true;
    });
}

bool CServiceBase::GetActualNetworkParameters(const unsigned short interfaceIndex, tNetworkParams& params)
{
    return GetNetworkParameters(interfaceIndex, Layout::kActualRecord, params);
}

bool CServiceBase::GetStaticNetworkParameters(const unsigned short interfaceIndex, tNetworkParams& params)
{
    return GetNetworkParameters(interfaceIndex, Layout::kStaticRecord, params);
}

bool CServiceBase::SetStaticNetworkParameters(const unsigned short interfaceIndex, const tNetworkParams& params)
{
    return SetNetworkParameters(interfaceIndex, Layout::kStaticRecord, params);
}

bool CServiceBase::GetActualIPAddressSource(const unsigned short interfaceIndex, unsigned short& source)
{
    return ReadIPAddressSourceUsingService(interfaceIndex, Layout::kActualRecord, source);
}

bool CServiceBase::GetStaticIPAddressSource(const unsigned short interfaceIndex, unsigned short& source)
{
    return ReadIPAddressSourceUsingService(interfaceIndex, Layout::kStaticRecord, source);
}

bool CServiceBase::SetStaticIPAddressSource(const unsigned short interfaceIndex, const unsigned short source)
{
    return WriteIPAddressSourceUsingService(interfaceIndex, Layout::kStaticRecord, source);
}

bool CServiceBase::GetStaticIPAddress(const unsigned short interfaceIndex, std::wstring& address)
{
    return GetIPAddress(interfaceIndex, Layout::kIPAddressId, Layout::kStaticRecord, address);
}

bool CServiceBase::SetStaticIPAddress(const unsigned short interfaceIndex, const std::wstring& address)
{
    return SetIPAddress(interfaceIndex, Layout::kIPAddressId, Layout::kStaticRecord, address);
}

bool CServiceBase::GetActualIPAddress(const unsigned short interfaceIndex, std::wstring& address,
                                      unsigned short& source)
{
    return RunOperation(L"CServiceBase::GetActualIPAddress", __LINE__, [&] {
        if (!ReadIPAddressSourceUsingService(interfaceIndex, Layout::kActualRecord, source) &&
            !HasStoredCode(PELORUS_ERROR_PARAMETER_NOT_PRESENT))
            return false;
        return GetIPAddress(interfaceIndex, Layout::kIPAddressId, Layout::kActualRecord, address);
    });
}

// ---- the address source -------------------------------------------------

bool CServiceBase::ReadIPAddressSourceFromRegister(unsigned short& source)
{
    unsigned short word = 0;
    if (!ReadRegister(0, Layout::kSpecificTable, Layout::kSwitchWord, 1, &word))
        return false;
    if (word & Layout::kAutoIPBit)
        source = Layout::kAutoIPSource;
    else if (word & Layout::kDhcpBit)
        source = Layout::kDhcpSource;
    else if (word & Layout::kBootPBit)
        source = Layout::kBootPSource;
    else
        source = Layout::kStaticSource;
    return true;
}

bool CServiceBase::WriteIPAddressSourceToRegister(unsigned short source)
{
    unsigned short bit = 0;
    switch (source) {
    case Layout::kBootPSource: bit = Layout::kBootPBit; break;
    case Layout::kDhcpSource: bit = Layout::kDhcpBit; break;
    case Layout::kStaticSource: break;
    case Layout::kAutoIPSource: bit = Layout::kAutoIPBit; break;
    default: SetLastErrorCode(PELORUS_ERROR_INVALID_ARGUMENT); return false;
    }
    unsigned short word = 0;
    if (!ReadRegister(0, Layout::kSpecificTable, Layout::kSwitchWord, 1, &word))
        return false;
    word = static_cast<unsigned short>((word & ~kSourceBits) | bit);
    return WriteRegister(0, Layout::kSpecificTable, Layout::kSwitchWord, 1, &word);
}

bool CServiceBase::IsActualIPAddressFrom(const unsigned short interfaceIndex, unsigned short wanted, bool& yes)
{
    unsigned short source = 0;
    if (!ReadIPAddressSourceUsingService(interfaceIndex, Layout::kActualRecord, source)) {
        if (!NetworkParamNotSupported())
            return false;
        ResetLastErrorCode();
        if (!ReadIPAddressSourceFromRegister(source))
            return false;
    }
    yes = source == wanted;
    return true;
}

bool CServiceBase::UseIPAddressFrom(const unsigned short interfaceIndex, unsigned short source)
{
    if (WriteIPAddressSourceUsingService(interfaceIndex, Layout::kStaticRecord, source))
        return true;
    if (!NetworkParamNotSupported())
        return false;
    ResetLastErrorCode();
    return WriteIPAddressSourceToRegister(source);
}

bool CServiceBase::IsActualIPAddressFromBootP(const unsigned short interfaceIndex, bool& yes)
{
    return RunOperation(L"CServiceBase::IsActualIPAddressFromBootP", __LINE__,
                        [&] { return IsActualIPAddressFrom(interfaceIndex, Layout::kBootPSource, yes); });
}

bool CServiceBase::IsActualIPAddressFromDHCP(const unsigned short interfaceIndex, bool& yes)
{
    return RunOperation(L"CServiceBase::IsActualIPAddressFromDHCP", __LINE__,
                        [&] { return IsActualIPAddressFrom(interfaceIndex, Layout::kDhcpSource, yes); });
}

bool CServiceBase::IsActualIPAddressFromStaticConfig(const unsigned short interfaceIndex, bool& yes)
{
    return RunOperation(L"CServiceBase::IsActualIPAddressFromStaticConfig", __LINE__,
                        [&] { return IsActualIPAddressFrom(interfaceIndex, Layout::kStaticSource, yes); });
}

bool CServiceBase::UseIPAddressFromBootP(const unsigned short interfaceIndex)
{
    return RunOperation(L"CServiceBase::UseIPAddressFromBootP", __LINE__,
                        [&] { return UseIPAddressFrom(interfaceIndex, Layout::kBootPSource); });
}

bool CServiceBase::UseIPAddressFromDHCP(const unsigned short interfaceIndex)
{
    return RunOperation(L"CServiceBase::UseIPAddressFromDHCP", __LINE__,
                        [&] { return UseIPAddressFrom(interfaceIndex, Layout::kDhcpSource); });
}

bool CServiceBase::UseIPAddressFromStaticConfig(const unsigned short interfaceIndex)
{
    return RunOperation(L"CServiceBase::UseIPAddressFromStaticConfig", __LINE__,
                        [&] { return UseIPAddressFrom(interfaceIndex, Layout::kStaticSource); });
}

// ---- addresses and names with the register fall-back --------------------

bool CServiceBase::WriteIPAddressToRegister(int id, const std::wstring& address)
{
    const int reg = AddressRegisterFromParamID(id);
    std::array<BYTE, 4> octets{};
    if (reg < 0 || id > Layout::kSecondDnsId) {
        SetLastErrorCode(PELORUS_ERROR_INVALID_ARGUMENT);
        return false;
    }
    if (!ParseAddressText(address, octets)) {
        SetLastErrorCode(PELORUS_ERROR_ADDRESS_TEXT);
        return false;
    }
    const unsigned short words[2] = {static_cast<unsigned short>(octets[0] | (octets[1] << 8)),
                                     static_cast<unsigned short>(octets[2] | (octets[3] << 8))};
    return EnableParamWriting(true) &&
           WriteRegister(0, Layout::kSpecificTable, static_cast<unsigned int>(reg), 2, words);
}

bool CServiceBase::WriteAddressWithFallback(const unsigned short interfaceIndex, int id, const std::wstring& address)
{
    if (WriteIPAddressUsingService(interfaceIndex, static_cast<unsigned short>(id), Layout::kStaticRecord, address))
        return true;
    if (!NetworkParamNotSupported())
        return false;
    ResetLastErrorCode();
    return WriteIPAddressToRegister(id, address);
}

bool CServiceBase::WriteIPAddress(const unsigned short interfaceIndex, const std::wstring& address)
{
    return RunOperation(L"CServiceBase::WriteIPAddress", __LINE__,
                        [&] { return WriteAddressWithFallback(interfaceIndex, Layout::kIPAddressId, address); });
}

bool CServiceBase::WriteSubnetMask(const unsigned short interfaceIndex, const std::wstring& mask)
{
    return RunOperation(L"CServiceBase::WriteSubnetMask", __LINE__,
                        [&] { return WriteAddressWithFallback(interfaceIndex, Layout::kSubnetMaskId, mask); });
}

bool CServiceBase::WriteGatewayAddress(const unsigned short interfaceIndex, const std::wstring& address)
{
    return RunOperation(L"CServiceBase::WriteGatewayAddress", __LINE__,
                        [&] { return WriteAddressWithFallback(interfaceIndex, Layout::kGatewayId, address); });
}

bool CServiceBase::WritePreferedDNSAddress(const unsigned short interfaceIndex, const std::wstring& address)
{
    return RunOperation(L"CServiceBase::WritePreferedDNSAddress", __LINE__,
                        [&] { return WriteAddressWithFallback(interfaceIndex, Layout::kFirstDnsId, address); });
}

bool CServiceBase::WriteAlternativeDNSAddress(const unsigned short interfaceIndex, const std::wstring& address)
{
    return RunOperation(L"CServiceBase::WriteAlternativeDNSAddress", __LINE__,
                        [&] { return WriteAddressWithFallback(interfaceIndex, Layout::kSecondDnsId, address); });
}

bool CServiceBase::ReadNetworkParamNameFromRegister(int id, std::wstring& name)
{
    return RunOperation(L"CServiceBase::ReadNetworkParamNameFromRegister", __LINE__, [&] {
        if (id != Layout::kHostNameId && id != Layout::kDomainNameId) {
            SetLastErrorCode(PELORUS_ERROR_INVALID_ARGUMENT);
            return false;
        }
        unsigned short words[Layout::kNameWords] = {};
        const auto reg = static_cast<unsigned int>(AddressRegisterFromParamID(id));
        if (!ReadRegister(0, Layout::kSpecificTable, reg, Layout::kNameWords, words))
            return false;
        BYTE bytes[kNameRegisterBytes] = {};
        for (std::size_t i = 0; i < Layout::kNameWords; ++i) {
            bytes[2 * i] = static_cast<BYTE>(words[i] & 0xFF);
            bytes[2 * i + 1] = static_cast<BYTE>(words[i] >> 8);
        }
        const BYTE* end = std::find(bytes, bytes + kNameRegisterBytes, BYTE{0});
        name = ZELL::DeviceTextToWide(bytes, static_cast<std::size_t>(end - bytes));
        return true;
    });
}

bool CServiceBase::WriteNetworkParamNameToRegister(int id, const std::wstring& name)
{
    return RunOperation(L"CServiceBase::WriteNetworkParamNameToRegister", __LINE__, [&] {
        if (id != Layout::kHostNameId && id != Layout::kDomainNameId) {
            SetLastErrorCode(PELORUS_ERROR_INVALID_ARGUMENT);
            return false;
        }
        // At most 31 characters, so that the NUL always fits; a character
        // the device has no byte for is refused, not replaced.
        std::optional<std::string> bytes = ZELL::WideToDeviceText(name);
        if (!bytes) {
            SetLastErrorCode(PELORUS_ERROR_INVALID_ARGUMENT);
            return false;
        }
        std::string text = std::move(*bytes);
        text.resize(std::min(text.size(), kNameRegisterBytes - 1));
        unsigned short words[Layout::kNameWords] = {};
        for (std::size_t i = 0; i < text.size(); ++i)
            words[i / 2] |= static_cast<unsigned short>(static_cast<BYTE>(text[i]) << ((i % 2) * 8));
        const auto reg = static_cast<unsigned int>(AddressRegisterFromParamID(id));
        return EnableParamWriting(true) && WriteRegister(0, Layout::kSpecificTable, reg, Layout::kNameWords, words);
    });
}

bool CServiceBase::ReadNameWithFallback(int id, std::wstring& name)
{
    if (GetNetworkParamName(0, static_cast<unsigned short>(id), Layout::kStaticRecord, name))
        return true;
    if (!NetworkParamNotSupported() || AddressRegisterFromParamID(id) < 0)
        return false;
    return ReadNetworkParamNameFromRegister(id, name);
}

bool CServiceBase::WriteNameWithFallback(int id, const std::wstring& name)
{
    if (SetNetworkParamName(0, static_cast<unsigned short>(id), Layout::kStaticRecord, name))
        return true;
    if (!NetworkParamNotSupported() || AddressRegisterFromParamID(id) < 0)
        return false;
    return WriteNetworkParamNameToRegister(id, name);
}

bool CServiceBase::ReadHostName(std::wstring& name)
{
    return RunOperation(L"CServiceBase::ReadHostName", __LINE__,
                        [&] { return ReadNameWithFallback(Layout::kHostNameId, name); });
}

bool CServiceBase::ReadDomainName(std::wstring& name)
{
    return RunOperation(L"CServiceBase::ReadDomainName", __LINE__,
                        [&] { return ReadNameWithFallback(Layout::kDomainNameId, name); });
}

bool CServiceBase::ReadSntpHostName(std::wstring& name)
{
    return RunOperation(L"CServiceBase::ReadSntpHostName", __LINE__,
                        [&] { return ReadNameWithFallback(Layout::kSntpServerNameId, name); });
}

bool CServiceBase::WriteHostName(const std::wstring& name)
{
    return RunOperation(L"CServiceBase::WriteHostName", __LINE__,
                        [&] { return WriteNameWithFallback(Layout::kHostNameId, name); });
}

bool CServiceBase::WriteDomainName(const std::wstring& name)
{
    return RunOperation(L"CServiceBase::WriteDomainName", __LINE__,
                        [&] { return WriteNameWithFallback(Layout::kDomainNameId, name); });
}

bool CServiceBase::WriteSntpHostName(const std::wstring& name)
{
    return RunOperation(L"CServiceBase::WriteSntpHostName", __LINE__,
                        [&] { return WriteNameWithFallback(Layout::kSntpServerNameId, name); });
}

// ---- the addresses shown together ---------------------------------------

std::wstring CServiceBase::ReadIPAddressFromRegister(int id)
{
    const int reg = AddressRegisterFromParamID(id);
    unsigned short words[2] = {};
    if (reg < 0 || id > Layout::kSecondDnsId ||
        !ReadRegister(0, Layout::kSpecificTable, static_cast<unsigned int>(reg), 2, words))
        return kNoAddress;
    return Text::Format(L"%d.%d.%d.%d", words[0] & 0xFF, words[0] >> 8, words[1] & 0xFF, words[1] >> 8);
}

std::wstring CServiceBase::GetCurrentlyUsedIPAddressFromInternalVariables()
{
    std::wstring name;
    std::wstring value;
    if (!GetInternalVariable(Layout::kAddressVariable, name, value)) {
        if (!HasStoredCode(PELORUS_ERROR_PARAMETER_NOT_PRESENT) ||
            !GetInternalVariable(Layout::kOlderAddressVariable, name, value))
            return std::wstring();
    }
    return (name.empty() || value.empty()) ? std::wstring() : value;
}

bool CServiceBase::ReadIPAddresses(std::wstring& actualAddress, std::wstring& staticAddress, std::wstring& mask,
                                   std::wstring& gateway)
{
    return RunOperation(L"CServiceBase::ReadIPAddresses", __LINE__, [&] {
        if (ReadIPAddressesUsingService(actualAddress, staticAddress, mask, gateway))
            return true;
        if (!NetworkParamNotSupported())
            return false;
        return ReadIPAddressesFromRegister(actualAddress, staticAddress, mask, gateway);
    });
}

bool CServiceBase::ReadInterfaceAddresses(std::vector<unsigned short>& interfaces)
{
    // The first two interfaces: a device with one answers the second with
    // "parameter not present".
    for (unsigned short index = 0; index < 2; ++index) {
        std::wstring address;
        unsigned short source = 0;
        if (!GetActualIPAddress(index, address, source))
            return HasStoredCode(PELORUS_ERROR_PARAMETER_NOT_PRESENT) && !interfaces.empty();
        interfaces.push_back(index);
    }
    return true;
}

bool CServiceBase::ReadIPAddressesUsingService(std::wstring& actualAddress, std::wstring& staticAddress,
                                               std::wstring& mask, std::wstring& gateway)
{
    return RunOperation(L"CServiceBase::ReadIPAddressesUsingService", __LINE__, [&] {
        std::vector<unsigned short> interfaces;
        if (!ReadInterfaceAddresses(interfaces))
            return false;
        actualAddress.clear();
        staticAddress.clear();
        mask.clear();
        gateway.clear();
        for (const unsigned short index : interfaces) {
            tNetworkParams actual;
            tNetworkParams configured;
            if (!GetNetworkParameters(index, Layout::kActualRecord, actual) ||
                !GetNetworkParameters(index, Layout::kStaticRecord, configured))
                return false;
            AppendPart(actualAddress, actual.strIPAddress);
            AppendPart(staticAddress, configured.strIPAddress);
            AppendPart(mask, actual.strSubnetMask);
            AppendPart(gateway, actual.strGatewayAddress);
        }
        ResetLastErrorCode();
        return true;
    });
}

bool CServiceBase::ReadIPAddressesFromRegister(std::wstring& actualAddress, std::wstring& staticAddress,
                                               std::wstring& mask, std::wstring& gateway)
{
    return RunOperation(L"CServiceBase::ReadIPAddressesFromRegister", __LINE__, [&] {
        actualAddress = GetCurrentlyUsedIPAddressFromInternalVariables();
        if (actualAddress.empty() || actualAddress == kNoAddress) {
            // A device that has just taken its address reports it a moment later.
            Pause(1000);
            actualAddress = GetCurrentlyUsedIPAddressFromInternalVariables();
        }
        staticAddress = ReadIPAddressFromRegister(Layout::kIPAddressId);
        if (actualAddress.empty())
            actualAddress = staticAddress;
        if (staticAddress.empty())
            staticAddress = actualAddress;
        mask = ReadIPAddressFromRegister(Layout::kSubnetMaskId);
        gateway = ReadIPAddressFromRegister(Layout::kGatewayId);
        // Every missing part reads as 0.0.0.0; nothing is left to report.
        ResetLastErrorCode();
        return true;
    });
}

bool CServiceBase::ReadMacAddresses(std::vector<std::wstring>& macs)
{
    return RunOperation(L"CServiceBase::ReadMacAddresses", __LINE__, [&] {
        bool appended = false;
        for (unsigned short index = 0; index < kMaxInterfaces; ++index) {
            std::wstring text;
            if (!GetIPAddress(index, Layout::kMACAddressId, Layout::kActualRecord, text))
                break;
            macs.push_back(text);
            appended = true;
        }
        if (!appended && (HasStoredCode(PELORUS_ERROR_PARAMETER_NOT_PRESENT) ||
                          HasStoredCode(PELORUS_ERROR_SERVICE_NOT_SUPPORTED))) {
            std::wstring networkId;
            std::wstring address;
            if (GetNetworkID(networkId, address)) {
                macs.push_back(address);
                appended = true;
            }
        }
        if (appended)
            ResetLastErrorCode();
        return appended;
    });
}
