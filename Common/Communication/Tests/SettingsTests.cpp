#include "Common/Communication/RS232Connection.h"
#include "Common/Communication/SettingsElement.h"
#include "Common/Communication/SettingsRegistryKey.h"
#include "Common/Communication/TCPIPConnection.h"
#include "Common/Communication/Tests/FakeConnection.h"
#include "Common/SystemHelper/Values/StringUtils.h"
#include "Common/SystemHelper/Xml/XmlAccess.h"
#include "Platform/Base/DebugOutput.h"
#include "Platform/Base/Tests/DebugOutputFile.h"
#include "Platform/Base/TextConversion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using ZELL::CRS232Connection;
using ZELL::CTCPIPConnection;
using ZELL::ISettings;

namespace {

const std::wstring kHostile = L"O'Brien & <Söhne> \"Ω\" 東京";

std::wstring UniqueKey(const wchar_t* name)
{
    static std::atomic<int> counter{0};
    return FormatW(L"HKEY_CURRENT_USER\\Software\\Zell Software\\Tests %d %d\\%s\\Communication",
                   static_cast<int>(getpid()), ++counter, name);
}

std::filesystem::path TempFile(const char* name)
{
    return std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
}

// A value given to a ranged field in the XML text and in the registry.
struct tRangedCase {
    const wchar_t* text;
    // The registry's number for it; none for a text the registry cannot hold as one.
    std::optional<std::uint32_t> stored;
    bool taken;
};

// A number stored for a ranged field, beside another value of the key.
struct tStoredNumber {
    const wchar_t* element;
    const wchar_t* name;
    std::uint32_t number;
    // What the loaded connection holds when the number is refused: its default.
    const wchar_t* kept;
    const wchar_t* other;
    const wchar_t* otherValue;
};

// A stored number the range refuses keeps the connection's value and stands
// as the refusal, and the load says false; the rest of the key is taken.
template <typename Connection>
void ExpectRegistryLoad(const tStoredNumber& stored, bool taken)
{
    const std::wstring key = UniqueKey(stored.name);
    const ZELL::CSettingsRegistryKey store(key, stored.element);
    ASSERT_TRUE(store.WriteDword(stored.name, stored.number));
    ASSERT_TRUE(store.WriteString(stored.other, stored.otherValue));
    Connection loaded;
    EXPECT_EQ(loaded.LoadSettingsRegistry(key), taken);
    EXPECT_EQ(loaded.GetSettingsValue(stored.name), taken ? std::to_wstring(stored.number) : stored.kept);
    EXPECT_EQ(loaded.GetSettingsValue(stored.other), stored.otherValue);
    ASSERT_EQ(loaded.SettingsRefusal().has_value(), !taken);
    if (!taken) {
        EXPECT_EQ(loaded.SettingsRefusal()->value, std::to_wstring(stored.number));
    }
}

// Records which storage the dispatch reached.
class RecordingSettings : public ZELL::Testing::CFakeConnection {
public:
    bool LoadSettingsRegistry(std::wstring name) override { return Record(L"load-registry " + name); }
    bool SaveSettingsRegistry(std::wstring name) override { return Record(L"save-registry " + name); }
    bool LoadSettingsXML(std::wstring name) override { return Record(L"load-xml " + name); }
    bool SaveSettingsXML(std::wstring name) override { return Record(L"save-xml " + name); }
    bool SetSettingsXML(std::wstring xml) override { return Record(L"set " + xml); }

    std::wstring m_last;

private:
    bool Record(const std::wstring& call)
    {
        m_last = call;
        return true;
    }
};

}

TEST(SettingsBaseDispatch, StorageTypesReachTheirOperations)
{
    RecordingSettings settings;
    EXPECT_TRUE(settings.LoadSettings(L"key", ISettings::Registry));
    EXPECT_EQ(settings.m_last, L"load-registry key");
    EXPECT_TRUE(settings.SaveSettings(L"file", ISettings::XMLFile));
    EXPECT_EQ(settings.m_last, L"save-xml file");

    settings.SetStorageProperties(L"stored", ISettings::XMLFile);
    EXPECT_TRUE(settings.LoadSettings());
    EXPECT_EQ(settings.m_last, L"load-xml stored");
    std::wstring name;
    ISettings::ENStorageType type = ISettings::Registry;
    settings.GetStorageProperties(name, type);
    EXPECT_EQ(name, L"stored");
    EXPECT_EQ(type, ISettings::XMLFile);

    settings.m_last.clear();
    EXPECT_FALSE(settings.LoadSettings(L"x", static_cast<ISettings::ENStorageType>(3)));
    EXPECT_FALSE(settings.SaveSettings(L"x", static_cast<ISettings::ENStorageType>(0)));
    EXPECT_EQ(settings.m_last, L"");

    EXPECT_TRUE(settings.SetDefaultSettings(L"<X/>"));
    EXPECT_EQ(settings.m_last, L"set <X/>");
    EXPECT_EQ(settings.GetDefaultSettings(), L"<X/>");
}

TEST(TCPIPSettings, DefaultsAndSummary)
{
    CTCPIPConnection connection;
    EXPECT_EQ(connection.GetSettingsString(), L"0.0.0.0; 6626; 200; 15; 15; 15; 15; 16; 2; 0; ");
    EXPECT_EQ(connection.GetSettingsValue(L"ServicePort"), L"6626");
    EXPECT_EQ(connection.GetSettingsValue(L"timeout"), L"ERROR");
    EXPECT_EQ(connection.GetSettingsValue(L"IP-AddressTo"), L"192.168.1.254");
    EXPECT_EQ(connection.GetCommunicationTimeout(), 15u);
    EXPECT_EQ(connection.GetRestartTimeout(), 15u);
    EXPECT_EQ(connection.GetType(), L"TCPIP");
}

TEST(TCPIPSettings, MillisecondTimeoutFillsMissingSeconds)
{
    CTCPIPConnection connection;
    ASSERT_TRUE(connection.SetSettingsXML(L"<?xml version='1.0'?><TCPIP timeout='2500'/>"));
    EXPECT_EQ(connection.GetSettingsValue(L"ConnectTimeoutSeconds"), L"2");
    EXPECT_EQ(connection.GetSettingsValue(L"SendTimeoutSeconds"), L"2");
    EXPECT_EQ(connection.GetSettingsValue(L"ReceiveTimeoutSeconds"), L"2");
    ASSERT_TRUE(connection.SetSettingsXML(L"<TCPIP timeout='500' SendTimeoutSeconds='7'/>"));
    EXPECT_EQ(connection.GetSettingsValue(L"ConnectTimeoutSeconds"), L"1");
    EXPECT_EQ(connection.GetSettingsValue(L"SendTimeoutSeconds"), L"7");
    ASSERT_TRUE(connection.SetSettingsXML(L"<TCPIP ConnectTimeoutSeconds='0'/>"));
    EXPECT_EQ(connection.GetSettingsValue(L"ConnectTimeoutSeconds"), L"1");
}

TEST(TCPIPSettings, CommunicationTimeoutSetsAllThree)
{
    CTCPIPConnection connection;
    connection.SetCommunicationTimeout(4);
    EXPECT_EQ(connection.GetSettingsString(), L"0.0.0.0; 6626; 200; 4; 4; 4; 15; 16; 2; 0; ");
    connection.SetCommunicationTimeout(0);
    EXPECT_EQ(connection.GetCommunicationTimeout(), 4u);
}

// A time-out is taken whole however large: neither store nor the older
// millisecond attribute cuts it to 16 bits, and the one time-out that sets
// all three writes it unsigned.
TEST(TCPIPSettings, LargeTimeOutsReachTheConnectionAsGiven)
{
    const struct {
        const wchar_t* xml;
        const wchar_t* seconds;
    } cases[] = {
        {L"<TCPIP ConnectTimeoutSeconds='1001' SendTimeoutSeconds='1001' ReceiveTimeoutSeconds='1001'/>", L"1001"},
        {L"<TCPIP ConnectTimeoutSeconds='99999' SendTimeoutSeconds='99999' ReceiveTimeoutSeconds='99999'/>", L"99999"},
        {L"<TCPIP ConnectTimeoutSeconds='4294967295' SendTimeoutSeconds='4294967295' "
         L"ReceiveTimeoutSeconds='4294967295'/>",
         L"4294967295"},
        {L"<TCPIP timeout='4294967295'/>", L"4294967"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Text::WideToUtf8(c.xml));
        CTCPIPConnection connection;
        ASSERT_TRUE(connection.SetSettingsXML(c.xml));
        for (const wchar_t* name : {L"ConnectTimeoutSeconds", L"SendTimeoutSeconds", L"ReceiveTimeoutSeconds"})
            EXPECT_EQ(connection.GetSettingsValue(name), c.seconds) << Text::WideToUtf8(name);
        EXPECT_EQ(std::to_wstring(connection.GetCommunicationTimeout()), c.seconds);

        const std::wstring key = UniqueKey(L"timeouts");
        ASSERT_TRUE(connection.SaveSettingsRegistry(key));
        CTCPIPConnection loaded;
        ASSERT_TRUE(loaded.LoadSettingsRegistry(key));
        EXPECT_EQ(loaded.GetSettingsValue(L"ReceiveTimeoutSeconds"), c.seconds);
    }
    CTCPIPConnection connection;
    connection.SetCommunicationTimeout(3000000000u);
    EXPECT_EQ(connection.GetSettingsValue(L"SendTimeoutSeconds"), L"3000000000");
}

TEST(TCPIPSettings, PartialElementKeepsTheRest)
{
    CTCPIPConnection connection;
    ASSERT_TRUE(connection.SetSettingsXML(L"<TCPIP IP-Address='10.1.2.3' LengthCorrection='-2' NetworkName='dev'/>"));
    const std::wstring before = connection.GetSettingsXML();
    ASSERT_TRUE(connection.SetSettingsXML(L"<TCPIP ServicePort='502'/>"));
    EXPECT_EQ(connection.GetSettingsValue(L"ServicePort"), L"502");
    EXPECT_EQ(ReplaceAll(connection.GetSettingsXML(), L"'502'", L"'6626'"), before);
    EXPECT_EQ(connection.GetSettingsValue(L"LengthCorrection"), L"-2");
}

TEST(TCPIPSettings, BadTextOrNumberCommitsNothing)
{
    CTCPIPConnection connection;
    const std::wstring before = connection.GetSettingsXML();
    EXPECT_FALSE(connection.SetSettingsXML(L"<TCPIP IP-Address='1.2.3.4"));
    EXPECT_FALSE(connection.SetSettingsXML(L"<Other/>"));
    EXPECT_FALSE(connection.SetSettingsXML(L"<TCPIP IP-Address='9.9.9.9' ServicePort='abc'/>"));
    EXPECT_FALSE(connection.SetSettingsXML(L"<TCPIP NetworkName='x' CloseWaitTime='-5'/>"));
    // The time-outs are whole numbers in 32 bits, in digits alone.
    for (const wchar_t* xml : {L"<TCPIP NetworkName='x' ConnectTimeoutSeconds='1,000'/>",
                               L"<TCPIP NetworkName='x' ReceiveTimeoutSeconds='4294967296'/>",
                               L"<TCPIP NetworkName='x' RestartTimeoutSeconds='ten'/>"})
        EXPECT_FALSE(connection.SetSettingsXML(xml)) << Text::WideToUtf8(xml);
    EXPECT_EQ(connection.GetSettingsXML(), before);
}

// The service port is an unsigned 16-bit number and 0 reaches no device. A
// value outside 1 to 65535, or no number, is refused by both stores and kept
// as the refusal that names it; the XML text is then not taken at all, the
// registry keeps the current port and takes the rest.
TEST(TCPIPSettings, ServicePortOutsideItsRangeIsRefusedByBothStores)
{
    const tRangedCase cases[] = {
        {L"0", 0, false},           {L"65536", 65536, false},     {L"73137", 73137, false}, {L"67137", 67137, false},
        {L"-1", 0xFFFFFFFF, false}, {L"abc", std::nullopt, false}, {L"1", 1, true},          {L"65535", 65535, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Text::WideToUtf8(c.text));
        CTCPIPConnection connection;
        ASSERT_TRUE(connection.SetSettingsXML(L"<TCPIP IP-Address='10.1.2.3' ServicePort='502'/>"));
        const std::wstring before = connection.GetSettingsXML();
        EXPECT_EQ(connection.SetSettingsXML(L"<TCPIP IP-Address='10.9.9.9' ServicePort='" + std::wstring(c.text) +
                                            L"'/>"),
                  c.taken);
        EXPECT_EQ(connection.GetSettingsValue(L"ServicePort"), c.taken ? c.text : L"502");
        ASSERT_EQ(connection.SettingsRefusal().has_value(), !c.taken);
        if (!c.taken) {
            EXPECT_EQ(connection.GetSettingsXML(), before);
            EXPECT_EQ(connection.SettingsRefusal()->name, L"ServicePort");
            EXPECT_EQ(connection.SettingsRefusal()->value, c.text);
            EXPECT_EQ(connection.SettingsRefusal()->range.lowest, 1u);
            EXPECT_EQ(connection.SettingsRefusal()->range.highest, 65535u);
        }
        if (!c.stored)
            continue;
        ExpectRegistryLoad<CTCPIPConnection>({L"TCPIP", L"ServicePort", *c.stored, L"6626", L"IP-Address", L"10.9.9.9"},
                                             c.taken);
    }
}

TEST(TCPIPSettings, HostileTextsSurviveTheElement)
{
    CTCPIPConnection connection;
    ASSERT_TRUE(connection.SetSettingsXML(L"<TCPIP NetworkName='" + XmlEscape(kHostile) + L"'/>"));
    EXPECT_EQ(connection.GetSettingsValue(L"NetworkName"), kHostile);
    CTCPIPConnection other;
    ASSERT_TRUE(other.SetSettingsXML(connection.GetSettingsXML()));
    EXPECT_EQ(other.GetSettingsValue(L"NetworkName"), kHostile);
    EXPECT_EQ(other.GetSettingsXML(), connection.GetSettingsXML());
}

TEST(TCPIPSettings, RegistryRoundTripWithoutFragmentLayout)
{
    const std::wstring key = UniqueKey(L"tcp");
    CTCPIPConnection connection;
    ASSERT_TRUE(connection.SetSettingsXML(L"<TCPIP IP-Address='127.0.0.9' ServicePort='502' CloseWaitTime='0' "
                                          L"IdentifyByName='true' LengthPos='3' SizeOfLength='1' NetworkName='" +
                                          XmlEscape(kHostile) + L"'/>"));
    ASSERT_TRUE(connection.SaveSettingsRegistry(key));

    CTCPIPConnection loaded;
    ASSERT_TRUE(loaded.LoadSettingsRegistry(key));
    EXPECT_EQ(loaded.GetSettingsValue(L"IP-Address"), L"127.0.0.9");
    EXPECT_EQ(loaded.GetSettingsValue(L"ServicePort"), L"502");
    EXPECT_EQ(loaded.GetSettingsValue(L"IdentifyByName"), L"true");
    EXPECT_EQ(loaded.GetSettingsValue(L"NetworkName"), kHostile);
    EXPECT_EQ(loaded.GetSettingsValue(L"LengthPos"), L"16");
    EXPECT_EQ(loaded.GetSettingsValue(L"SizeOfLength"), L"2");

    CTCPIPConnection untouched;
    ASSERT_TRUE(untouched.LoadSettingsRegistry(UniqueKey(L"never-written")));
    EXPECT_EQ(untouched.GetSettingsXML(), CTCPIPConnection().GetSettingsXML());
}

TEST(TCPIPSettings, XmlFileFormIsRefused)
{
    CTCPIPConnection connection;
    EXPECT_FALSE(connection.SaveSettingsXML(TempFile("tcp.xml").wstring()));
    EXPECT_FALSE(connection.LoadSettingsXML(TempFile("tcp.xml").wstring()));
    EXPECT_FALSE(connection.LoadSettings(L"x", ISettings::XMLFile));
}

TEST(SettingsRegistryKey, UnknownHiveFailsTheSave)
{
    CTCPIPConnection tcp;
    EXPECT_FALSE(tcp.SaveSettingsRegistry(L"HKEY_NOWHERE\\Software\\Zell"));
    CRS232Connection serial;
    EXPECT_FALSE(serial.SaveSettingsRegistry(L""));
    EXPECT_TRUE(serial.LoadSettingsRegistry(L"HKEY_NOWHERE\\x"));
    EXPECT_TRUE(ZELL::CSettingsRegistryKey(L"hkcu\\A\\B", L"TCPIP").IsValid());
}

TEST(SettingsRegistryKey, ValueOfWrongTypeIsIgnored)
{
    const std::wstring key = UniqueKey(L"types");
    {
        const ZELL::CSettingsRegistryKey writer(key, L"TCPIP");
        ASSERT_TRUE(writer.WriteString(L"ServicePort", L"502"));
        ASSERT_TRUE(writer.WriteDword(L"IP-Address", 7));
    }
    CTCPIPConnection connection;
    ASSERT_TRUE(connection.LoadSettingsRegistry(key));
    EXPECT_EQ(connection.GetSettingsValue(L"ServicePort"), L"6626");
    EXPECT_EQ(connection.GetSettingsValue(L"IP-Address"), L"0.0.0.0");
}

TEST(RS232Settings, DefaultsAndSummary)
{
    CRS232Connection connection;
    EXPECT_EQ(connection.GetSettingsString(), L"COM1: 19200, e, 8, 1");
    EXPECT_EQ(connection.GetSettingsValue(L"asynchron"), L"true");
    EXPECT_EQ(connection.GetSettingsValue(L"inbuf-size"), L"4096");
    EXPECT_EQ(connection.GetCommunicationTimeout(), 15u);
    EXPECT_EQ(connection.GetRestartTimeout(), 10u);
    connection.SetCommunicationTimeout(3);
    EXPECT_EQ(connection.GetSettingsValue(L"timeout"), L"3000");
    EXPECT_EQ(connection.GetCommunicationTimeout(), 3u);
}

// The checksum is two bytes wide or absent: both stores take 0 and 2 alone
// and keep any other value as the refusal, reported as a range refusal is
// (named with what the field takes), never as an unknown failure; the port
// does not open while it stands.
TEST(RS232Settings, ChecksumLengthOtherThanZeroOrTwoIsRefusedByBothStores)
{
    const tRangedCase cases[] = {
        {L"0", 0, true},           {L"2", 2, true},    {L"1", 1, false},         {L"4", 4, false},
        {L"65538", 65538, false}, {L"-2", std::nullopt, false}, {L"two", std::nullopt, false},
    };
    // The refusal is traced; the switch goes back however the test ends.
    struct CTracing {
        CTracing() { SetDebugTraceEnabled(true); }
        ~CTracing() { SetDebugTraceEnabled(m_bWas); }
        bool m_bWas = IsDebugTraceEnabled();
    } tracing;
    for (const auto& c : cases) {
        SCOPED_TRACE(Text::WideToUtf8(c.text));
        TestSupport::CDebugOutputFile trace;
        CRS232Connection connection;
        ASSERT_TRUE(connection.SetSettingsXML(L"<RS232 device='COM7' ChecksumLength='2'/>"));
        EXPECT_EQ(connection.SetSettingsXML(L"<RS232 device='COM9' ChecksumLength='" + std::wstring(c.text) + L"'/>"),
                  c.taken);
        EXPECT_EQ(connection.GetSettingsValue(L"ChecksumLength"), c.taken ? c.text : L"2");
        EXPECT_EQ(connection.GetSettingsValue(L"device"), c.taken ? L"COM9" : L"COM7");
        ASSERT_EQ(connection.SettingsRefusal().has_value(), !c.taken);
        if (!c.taken) {
            EXPECT_EQ(connection.SettingsRefusal()->value, c.text);
            EXPECT_TRUE(connection.SettingsRefusal()->range.boundsOnly);
            const std::string said = trace.Take();
            EXPECT_NE(said.find("ChecksumLength='" + Text::WideToUtf8(c.text) + "' is neither 0 nor 2"),
                      std::string::npos)
                << said;
            EXPECT_EQ(said.find("Unknown Exception"), std::string::npos) << said;
            EXPECT_THROW(connection.Open(), ZELL::CConnectionException);
            EXPECT_EQ(connection.GetLastErrorCode(), ZELL::CConnectionBase::kSettingsRefusedError);
        }
        if (!c.stored)
            continue;
        ExpectRegistryLoad<CRS232Connection>({L"RS232", L"ChecksumLength", *c.stored, L"0", L"device", L"COM9"},
                                             c.taken);
    }
}

TEST(RS232Settings, BadNumberCommitsNothing)
{
    CRS232Connection connection;
    const std::wstring before = connection.GetSettingsXML();
    EXPECT_FALSE(connection.SetSettingsXML(L"<RS232 device='COM5' baudrate='fast'/>"));
    EXPECT_FALSE(connection.SetSettingsXML(L"<RS232 device='COM5' timeout='99999999999'/>"));
    EXPECT_FALSE(connection.SetSettingsXML(L"<RS232 device='COM5' timeout='5,000'/>"));
    EXPECT_FALSE(connection.SetSettingsXML(L"<RS232 device='COM5' RestartTimeoutSeconds='-1'/>"));
    EXPECT_EQ(connection.GetSettingsXML(), before);
}

TEST(RS232Settings, FileRoundTripWithHostileTexts)
{
    const auto path = TempFile("rs232.xml");
    CRS232Connection connection;
    ASSERT_TRUE(connection.SetSettingsXML(L"<RS232 device='" + XmlEscape(kHostile) +
                                          L"' parity='odd' baudrate='57600' ChecksumLength='2' asynchron='false'/>"));
    ASSERT_TRUE(connection.SaveSettingsXML(path.wstring()));

    CRS232Connection loaded;
    ASSERT_TRUE(loaded.LoadSettings(path.wstring(), ISettings::XMLFile));
    EXPECT_EQ(loaded.GetSettingsXML(), connection.GetSettingsXML());
    EXPECT_EQ(loaded.GetSettingsValue(L"device"), kHostile);
    std::filesystem::remove(path);

    EXPECT_FALSE(loaded.LoadSettingsXML(TempFile("missing.xml").wstring()));
    EXPECT_FALSE(connection.SaveSettingsXML(L"/nonexistent-folder/x.xml"));
}

TEST(RS232Settings, FileWithLineBreaksAndBadContent)
{
    const auto path = TempFile("rs232-lines.xml");
    {
        std::ofstream file(path);
        file << "<?xml version='1.0'?>\r\n<RS232 device='COM3'\r\n baudrate='9600'\n/>\n";
    }
    CRS232Connection connection;
    ASSERT_TRUE(connection.LoadSettingsXML(path.wstring()));
    EXPECT_EQ(connection.GetSettingsString(), L"COM3: 9600, e, 8, 1");
    {
        std::ofstream file(path, std::ios::trunc);
        file << "<RS232 device='COM4' databits='x'/>";
    }
    EXPECT_FALSE(connection.LoadSettingsXML(path.wstring()));
    EXPECT_EQ(connection.GetSettingsValue(L"device"), L"COM3");
    std::filesystem::remove(path);
}

TEST(RS232Settings, RegistryRoundTrip)
{
    const std::wstring key = UniqueKey(L"serial");
    CRS232Connection connection;
    ASSERT_TRUE(connection.SetSettingsXML(L"<RS232 device='" + XmlEscape(kHostile) +
                                          L"' stopbits='1.5' cts_flow='true' rts_control='toggle' inbuf-size='777' "
                                          L"ChecksumLength='2' RestartTimeoutSeconds='33'/>"));
    ASSERT_TRUE(connection.SaveSettings(key, ISettings::Registry));
    CRS232Connection loaded;
    ASSERT_TRUE(loaded.LoadSettings(key, ISettings::Registry));
    EXPECT_EQ(loaded.GetSettingsXML(), connection.GetSettingsXML());
}
