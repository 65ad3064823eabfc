// The TCPIP settings element of the TCP/IP connection: XML text, registry.

#include "Common/Communication/TCPIPConnection.h"
#include "Common/SystemHelper/Xml/XmlAccess.h"

#include <algorithm>
#include <cwchar>

namespace ZELL {

namespace {

constexpr const wchar_t* kElement = L"TCPIP";

// The seconds attribute when set, else the share of the millisecond time-out
// when that is set, else the current value. Every number a time-out field
// holds is taken whole: a large time-out is the user's, not a wrapped one.
std::uint32_t TimeoutSeconds(std::uint32_t seconds, std::uint32_t timeoutMs, std::uint32_t current)
{
    if (seconds != 0)
        return seconds;
    if (timeoutMs != 0)
        return std::max<std::uint32_t>(1, timeoutMs / 1000);
    return current;
}

}

CTCPIPConnection::Settings CTCPIPConnection::CurrentSettings() const
{
    Settings settings = m_settings;
    settings.lengthPos = lengthPos;
    settings.sizeOfLength = sizeOfLength;
    settings.lengthCorrection = lengthCorrection;
    return settings;
}

void CTCPIPConnection::ApplySettings(const Settings& settings)
{
    m_settings = settings;
    lengthPos = settings.lengthPos;
    sizeOfLength = settings.sizeOfLength;
    lengthCorrection = settings.lengthCorrection;
}

// The element's attributes, in the order the XML text carries them.
SettingsFieldTable<CTCPIPConnection::Settings> CTCPIPConnection::Fields()
{
    using S = Settings;
    static const tSettingsField<S> kFields[] = {
        {L"IP-Address", &S::ipAddress},
        {kServicePortName, &S::port, kStoredEverywhere, kServicePortRange},
        {L"CloseWaitTime", &S::closeWaitTime},
        {kConnectTimeoutName, &S::connectTimeout, kXmlReadApart, kTimeoutSecondsRange},
        {kSendTimeoutName, &S::sendTimeout, kXmlReadApart, kTimeoutSecondsRange},
        {kReceiveTimeoutName, &S::receiveTimeout, kXmlReadApart, kTimeoutSecondsRange},
        {kRestartTimeoutName, &S::restartTimeout, kStoredEverywhere, kTimeoutSecondsRange},
        {L"LengthPos", &S::lengthPos, kNotSavedToRegistry},
        {L"SizeOfLength", &S::sizeOfLength, kNotSavedToRegistry},
        {L"LengthCorrection", &S::lengthCorrection, kNotSavedToRegistry},
        {L"IdentifyByName", &S::identifyByName},
        {L"NameResolution", &S::nameResolution},
        {L"NetworkName", &S::networkName},
        {L"IP-AddressFrom", &S::scanFrom},
        {L"IP-AddressTo", &S::scanTo},
        {L"DefaultServicePort", &S::defaultPort},
    };
    return kFields;
}

// Reads into a copy: a number that does not parse throws before anything is
// committed. The three time-outs in seconds fall back to the one time-out in
// milliseconds of older elements.
CTCPIPConnection::Settings CTCPIPConnection::ReadSettings(const Xml::CXmlNode& element) const
{
    Settings s = CurrentSettings();
    ReadSettingsFields(Fields(), element, s);
    const auto seconds = [&element](const wchar_t* name) {
        return SettingsFieldStore::ReadXmlInRange(element, name, kTimeoutSecondsRange).value_or(0);
    };
    const std::uint32_t connect = seconds(kConnectTimeoutName);
    const std::uint32_t send = seconds(kSendTimeoutName);
    const std::uint32_t receive = seconds(kReceiveTimeoutName);
    const std::uint32_t timeout = XmlGetAttributeUInt32(element, L"timeout", 0);
    s.connectTimeout = TimeoutSeconds(connect, timeout, s.connectTimeout);
    s.sendTimeout = TimeoutSeconds(send, timeout, s.sendTimeout);
    s.receiveTimeout = TimeoutSeconds(receive, timeout, s.receiveTimeout);
    return s;
}

void CTCPIPConnection::TraceSettingsError(const std::wstring& function, const std::wstring& error) const
{
    WriteSettingsErrorBox([this](const std::wstring& line) { Log(L"%s", line.c_str()); }, L"CTCPIPConnection",
                          function, error);
}

bool CTCPIPConnection::SetSettingsXML(std::wstring xml)
{
    return ApplySettingsXML(
        xml, kElement,
        [this](const Xml::CXmlNode& element) {
            TakeSettingsElement(element, [&] { ApplySettings(ReadSettings(element)); });
        },
        [this](const std::wstring& function, const std::wstring& error) { TraceSettingsError(function, error); });
}

// Its callers and the TCP/IP service catch the connection's own failures.
void CTCPIPConnection::ThrowSettingsRefused() const
{
    throw CTCPIPConnectionException(L"The connection settings refused a value!", 22,
                                    CSettingsValueRefused::Describe(*SettingsRefusal()).c_str(),
                                    kSettingsRefusedError);
}

std::wstring CTCPIPConnection::GetSettingsXML() const
{
    CSettingsElementWriter writer(kElement);
    WriteSettingsFields(Fields(), CurrentSettings(), writer);
    return writer.Finish();
}

std::wstring CTCPIPConnection::GetSettingsValue(const wchar_t* name)
{
    return SettingsValueOrError(
        GetSettingsXML(), kElement, name,
        [this](const std::wstring& function, const std::wstring& error) { TraceSettingsError(function, error); });
}

std::wstring CTCPIPConnection::GetSettingsString() const
{
    const Settings s = CurrentSettings();
    return FormatW(L"%s; %u; %u; %u; %u; %u; %u; %u; %u; %d; ", s.ipAddress.c_str(), unsigned{s.port},
                   s.closeWaitTime, s.connectTimeout, s.sendTimeout, s.receiveTimeout, s.restartTimeout, s.lengthPos,
                   unsigned{s.sizeOfLength}, int{s.lengthCorrection});
}

unsigned int CTCPIPConnection::GetCommunicationTimeout()
{
    const auto number = [this](const wchar_t* name) { return std::wcstol(GetSettingsValue(name).c_str(), nullptr, 10); };
    const long largest = std::max({number(kConnectTimeoutName), number(kSendTimeoutName), number(kReceiveTimeoutName)});
    return largest < 0 ? 0u : static_cast<unsigned int>(largest);
}

void CTCPIPConnection::SetCommunicationTimeout(unsigned int seconds)
{
    SetSettingsXML(FormatW(L"<?xml version='1.0'?> <%s ConnectTimeoutSeconds='%u' SendTimeoutSeconds='%u' "
                           L"ReceiveTimeoutSeconds='%u' />",
                           kElement, seconds, seconds, seconds));
}

// A stored value the settings refuse keeps the current one, and the rest is
// taken; the refusal then stands, so the connection does not open on the
// mixture, and the load reports false.
bool CTCPIPConnection::LoadSettingsRegistry(std::wstring key)
{
    Settings s = CurrentSettings();
    std::optional<tSettingsRefusal> refusal = LoadSettingsFields(Fields(), CSettingsRegistryKey(key, kElement), s);
    ApplySettings(s);
    return NoteLoadRefusal(std::move(refusal), key, [this](const std::wstring& function, const std::wstring& error) {
        TraceSettingsError(function, error);
    });
}

// The fragment layout is fixed by the protocol, so it is not stored.
bool CTCPIPConnection::SaveSettingsRegistry(std::wstring key)
{
    return SaveSettingsFields(Fields(), CSettingsRegistryKey(key, kElement), CurrentSettings());
}

// Settings files are kept for the serial connection only; a call is
// reported and refused.
void CTCPIPConnection::TraceNoSettingsFile(const wchar_t* function, const std::wstring& file,
                                           const wchar_t* message) const
{
    Log(L"\n*************************** INFO ****************************\n");
    Log(L"  Class:\t\tCTCPIPConnection\n");
    Log(L"  Function:\t%s(%s )\n", function, file.c_str());
    Log(L"  Message:\t%s\n", message);
    Log(L"*************************************************************\n\n");
}

bool CTCPIPConnection::LoadSettingsXML(std::wstring file)
{
    TraceNoSettingsFile(L"LoadSettingsXML", file, L"Loading settings from XML-File not yet implemented!");
    return false;
}

bool CTCPIPConnection::SaveSettingsXML(std::wstring file)
{
    TraceNoSettingsFile(L"SaveSettingsXML", file, L"Saving settings to XML-File not yet implemented!");
    return false;
}

}
