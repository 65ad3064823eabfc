#include "Products/Corvane/Pages/Codecs/ProtocolCodec.h"

namespace Corvane {

CProtocolCodec::CProtocolCodec(const CDeviceCapabilityFile& file)
    : HttpPortLimits(file.GetLimits(L"PROTOCOL", L"HttpPort", {0, 0xFFFF, 80})), HttpPort(HttpPortLimits.Def)
{
}

void CProtocolCodec::Load(const CDeviceBlock& block, bool wideFormat, bool severalPorts)
{
    if (!block.IsPresent())
        return;
    if (wideFormat) {
        LoadWide(block, severalPorts);
        return;
    }
    WebServer = block.Read(kWebServerWord).value_or(0) != 0;
    Authentication = Ftp = Plc = ModbusTcp = ModbusUdp = EthernetIP = Https = false;
    HttpsAvailable = false;
    if (const std::optional<WORD> port = block.Read(kHttpPortWord))
        HttpPort = *port;
}

void CProtocolCodec::LoadWide(const CDeviceBlock& block, bool severalPorts)
{
    const WORD bits = block.Read(kProtocolWord).value_or(0);
    Ftp = bits & kFtpBit;
    WebServer = bits & kWebServerBit;
    ModbusTcp = bits & kModbusTcpBit;
    ModbusUdp = bits & kModbusUdpBit;
    EthernetIP = bits & kEthernetIPBit;
    Authentication = bits & kAuthenticationBit;
    Plc = bits & kPlcBit;
    Https = bits & kHttpsBit;
    if (severalPorts)
        Https = Https || block.ReadFlag(kSecondPortWord, kHttpsBit).value_or(false);
    if (const std::optional<WORD> port = block.Read(kWideHttpPortWord))
        HttpPort = *port;
    HttpsAvailable = block.ReadFlag(kFeatureWord, kHttpsAvailableBit).value_or(false);
}

bool CProtocolCodec::Store(CDeviceBlock& block, bool wideFormat, bool severalPorts) const
{
    if (!block.IsPresent() || !Validate())
        return false;
    if (!wideFormat) {
        block.Write(kWebServerWord, WebServer ? 1 : 0);
        block.Write(kHttpPortWord, static_cast<WORD>(HttpPort));
        return true;
    }
    block.WriteBits(kProtocolWord, kOwnBits, SwitchBits());
    if (severalPorts)
        block.WriteFlag(kSecondPortWord, kHttpsBit, Https);
    block.Write(kWideHttpPortWord, static_cast<WORD>(HttpPort));
    return true;
}

WORD CProtocolCodec::SwitchBits() const
{
    WORD bits = 0;
    const auto set = [&bits](bool on, WORD bit) {
        if (on)
            bits |= bit;
    };
    set(Ftp, kFtpBit);
    set(WebServer, kWebServerBit);
    set(ModbusTcp, kModbusTcpBit);
    set(ModbusUdp, kModbusUdpBit);
    set(EthernetIP, kEthernetIPBit);
    set(Authentication, kAuthenticationBit);
    set(Plc, kPlcBit);
    set(Https, kHttpsBit);
    return bits;
}

std::vector<CFieldRange> CProtocolCodec::RangeChecks() const
{
    return {{kHttpPortControl, L"TT_HTTP_PORT_HEADER", CFieldRange::kDecimalMode, HttpPort, HttpPortLimits.Min,
             HttpPortLimits.Max}};
}

bool CProtocolCodec::IsHttpsInUse(const CDeviceBlock& block)
{
    const bool switchedOn =
        block.ReadFlag(kProtocolWord, kHttpsBit).value_or(false) || block.ReadFlag(kSecondPortWord, kHttpsBit).value_or(false);
    return switchedOn && block.ReadFlag(kFeatureWord, kHttpsAvailableBit).value_or(false);
}

std::span<const tDeviceWords> CProtocolCodec::WrittenWords()
{
    using enum ENBlockLayout;
    constexpr ENDeviceBlock device = ENDeviceBlock::Device;
    static constexpr tDeviceWords kWords[] = {
        {kProtocolWord, 1, kFtpBit, Wide, L"TT_USE_FTP_HEADER", device, ENShownWhen::OnCoupler},
        {kProtocolWord, 1, kWebServerBit, Wide, L"GRP_WEB_SERVER"},
        {kProtocolWord, 1, kModbusTcpBit, Wide, L"TT_USE_MBTCP_HEADER", device, ENShownWhen::OnCoupler},
        {kProtocolWord, 1, kModbusUdpBit, Wide, L"TT_USE_MBUDP_HEADER", device, ENShownWhen::OnCoupler},
        {kProtocolWord, 1, kEthernetIPBit, Wide, L"TT_USE_ETHIP_HEADER", device, ENShownWhen::EthernetIPSwitch},
        {kProtocolWord, 1, kAuthenticationBit, Wide, L"LBL_AUTHENTIFY", device, ENShownWhen::Never},
        {kProtocolWord, 1, kPlcBit, Wide, L"TT_USE_PLC_HEADER", device, ENShownWhen::PlcSwitch},
        {kProtocolWord, 1, kHttpsBit, Wide, L"LBL_HTTPS", device, ENShownWhen::HttpsSwitch},
        {kWebServerWord, 1, kWholeWord, Narrow, L"GRP_WEB_SERVER"},
        {kHttpPortWord, 1, kWholeWord, Narrow, L"TT_HTTP_PORT_HEADER"},
        {kWideHttpPortWord, 1, kWholeWord, Wide, L"TT_HTTP_PORT_HEADER"},
        {kSecondPortWord, 1, kHttpsBit, Wide, L"LBL_HTTPS", device, ENShownWhen::HttpsSwitch},
    };
    return kWords;
}

}  // namespace Corvane
