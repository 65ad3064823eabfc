// The two connection forms: what they show of a connection's settings, the
// settings texts they write back, and the time-outs they refuse.
#include "Common/PelorusDLL/Dialogs/DialogIds.h"
#include "Common/PelorusDLL/Dialogs/HostProfile.h"
#include "Common/PelorusDLL/Dialogs/ScanNetworkDlg.h"
#include "Common/PelorusDLL/Dialogs/SettingsFormRS232.h"
#include "Common/PelorusDLL/Dialogs/SettingsFormTCPIP.h"
#include "Common/PelorusDLL/Dialogs/Tests/ScanTestSupport.h"

#include "Common/Communication/RS232Connection.h"
#include "Common/Communication/TCPIPConnection.h"
#include "Common/Communication/Tests/FakeConnection.h"
#include "Common/SystemHelper/Texts/LanguageTexts.h"
#include "Platform/Shell/Tests/ModalScript.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace PelorusIds;

namespace {

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

class CTestRS232Form : public CSettingsFormRS232 {
public:
    using CSettingsFormRS232::CSettingsFormRS232;

protected:
    std::vector<SerialPortInfo> EnumeratePorts() const override
    {
        SerialPortInfo com1, com3, com10;
        com1.name = L"COM1";
        com3.name = L"COM3";
        com3.description = L"USB serial adapter of the workshop's test bench";
        com3.special = true;
        com10.name = L"COM10";
        return {com1, com3, com10};
    }
};

// A form shown inside the script's owner window.
template <typename Form>
class FormFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetLanguageSupport().SetText(L"CSD_MSG_INVALID_TIMOUT_MIN", L"Enter a time-out of at least one second");
        GetLanguageSupport().SetText(L"CSD_MSG_INVALID_TIMOUT_MAX", L"Enter a time-out of at most %u seconds");
        GetLanguageSupport().SetText(L"CSD_MSG_SETTING_REFUSED_FMT", L"%s='%s' refused, %u to %u");
    }
    void TearDown() override
    {
        if (m_form && m_form->GetSafeHwnd())
            m_form->DestroyWindow();
        m_form.reset();
    }
    Form& Show(ZELL::CConnectionBase* connection, UINT templateId)
    {
        m_form = std::make_unique<Form>(connection, CWnd::FromHandle(m_script.Owner()));
        EXPECT_TRUE(m_form->Create(templateId, CWnd::FromHandle(m_script.Owner())));
        m_form->ShowWindow(SW_SHOW);
        Driver().PumpUntilIdle();
        return *m_form;
    }
    UiTest::CDialogDriver Driver() const { return UiTest::CDialogDriver(m_form->GetSafeHwnd()); }
    std::wstring SelectedText(int id) const
    {
        const HWND list = Driver().Control(id);
        const LRESULT index = ::SendMessageW(list, CB_GETCURSEL, 0, 0);
        if (index < 0)
            return L"<none>";
        wchar_t text[64] = {};
        ::SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Enters the text as it grows character by character; each step is a
    // change the form sees.
    void Replace(int id, const std::wstring& text)
    {
        UiTest::CDialogDriver driver = Driver();
        driver.Click(id);
        for (std::size_t n = 1; n <= text.size(); ++n) {
            ::SetWindowTextW(driver.Control(id), text.substr(0, n).c_str());
            driver.PumpUntilIdle();
        }
    }
    // Answers each refusal box, noting its text.
    void ExpectBoxes(int count)
    {
        for (int i = 0; i < count; ++i)
            m_script.Then([this](UiTest::CDialogDriver& box) {
                m_boxes.push_back(ShellTest::ModalScript::BoxText(box.Dialog()));
                box.Click(IDOK);
            });
    }

    // One spin of the form: the seconds it steps over, a value it shows with
    // a thousands group (0: none within its reach), and the setting that
    // keeps the field's value in 1/`perSecond` s.
    struct tSpin {
        int edit;
        int spin;
        int bottom;
        int top;
        int grouped;
        const wchar_t* setting;
        long long perSecond;
    };
    // Each value the spin can show (its bottom, its top, one with a thousands
    // group), stepped to by the arrow and by the key, is taken as that value,
    // reaches the connection and is shown again; a text that is no number
    // gets the message at once and on building.
    void EverySpinsStepsAreTaken(ZELL::CConnectionBase& connection, UINT templateId,
                                 std::initializer_list<tSpin> spins)
    {
        Show(&connection, templateId);
        for (const tSpin& spin : spins) {
            SCOPED_TRACE(Narrow(spin.setting));
            StepsAreTaken(connection, spin);
        }
    }
    void StepsAreTaken(ZELL::CConnectionBase& connection, const tSpin& spin)
    {
        for (const int value : {spin.bottom, spin.top, spin.grouped}) {
            if (value == 0)
                continue;
            const bool down = value == spin.bottom;
            for (const bool byKey : {false, true}) {
                SCOPED_TRACE(testing::Message() << "value " << value << (byKey ? " by the key" : " by the arrow"));
                m_boxes.clear();
                const HWND edit = Driver().Control(spin.edit);
                ::SetWindowTextW(edit, std::to_wstring(down ? value + 1 : value - 1).c_str());
                Driver().PumpUntilIdle();
                if (byKey) {
                    ::SetFocus(edit);
                    Driver().Press(down ? VK_DOWN : VK_UP);
                } else {
                    RECT client{};
                    ::GetClientRect(Driver().Control(spin.spin), &client);
                    Driver().Click(spin.spin, POINT{client.right / 2, down ? client.bottom * 3 / 4 : client.bottom / 4});
                }
                Driver().PumpUntilIdle();
                EXPECT_EQ(Driver().Text(spin.edit), std::to_wstring(value));
                EXPECT_TRUE(m_form->BuildSettingsXml());
                EXPECT_TRUE(m_boxes.empty()) << Narrow(m_boxes.empty() ? L"" : m_boxes[0]);
                EXPECT_EQ(connection.GetSettingsValue(spin.setting), std::to_wstring(value * spin.perSecond));
                ::SetWindowTextW(edit, L"1");
                m_form->FillFromSettings();
                EXPECT_EQ(Driver().Text(spin.edit), std::to_wstring(value)) << "shown again";
            }
        }
        for (const wchar_t* text : {L"abc", L"10,5", L"1,0000", L",100", L"10 5"}) {
            SCOPED_TRACE(Narrow(text));
            m_boxes.clear();
            ExpectBoxes(2);
            ::SetWindowTextW(Driver().Control(spin.edit), text);
            Driver().PumpUntilIdle();
            EXPECT_FALSE(m_form->BuildSettingsXml());
            EXPECT_EQ(m_boxes, std::vector<std::wstring>(2, L"Enter a time-out of at least one second"));
        }
        ::SetWindowTextW(Driver().Control(spin.edit), std::to_wstring(spin.bottom).c_str());
        Driver().PumpUntilIdle();
    }

    ShellTest::ModalScript m_script;
    std::unique_ptr<Form> m_form;
    std::vector<std::wstring> m_boxes;
};

using RS232Form = FormFixture<CTestRS232Form>;
using TCPIPForm = FormFixture<CSettingsFormTCPIP>;

}

TEST(SettingsXml, SerialTextsLeaveOutWhatIsNotShownAndEscapeValues)
{
    CSettingsFormRS232::tValues values{L"COM3", 0, L"19200", L"Even", L"8", L"1", 5, 15};
    EXPECT_EQ(CSettingsFormRS232::SettingsXml(values),
              L"<?xml version=\"1.0\"?><RS232 device=\"COM3\" virtual=\"0\" baudrate=\"19200\" parity=\"Even\" "
              L"databits=\"8\" stopbits=\"1\" timeout=\"5000\" RestartTimeoutSeconds=\"15\" />");
    values = {L"", -1, L"", L"a\"<b", L"", L"", 1000000, 1};
    EXPECT_EQ(CSettingsFormRS232::SettingsXml(values),
              L"<?xml version=\"1.0\"?><RS232 parity=\"a&quot;&lt;b\" timeout=\"1000000000\" "
              L"RestartTimeoutSeconds=\"1\" />");
}

TEST(SettingsXml, TcpTextsCarryOneTimeOutForAllThreeAndEscapeTheName)
{
    CSettingsFormTCPIP::tValues values{L"192.168.1.17", 15, 10, false, true, L""};
    EXPECT_EQ(CSettingsFormTCPIP::SettingsXml(values),
              L"<?xml version='1.0'?><TCPIP IP-Address='192.168.1.17' ConnectTimeoutSeconds='15' "
              L"SendTimeoutSeconds='15' ReceiveTimeoutSeconds='15' RestartTimeoutSeconds='10' IdentifyByName='false' "
              L"NameResolution='true' NetworkName='' />");
    ZELL::CTCPIPConnection connection;
    values.networkName = L"R&D's <box>";
    ASSERT_TRUE(connection.SetSettingsXML(CSettingsFormTCPIP::SettingsXml(values)));
    EXPECT_EQ(connection.GetSettingsValue(L"NetworkName"), L"R&D's <box>");
    ASSERT_TRUE(connection.SetSettingsXML(CSettingsFormTCPIP::ChosenDeviceXml(L"10.0.0.2", L"a'b", false)));
    EXPECT_EQ(connection.GetSettingsValue(L"NetworkName"), L"a'b");
    EXPECT_EQ(connection.GetSettingsValue(L"IP-Address"), L"10.0.0.2");
}

TEST_F(RS232Form, ShowsTheExactPortAndOptionsIgnoringCaseAndWritesWholeSeconds)
{
    ZELL::CRS232Connection connection;
    ASSERT_TRUE(connection.SetSettingsXML(L"<RS232 device='COM1' baudrate='19200' parity='even' databits='8' "
                                          L"stopbits='1' timeout='12345' RestartTimeoutSeconds='7' />"));
    CTestRS232Form& form = Show(&connection, kRS232Form);
    EXPECT_EQ(SelectedText(kPortList), L"COM1");
    EXPECT_EQ(SelectedText(kParityList), L"Even");
    EXPECT_EQ(SelectedText(kStopBitsList), L"1");
    EXPECT_EQ(Driver().Text(kTimeoutEdit), L"12");
    EXPECT_EQ(Driver().Text(kRestartEdit), L"7");
    EXPECT_FALSE(Driver().IsEnabled(kBaudList));

    ::SendMessageW(Driver().Control(kPortList), CB_SETCURSEL, 1, 0);
    ASSERT_TRUE(form.BuildSettingsXml());
    EXPECT_EQ(connection.GetSettingsValue(L"device"), L"COM3");
    EXPECT_EQ(connection.GetSettingsValue(L"timeout"), L"12000");
    // The virtual-port flag is no setting of the connection.
    EXPECT_EQ(connection.GetSettingsXML().find(L"virtual"), std::wstring::npos);
    EXPECT_TRUE(m_boxes.empty());
}

// The lists speak the user's language and show a port's whole name when
// opened; the settings keep the names the connection reads.
TEST_F(RS232Form, ListsShowTheUsersWordsAndWholePortNamesWhileTheSettingsKeepTheirOwn)
{
    GetLanguageSupport().SetText(L"CSD_TXT_PARITY_EVEN", L"Gerade");
    ZELL::CRS232Connection connection;
    ASSERT_TRUE(connection.SetSettingsXML(L"<RS232 device='COM3' parity='Even' timeout='5000' />"));
    CTestRS232Form& form = Show(&connection, kRS232Form);
    EXPECT_EQ(SelectedText(kParityList), L"Gerade");
    ASSERT_TRUE(form.BuildSettingsXml());
    EXPECT_EQ(connection.GetSettingsValue(L"parity"), L"Even");
    GetLanguageSupport().SetText(L"CSD_TXT_PARITY_EVEN", L"Even");

    const HWND ports = Driver().Control(kPortList);
    const HDC dc = ::GetDC(ports);
    const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(ports, WM_GETFONT, 0, 0)));
    const std::wstring longest = L"COM3: USB serial adapter of the workshop's test bench";
    SIZE text{};
    ::GetTextExtentPoint32W(dc, longest.c_str(), static_cast<int>(longest.size()), &text);
    ::SelectObject(dc, old);
    ::ReleaseDC(ports, dc);
    RECT box{};
    ::GetWindowRect(ports, &box);
    ASSERT_GT(text.cx, box.right - box.left) << "the name is longer than the box";
    EXPECT_GT(::SendMessageW(ports, CB_GETDROPPEDWIDTH, 0, 0), text.cx);
}

// The spin buttons step up to 100 seconds, but a longer restart time-out
// can be typed; one below a second is refused at once and on building, and
// so is a time-out longer than the connection keeps in milliseconds.
TEST_F(RS232Form, ATimeOutBelowOneSecondOrBeyondTheSettingsIsRefusedAtOnceAndOnBuilding)
{
    ZELL::CRS232Connection connection;
    ASSERT_TRUE(connection.SetSettingsXML(L"<RS232 device='COM10' timeout='5000' RestartTimeoutSeconds='7' />"));
    CTestRS232Form& form = Show(&connection, kRS232Form);
    EXPECT_EQ(SelectedText(kPortList), L"COM10");
    ExpectBoxes(3);
    Replace(kRestartEdit, L"101");
    EXPECT_TRUE(m_boxes.empty());
    ASSERT_TRUE(form.BuildSettingsXml());
    EXPECT_EQ(connection.GetSettingsValue(L"RestartTimeoutSeconds"), L"101");
    Replace(kRestartEdit, L"0");
    EXPECT_EQ(m_boxes.size(), 1u) << Narrow(Driver().Text(kRestartEdit));
    EXPECT_EQ(Driver().FocusId(), kRestartEdit);
    EXPECT_FALSE(form.BuildSettingsXml());
    EXPECT_EQ(connection.GetSettingsValue(L"RestartTimeoutSeconds"), L"101");
    Replace(kTimeoutEdit, L"4294968"); // one second more than 2^32 milliseconds
    EXPECT_EQ(m_boxes, (std::vector<std::wstring>{L"Enter a time-out of at least one second",
                                                  L"Enter a time-out of at least one second",
                                                  L"Enter a time-out of at most 4294967 seconds"}));
    EXPECT_EQ(connection.GetSettingsValue(L"timeout"), L"5000");
}

TEST_F(RS232Form, EveryValueASpinShowsIsTakenAndShownAgain)
{
    ZELL::CRS232Connection connection;
    ASSERT_TRUE(connection.SetSettingsXML(L"<RS232 device='COM1' timeout='5000' RestartTimeoutSeconds='7' />"));
    EverySpinsStepsAreTaken(connection, kRS232Form,
                            {{kTimeoutEdit, kTimeoutSpin, 1, 1000000, 1000, L"timeout", 1000},
                             {kRestartEdit, kRestartSpin, 1, 100, 0, L"RestartTimeoutSeconds", 1}});
}

// Only a time-out below one second (0, nothing, or no number) and one
// beyond what the settings text holds are refused, each with its own
// message, at once and again on building; every other one reaches the
// connection as typed.
TEST_F(TCPIPForm, EveryTimeOutFromOneSecondToTheLargestTheSettingsHoldIsTaken)
{
    const std::wstring below = L"Enter a time-out of at least one second";
    const std::wstring above = L"Enter a time-out of at most 4294967295 seconds";
    const struct {
        const wchar_t* typed;
        const std::wstring* refusal;
    } cases[] = {
        {L" 7 ", nullptr},        {L"1001", nullptr}, {L"99999", nullptr},  {L"2147483648", nullptr},
        {L"4294967295", nullptr}, {L"0", &below},     {L"", &below},        {L"abc", &below},
        {L"-5", &below},          {L"4294967296", &above}, {L"99999999999999999999", &above},
    };
    ZELL::CTCPIPConnection connection;
    ASSERT_TRUE(connection.SetSettingsXML(L"<TCPIP IP-Address='192.168.1.17' ConnectTimeoutSeconds='15' />"));
    CSettingsFormTCPIP& form = Show(&connection, kTCPIPForm);
    std::wstring taken = L"15";
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.typed));
        m_boxes.clear();
        ExpectBoxes(c.refusal ? 2 : 0);
        ::SetWindowTextW(Driver().Control(kTimeoutEdit), c.typed);
        Driver().PumpUntilIdle();
        EXPECT_EQ(form.BuildSettingsXml(), c.refusal == nullptr);
        if (c.refusal == nullptr) {
            taken = std::to_wstring(std::stoll(c.typed));
            EXPECT_TRUE(m_boxes.empty());
        } else {
            EXPECT_EQ(m_boxes, std::vector<std::wstring>(2, *c.refusal));
            EXPECT_EQ(Driver().FocusId(), kTimeoutEdit);
        }
        for (const wchar_t* name : {L"ConnectTimeoutSeconds", L"SendTimeoutSeconds", L"ReceiveTimeoutSeconds"})
            EXPECT_EQ(connection.GetSettingsValue(name), taken) << Narrow(name);
    }
    form.FillFromSettings();
    EXPECT_EQ(Driver().Text(kTimeoutEdit), L"4294967295") << "the largest taken is shown as it was typed";
}

TEST_F(TCPIPForm, EveryValueASpinShowsIsTakenAndShownAgain)
{
    ZELL::CTCPIPConnection connection;
    ASSERT_TRUE(connection.SetSettingsXML(L"<TCPIP IP-Address='192.168.1.17' ConnectTimeoutSeconds='15' />"));
    EverySpinsStepsAreTaken(connection, kTCPIPForm,
                            {{kTimeoutEdit, kTimeoutSpin, 1, 1000, 0, L"ConnectTimeoutSeconds", 1},
                             {kRestartEdit, kRestartSpin, 1, 1000, 0, L"RestartTimeoutSeconds", 1}});
}

// A number written as a spin would group it, or as a locale groups it with
// a blank, is that number; a mark that groups no thousands (a decimal comma,
// a blank between digits) makes it none, and so do two kinds of mark.
TEST_F(TCPIPForm, ATypedNumberWithThousandsGroupedIsTaken)
{
    ZELL::CTCPIPConnection connection;
    CSettingsFormTCPIP& form = Show(&connection, kTCPIPForm);
    const struct {
        const wchar_t* typed;
        const wchar_t* taken;
    } cases[] = {{L"1,000", L"1000"},           {L" 12,345 ", L"12345"}, {L"2,147,483,647", L"2147483647"},
                 {L"1,234,567", L"1234567"},    {L"10,5", nullptr},      {L"1,23,456", nullptr},
                 {L"1234,567", nullptr},        {L"1,000,", nullptr},
                 {L"1 000", L"1000"},           {L" 100", L"100"},       {L"1\u00A0000", L"1000"},
                 {L"\u00A012\u202F345 ", L"12345"}, {L"10 5", nullptr},   {L"1  000", nullptr},
                 {L"1,000 000", nullptr},       {L"1 000\u00A0000", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.typed));
        m_boxes.clear();
        ExpectBoxes(c.taken ? 0 : 2);
        ::SetWindowTextW(Driver().Control(kRestartEdit), c.typed);
        Driver().PumpUntilIdle();
        EXPECT_EQ(form.BuildSettingsXml(), c.taken != nullptr);
        if (c.taken) {
            EXPECT_EQ(connection.GetSettingsValue(L"RestartTimeoutSeconds"), c.taken);
        }
        EXPECT_EQ(m_boxes.size(), c.taken ? 0u : 2u);
    }
}

TEST_F(TCPIPForm, ShowsTheLargestTimeOutAndWritesItForAllThree)
{
    ZELL::CTCPIPConnection connection;
    ASSERT_TRUE(connection.SetSettingsXML(
        L"<TCPIP IP-Address='192.168.1.17' ConnectTimeoutSeconds='5' SendTimeoutSeconds='30' "
        L"ReceiveTimeoutSeconds='20' RestartTimeoutSeconds='10' IdentifyByName='TRUE' NameResolution='false' "
        L"NetworkName='coupler' />"));
    CSettingsFormTCPIP& form = Show(&connection, kTCPIPForm);
    EXPECT_EQ(Driver().Text(kTimeoutEdit), L"30");
    EXPECT_TRUE(Driver().IsChecked(kByName)) << Narrow(connection.GetSettingsValue(L"IdentifyByName"));
    EXPECT_FALSE(Driver().IsChecked(kResolveHostNames));
    EXPECT_EQ(Driver().Text(kNetworkName), L"coupler");
    ASSERT_TRUE(form.BuildSettingsXml());
    for (const wchar_t* name : {L"ConnectTimeoutSeconds", L"SendTimeoutSeconds", L"ReceiveTimeoutSeconds"})
        EXPECT_EQ(connection.GetSettingsValue(name), L"30") << name;
    EXPECT_EQ(connection.GetSettingsValue(L"IP-Address"), L"192.168.1.17");
}

TEST_F(TCPIPForm, WithoutAConnectionNothingIsBuilt)
{
    CSettingsFormTCPIP& form = Show(nullptr, kTCPIPForm);
    EXPECT_FALSE(form.BuildSettingsXml());
    form.ResetToDefault();
}

// The search starts from the form's connection: a device on the port that
// connection talks to is found (here one without a hardware address, as on
// this machine), and the chosen one fills the form.
TEST_F(TCPIPForm, TheSearchLooksOnTheConnectionsPortAndTheChosenDeviceFillsTheForm)
{
    PelorusTest::CSimulatedDevices devices({61});
    ZELL::CTCPIPConnection connection;
    ASSERT_TRUE(connection.SetSettingsXML(
        L"<?xml version='1.0'?><TCPIP IP-Address='127.0.0.1' ServicePort='" + std::to_wstring(devices.Port()) + L"' />"));
    CSettingsFormTCPIP& form = Show(&connection, kTCPIPForm);
    auto probe = std::make_shared<PelorusTest::CFakeProbe>();
    probe->m_answering = {{L"127.0.0.61", L""}};
    unsigned short port = 0;
    form.m_prepareScan = [&](CScanNetworkDlg& scan) {
        port = scan.m_servicePort;
        scan.m_probe = probe;
    };
    CHostProfile().WriteString(L"Settings", L"AddrSearchFirst", L"127.0.0.61");
    CHostProfile().WriteString(L"Settings", L"AddrSearchLast", L"127.0.0.61");
    m_script.Then([&](UiTest::CDialogDriver& scan) {
        scan.Click(kSearch);
        scan.PumpUntilIdle();
        ASSERT_TRUE(scan.PumpUntil([&] { return scan.IsEnabled(kSearch); }, 20000));
        PelorusTest::ClickRow(scan.Control(kDeviceList), 0);
        scan.PumpUntilIdle();
        scan.Click(IDOK);
    });
    Driver().Click(kSearchDevice);
    Driver().PumpUntilIdle();
    EXPECT_EQ(port, devices.Port());
    EXPECT_EQ(connection.GetSettingsValue(L"IP-Address"), L"127.0.0.61");
    EXPECT_EQ(connection.GetSettingsValue(L"ServicePort"), std::to_wstring(devices.Port()));
    EXPECT_EQ(CSettingsFormTCPIP::ServicePortOf(connection), devices.Port());
    // A port the settings refuse is named, and nothing is searched for in
    // its stead.
    EXPECT_FALSE(connection.SetSettingsXML(L"<?xml version='1.0'?><TCPIP ServicePort='0' />"));
    port = 0;
    ExpectBoxes(1);
    Driver().Click(kSearchDevice);
    Driver().PumpUntilIdle();
    EXPECT_EQ(m_boxes, std::vector<std::wstring>{L"ServicePort='0' refused, 1 to 65535"});
    EXPECT_EQ(port, 0u) << "no search was prepared";
}

namespace {

// Settings that hold whatever text they are given, as a type with its own
// element might.
class CTextSettingsConnection : public ZELL::Testing::CFakeConnection {
public:
    explicit CTextSettingsConnection(std::wstring xml) : m_xml(std::move(xml)) {}
    std::wstring GetSettingsXML() const override { return m_xml; }
    std::wstring GetType() const override { return L"TCPIP"; }

private:
    std::wstring m_xml;
};

}

// The search's port goes through the port's own rule: what the rule refuses
// is refused with the rule's words, never turned into the default port; a
// connection that names no port searches the devices' own one.
TEST(SettingsFormTCPIPPort, TheSearchedPortIsTakenByTheSettingsOwnRule)
{
    const struct {
        const wchar_t* xml;
        std::optional<unsigned short> port;
    } cases[] = {
        {L"<TCPIP IP-Address='10.0.0.1'/>", CSettingsFormTCPIP::kDefaultServicePort},
        {L"<TCPIP ServicePort='502'/>", 502},
        {L"<TCPIP ServicePort='65535'/>", 65535},
        {L"<TCPIP ServicePort='0'/>", std::nullopt},
        {L"<TCPIP ServicePort='70000'/>", std::nullopt},
        {L"<TCPIP ServicePort='5o2'/>", std::nullopt},
        {L"<RS232 device='COM1'/>", CSettingsFormTCPIP::kDefaultServicePort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.xml));
        CTextSettingsConnection connection(c.xml);
        if (c.port) {
            EXPECT_EQ(CSettingsFormTCPIP::ServicePortOf(connection), *c.port);
            continue;
        }
        try {
            CSettingsFormTCPIP::ServicePortOf(connection);
            ADD_FAILURE() << "taken";
        } catch (const ZELL::CSettingsValueRefused& refused) {
            EXPECT_EQ(refused.Refusal().name, L"ServicePort");
            EXPECT_EQ(refused.Refusal().range.highest, 65535u);
        }
    }
    ZELL::CTCPIPConnection standing;
    EXPECT_FALSE(standing.SetSettingsXML(L"<TCPIP ServicePort='73137'/>"));
    EXPECT_THROW(CSettingsFormTCPIP::ServicePortOf(standing), ZELL::CSettingsValueRefused)
        << "the port kept beside a refusal is not the one the user gave";
}
