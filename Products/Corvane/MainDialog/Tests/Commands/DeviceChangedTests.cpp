// A device that changed since the program read it: before the write
// overwrites anything, the question names what changed; Stop (the default,
// Enter and Escape alike) sends nothing and keeps the edits, Write anyway
// writes them. The address question is judged against what the device
// holds now, and names a change of how it gets its address.
#include "Products/Corvane/MainDialog/Tests/Commands/CommandsRig.h"

#include "Products/Corvane/Pages/Codecs/NetworkIdCodec.h"
#include "Products/Corvane/Pages/Codecs/TCPIPCodec.h"
#include "Products/Corvane/Pages/Views/NetworkPage.h"
#include "Products/Corvane/Pages/Views/SntpPage.h"
#include "Products/Corvane/Pages/Views/TCPIPPage.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <tuple>

namespace Corvane {

using namespace CommandsTest;
using namespace CorvaneIds;

namespace {

constexpr DWORD kSntpIntervalWord = 6;
constexpr DWORD kModbusWord = 1;
constexpr uint16_t kDhcp = 2;
constexpr uint16_t kSetTerminalBusExtension = 0x115;
constexpr uint16_t kStore = 0x105;
constexpr uint16_t kWriteRegisters = 0x402;

class DeviceChangedTest : public CommandsTestBase {
protected:
    void SetUp() override
    {
        CommandsTestBase::SetUp();
        SetTexts({{L"MSG_DEVICE_CHANGED_SINCE_READ", L"Changed since read:%s|Write anyway?"},
                  {L"MSG_WRITE_CHANGED_IP_TCPIP", L"Move %s away from %s to %s?"},
                  {L"MSG_WRITE_CHANGED_IP_SOURCE_TCPIP", L"Source of %s at %s from %s to %s?"},
                  {L"STATE_WRITE_CANCELED", L"Write canceled"},
                  {L"TT_SNTP_CLIENT_INTERVAL_HDR", L"Update interval"},
                  {L"TITLE_NETWORKPARAM", L"Network"},
                  {L"BTN_INTERFACE_X1", L"X1"},
                  {L"TXT_ADDRESS_SOURCE", L"Address source "},
                  {L"TT_HOSTNAME_HDR", L"Host name"},
                  {L"TXT_IP_ADDR_SOURCE_02", L"DHCP"},
                  {L"TXT_IP_ADDR_SOURCE_03", L"Static"}});
        RegisterNetworkPage();
        // This device does not show the SNTP page: its field names the interval.
        m_Catalog.Register(CSntpPage::kPageKey,
                           [](const CCorvaneApp::tTemplateIds&) { return std::make_unique<CSntpPage>(); });
        ConnectThroughX1();
        m_Sim.Model().Update([](DevSim::tDeviceData& d) { d.registers[{0, 100}].words.assign(64, 0); });
    }

    DevSim::tDeviceData Device() { return m_Sim.Model().Get(); }
    WORD DeviceWord(DWORD index) { return Device().registers.at({0, 100}).words[index]; }

    void Edited(CCorvaneDlg& dialog)
    {
        ::SendMessageW(dialog.GetSafeHwnd(), CWorkerMessages::Get().FbcSettingsChanged, 1, 0);
    }
    // Another program writes the SNTP update interval after this one read;
    // this one changes a MODBUS field.
    void IntervalChangedElsewhere(CCorvaneDlg& dialog)
    {
        m_Sim.Model().Update([](DevSim::tDeviceData& d) { d.registers[{0, 100}].words[kSntpIntervalWord] = 111; });
        dialog.Data().SpecificTable.SetAt(kModbusWord, 5);
        Edited(dialog);
    }
    // After a failed write another program sets `word` to `value` and the
    // device takes every request again; this program edits a MODBUS field
    // and writes again, and No is given to the question.
    void RetryAfterChange(CCorvaneDlg& dialog, UiTest::CDialogDriver& driver, DWORD word, WORD value)
    {
        m_Sim.Faults().Clear();
        m_Sim.Model().Update([=](DevSim::tDeviceData& d) {
            d.refusedServices.clear();
            d.registers[{0, 100}].words[word] = value;
        });
        dialog.Data().SpecificTable.SetAt(kModbusWord, 7);
        Edited(dialog);
        ASSERT_TRUE(ClickAndWait(driver, kWriteButton));
        EXPECT_EQ(driver.Text(kStatusLine), L"Write canceled");
    }
    // Read; the device changes; X1 is renamed here and written, Write
    // anyway given to the first question and No to the second.
    void RenameX1AndWrite(const std::function<void(DevSim::tDeviceData&)>& deviceChange)
    {
        auto dialog = MakeDialog();
        Run(*dialog, [&](UiTest::CDialogDriver& driver) {
                ASSERT_TRUE(ClickAndWait(driver, kReadButton));
                m_Sim.Model().Update(deviceChange);
                dialog->Data().GetStaticNetworkParams(0)->strHostName = L"renamed";
                dialog->Data().NetworkParamsModified = true;
                Edited(*dialog);
                ASSERT_TRUE(ClickAndWait(driver, kWriteButton));
            }, {Answer(IDYES), Answer(IDNO)});
    }
};

}

// Stop, by its button, by Enter (the default) or by Escape: nothing is
// sent, the edits stay for another try, and the other program's change
// stays on the device.
TEST_F(DeviceChangedTest, StopSendsNothingAndKeepsTheEdits)
{
    const std::pair<const char*, Step> stops[] = {
        {"No", Answer(IDNO)},
        {"Enter", [](UiTest::CDialogDriver& box) { box.Press(VK_RETURN); }},
        {"Escape", [](UiTest::CDialogDriver& box) { box.Press(VK_ESCAPE); }},
    };
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        m_Sim.Model().Update([](DevSim::tDeviceData& d) { d.registers[{0, 100}].words[kSntpIntervalWord] = 0; });
        auto dialog = MakeDialog();
        const unsigned stores = Device().storeCount;
        Run(*dialog, [&](UiTest::CDialogDriver& driver) {
                ASSERT_TRUE(ClickAndWait(driver, kReadButton));
                IntervalChangedElsewhere(*dialog);
                ASSERT_TRUE(ClickAndWait(driver, kWriteButton));
                EXPECT_EQ(driver.Text(kStatusLine), L"Write canceled");
                EXPECT_TRUE(driver.IsEnabled(kWriteButton)) << "the edits can go again";
                EXPECT_EQ(dialog->Data().SpecificTable.GetAt(kModbusWord), 5) << "the edit is kept";
            }, {stop});
        ASSERT_EQ(m_arrBoxTexts.size(), 1u);
        EXPECT_EQ(m_arrBoxTexts[0], L"Changed since read:\n- Update interval|Write anyway?");
        EXPECT_EQ(DeviceWord(kSntpIntervalWord), 111);
        EXPECT_EQ(DeviceWord(kModbusWord), 0);
        EXPECT_EQ(Device().storeCount, stores);
    }
}

TEST_F(DeviceChangedTest, WriteAnywayWritesTheEdits)
{
    auto dialog = MakeDialog();
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
            ASSERT_TRUE(ClickAndWait(driver, kReadButton));
            IntervalChangedElsewhere(*dialog);
            ASSERT_TRUE(ClickAndWait(driver, kWriteButton));
            EXPECT_EQ(driver.Text(kStatusLine), L"Write done");
        }, {Answer(IDYES)});
    EXPECT_EQ(m_arrBoxTexts.size(), 1u);
    EXPECT_EQ(DeviceWord(kModbusWord), 5);
}

// A settings file opened after a read through the connection is held
// against that read; opened without one, it is written as it stands.
TEST_F(DeviceChangedTest, AFileIsHeldAgainstTheLastReadThroughTheConnection)
{
    const CString path((m_Files.Path() / "coupler.wes").wstring().c_str());
    auto saving = MakeDialog();
    Run(*saving, [&](UiTest::CDialogDriver& driver) {
            ASSERT_TRUE(ClickAndWait(driver, kReadButton));
            ASSERT_TRUE(saving->SaveSettingsFile(path));
        });
    for (const bool readFirst : {true, false}) {
        SCOPED_TRACE(readFirst ? "read first" : "not read");
        m_Sim.Model().Update([](DevSim::tDeviceData& d) { d.registers[{0, 100}].words[kSntpIntervalWord] = 0; });
        auto dialog = MakeDialog();
        Run(*dialog, [&](UiTest::CDialogDriver& driver) {
                if (readFirst) {
                    ASSERT_TRUE(ClickAndWait(driver, kReadButton));
                }
                m_Sim.Model().Update(
                    [](DevSim::tDeviceData& d) { d.registers[{0, 100}].words[kSntpIntervalWord] = 111; });
                ASSERT_TRUE(dialog->OpenSettingsFile(path));
                ASSERT_TRUE(ClickAndWait(driver, kWriteButton));
            }, readFirst ? std::vector<Step>{Answer(IDNO)} : std::vector<Step>{});
        if (readFirst) {
            ASSERT_EQ(m_arrBoxTexts.size(), 1u);
            EXPECT_EQ(m_arrBoxTexts[0], L"Changed since read:\n- Update interval|Write anyway?");
        }
        EXPECT_EQ(DeviceWord(kSntpIntervalWord), readFirst ? 111 : 0);
    }
}

// A write that failed leaves the pages on the last read, which stays the
// basis of the next write: another program's change since is still asked
// about, No sends nothing. What the failed attempt itself sent (the tables,
// before the device refused the terminal-bus switch) is none of another's
// changes, though the value typed since differs from it.
TEST_F(DeviceChangedTest, AWriteRetriedAfterAFailedOneStillAsks)
{
    const std::pair<const char*, std::function<void()>> failures[] = {
        {"the device does not answer", [this] { m_Sim.Faults().Add(Always(DevSim::ENFault::Close)); }},
        {"the device takes the settings table, but its answer breaks off",
         [this] {
             DevSim::tFaultRule rule;
             rule.kind = DevSim::ENFault::ShortFrame;
             rule.match.serviceCode = kWriteRegisters;
             rule.skip = 1;
             m_Sim.Faults().Add(rule);
         }},
        {"the device refuses a step after the tables",
         [this] {
             m_Sim.Model().Update([](DevSim::tDeviceData& d) { d.refusedServices[kSetTerminalBusExtension] = 0x8213; });
         }},
    };
    for (const auto& [name, fail] : failures) {
        SCOPED_TRACE(name);
        m_Sim.Model().Update([](DevSim::tDeviceData& d) { d.registers[{0, 100}].words.assign(64, 0); });
        auto dialog = MakeDialog();
        const unsigned stores = Device().storeCount;
        WORD leftByTheFailure = 0;
        Run(*dialog, [&](UiTest::CDialogDriver& driver) {
                ASSERT_TRUE(ClickAndWait(driver, kReadButton));
                dialog->Data().SpecificTable.SetAt(kModbusWord, 5);
                Edited(*dialog);
                fail();
                ASSERT_TRUE(ClickAndWait(driver, kWriteButton));
                EXPECT_EQ(driver.Text(kStatusLine), L"Write failed");
                leftByTheFailure = DeviceWord(kModbusWord);
                RetryAfterChange(*dialog, driver, kSntpIntervalWord, 111);
            }, {Answer(IDOK), Answer(IDNO)});
        ASSERT_EQ(m_arrBoxTexts.size(), 2u) << "the failure, then the question";
        EXPECT_EQ(m_arrBoxTexts[1], L"Changed since read:\n- Update interval|Write anyway?")
            << "one change, the other program's, not what the failed write left";
        EXPECT_EQ(DeviceWord(kSntpIntervalWord), 111);
        EXPECT_EQ(DeviceWord(kModbusWord), leftByTheFailure) << "No sends nothing";
        EXPECT_EQ(Device().storeCount, stores);
    }
}

// A write failed after the device took its tables; another program then
// puts a word the device took back to the value of the last read. The
// device held what was sent there: the retry asks before it writes over
// that change, and No sends nothing.
TEST_F(DeviceChangedTest, AWordPutBackAfterAFailedWriteIsAskedAbout)
{
    auto dialog = MakeDialog();
    WORD read = 0;
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
            ASSERT_TRUE(ClickAndWait(driver, kReadButton));
            read = DeviceWord(kSntpIntervalWord);
            dialog->Data().SpecificTable.SetAt(kSntpIntervalWord, static_cast<WORD>(read + 5));
            Edited(*dialog);
            m_Sim.Model().Update([](DevSim::tDeviceData& d) { d.refusedServices[kSetTerminalBusExtension] = 0x8213; });
            ASSERT_TRUE(ClickAndWait(driver, kWriteButton));
            EXPECT_EQ(driver.Text(kStatusLine), L"Write failed");
            ASSERT_EQ(DeviceWord(kSntpIntervalWord), read + 5) << "the device took the tables";
            RetryAfterChange(*dialog, driver, kSntpIntervalWord, read);
        }, {Answer(IDOK), Answer(IDNO)});
    ASSERT_EQ(m_arrBoxTexts.size(), 2u) << "the failure, then the question";
    EXPECT_EQ(m_arrBoxTexts[1], L"Changed since read:\n- Update interval|Write anyway?");
    EXPECT_EQ(DeviceWord(kSntpIntervalWord), read);
    EXPECT_EQ(DeviceWord(kModbusWord), 0);
}

// A write failed after the device took every port's network record (it
// refused the store); X2's address is edited again. What the device holds
// there is what this program sent: the retry asks nothing and writes.
TEST_F(DeviceChangedTest, ARetryOverTheRecordsAFailedWriteSentAsksNothing)
{
    auto dialog = MakeDialog();
    const auto editX2Address = [&](const wchar_t* address) {
        dialog->Data().GetStaticNetworkParams(1)->strIPAddress = address;
        dialog->Data().NetworkParamsModified = true;
        Edited(*dialog);
    };
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
            ASSERT_TRUE(ClickAndWait(driver, kReadButton));
            editX2Address(L"10.0.0.21");
            m_Sim.Model().Update([](DevSim::tDeviceData& d) { d.refusedServices[kStore] = 0x8213; });
            ASSERT_TRUE(ClickAndWait(driver, kWriteButton));
            EXPECT_EQ(driver.Text(kStatusLine), L"Write failed");
            m_Sim.Model().Update([](DevSim::tDeviceData& d) { d.refusedServices.clear(); });
            editX2Address(L"10.0.0.22");
            ASSERT_TRUE(ClickAndWait(driver, kWriteButton));
            EXPECT_EQ(driver.Text(kStatusLine), L"Write done");
        }, {Answer(IDOK)});
    EXPECT_EQ(m_arrBoxTexts.size(), 1u) << "the failure alone, no question";
    EXPECT_EQ(dialog->Data().GetStaticNetworkParams(1)->strIPAddress, L"10.0.0.22") << "read back after the write";
}

// Another unit of the article behind the address: the question names what
// tells it from the unit read (its serial number; where that is the same,
// its MAC addresses or network ID); No (the default, Escape too) sends
// nothing, Yes writes to it.
TEST_F(DeviceChangedTest, AnotherUnitAtTheAddressIsNamed)
{
    SetTexts({{L"MSG_OTHER_DEVICE_AT_ADDRESS", L"Other unit at %s: %s|Write to it?"},
              {L"TXT_OTHER_UNIT_SERIAL_NUMBER", L"serial number %s, not %s"},
              {L"TXT_OTHER_UNIT_MAC_ADDRESS", L"MAC address %s, not %s"},
              {L"TXT_OTHER_UNIT_MAC_ADDRESSES", L"MAC addresses %s, not %s"},
              {L"TXT_OTHER_UNIT_NETWORK_ID", L"network ID %s, not %s"}});
    const auto serialNumber = [](DevSim::tDeviceData& d) {
        for (auto& [key, value] : d.identItems) {
            if (key == "SN")
                value = "SN000777";
        }
    };
    const auto networkId = [](DevSim::tDeviceData& d) { d.networkId = "MAC-ID=025AE1000777"; };
    const auto portMac = [](uint16_t port, const char* mac) {
        return [=](DevSim::tDeviceData& d) {
            for (uint16_t kind : {DevSim::NET_STATIC, DevSim::NET_ACTUAL})
                d.SetNetMac(port, kind, mac);
        };
    };
    using Change = std::function<void(DevSim::tDeviceData&)>;
    const std::tuple<const char*, std::vector<Change>, const wchar_t*> units[] = {
        {"serial number and all", {serialNumber, networkId, portMac(0, "025AE1000778")},
         L"serial number SN000777, not SN000001"},
        {"one port's MAC", {portMac(1, "025AE1000779")}, L"MAC address 025AE1000779, not 025AE1000002"},
        {"both ports' MACs and the network ID", {networkId, portMac(0, "025AE1000778"), portMac(1, "025AE1000779")},
         L"MAC addresses 025AE1000778, 025AE1000779, not 025AE1000001, 025AE1000002"},
        {"the network ID", {networkId}, L"network ID 025AE1000777, not 025AE10A0B0C"},
    };
    const std::tuple<const char*, Step, bool> answers[] = {
        {"Escape", [](UiTest::CDialogDriver& box) { box.Press(VK_ESCAPE); }, false},
        {"Enter", [](UiTest::CDialogDriver& box) { box.Press(VK_RETURN); }, false},
        {"Yes", Answer(IDYES), true},
    };
    for (const auto& [unit, changes, named] : units) {
        for (const auto& [name, answer, writes] : answers) {
            // Each answer once; each other difference with the default answer.
            if (unit != std::get<0>(units[0]) && name != std::get<0>(answers[0]))
                continue;
            SCOPED_TRACE(std::string(unit) + ", " + name);
            m_Sim.Model().Update(WorkerTest::FillDevice);
            m_Sim.Model().Update(portMac(0, "025AE1000001"));
            m_Sim.Model().Update(portMac(1, "025AE1000002"));
            ConnectThroughX1();
            m_Sim.Model().Update([](DevSim::tDeviceData& d) { d.registers[{0, 100}].words.assign(64, 0); });
            auto dialog = MakeDialog();
            Run(*dialog, [&](UiTest::CDialogDriver& driver) {
                    ASSERT_TRUE(ClickAndWait(driver, kReadButton));
                    m_Sim.Model().Update([&](DevSim::tDeviceData& d) {
                        for (const Change& change : changes)
                            change(d);
                        d.registers[{0, 100}].words[kSntpIntervalWord] = 111;
                    });
                    dialog->Data().SpecificTable.SetAt(kModbusWord, 5);
                    // A write that sends the records reads the ports' MAC addresses.
                    dialog->Data().GetStaticNetworkParams(0)->strHostName = L"renamed";
                    dialog->Data().NetworkParamsModified = true;
                    Edited(*dialog);
                    ASSERT_TRUE(ClickAndWait(driver, kWriteButton));
                }, {answer});
            ASSERT_EQ(m_arrBoxTexts.size(), 1u);
            EXPECT_EQ(m_arrBoxTexts[0], std::wstring(L"Other unit at 127.0.0.1: ") + named + L"|Write to it?");
            EXPECT_EQ(DeviceWord(kModbusWord), writes ? 5 : 0);
        }
    }
}

// Read with X1 static; the device restarts with X1 on DHCP at the same
// address; only X1's host name is edited. Both questions come: the device
// changed, and the write moves X1 back to static, named as a change of the
// source (the address stays).
TEST_F(DeviceChangedTest, APortThatWentToDhcpIsAskedForTwice)
{
    const DevSim::tDeviceData before = Device();
    RenameX1AndWrite([](DevSim::tDeviceData& d) {
        d.SetNetSource(0, DevSim::NET_STATIC, kDhcp);
        d.SetNetSource(0, DevSim::NET_ACTUAL, kDhcp);
    });
    ASSERT_EQ(m_arrBoxTexts.size(), 2u);
    EXPECT_EQ(m_arrBoxTexts[0], L"Changed since read:\n- Network: X1 Address source|Write anyway?");
    EXPECT_EQ(m_arrBoxTexts[1], L"Source of 612-001 at 127.0.0.1 from DHCP to Static 127.0.0.1?");
    EXPECT_EQ(Device().storeCount, 0u);
    const auto after = Device();
    EXPECT_EQ(after.NetParam(0, DevSim::NET_STATIC, DevSim::NET_ADDRESS_SOURCE),
              std::optional(std::vector<uint8_t>{kDhcp, 0})) << "X1 stays on DHCP";
    EXPECT_EQ(after.NetParam(0, DevSim::NET_STATIC, DevSim::NET_HOST_NAME),
              before.NetParam(0, DevSim::NET_STATIC, DevSim::NET_HOST_NAME));
}

// A device with per-port records shows neither the TCP/IP page nor the
// network name page, though it keeps X1's source and host name in its
// settings table too. Another program (or a restart) moved X1 to DHCP and
// renamed it; the technician renames X1 as well. The question names the
// network page, which shows both, and neither page the device does not
// show; Write anyway still meets the address question, judged against the
// DHCP the device holds now.
TEST_F(DeviceChangedTest, TheQuestionNamesOnlyPagesTheDeviceShows)
{
    m_Catalog.Register(CTCPIPPage::kPageKey,
                       [](const CCorvaneApp::tTemplateIds&) { return std::make_unique<CTCPIPPage>(); });
    m_Catalog.Register(CNetworkPage::kPageKey,
                       [](const CCorvaneApp::tTemplateIds&) { return std::make_unique<CNetworkPage>(); });
    RenameX1AndWrite([](DevSim::tDeviceData& d) {
        for (uint16_t kind : {DevSim::NET_STATIC, DevSim::NET_ACTUAL}) {
            d.SetNetSource(0, kind, kDhcp);
            d.SetNetName(0, kind, DevSim::NET_HOST_NAME, "elsewhere");
        }
        auto& words = d.registers[{0, 100}].words;
        words[CTCPIPCodec::kSourceWord] |= CTCPIPCodec::kDhcpBit;
        words[CNetworkIdCodec::kHostNameOffset / 2] = 'e' | ('l' << 8);
    });
    ASSERT_EQ(m_arrBoxTexts.size(), 2u);
    EXPECT_EQ(m_arrBoxTexts[0], L"Changed since read:\n- Network: X1 Address source, X1 Host name|Write anyway?");
    EXPECT_EQ(m_arrBoxTexts[1], L"Source of 612-001 at 127.0.0.1 from DHCP to Static 127.0.0.1?");
    EXPECT_EQ(Device().storeCount, 0u);
}

// A restart the device took but that outlasts its wait, by the Restart
// command or at the end of a write, where the device kept its address: the
// dialog says it was restarted and is to be read when it is up, and the
// last read stays the basis of the next write. Another program's change
// once the device is up is asked about, and No sends nothing; what the
// write itself sent is none of another's changes.
TEST_F(DeviceChangedTest, ARestartThatOutlastsItsWaitKeepsTheLastReadForTheNextWrite)
{
    SetTexts({{L"MSG_RESTART_DONE_DEVICE_NOT_REACHED", L"Restarted; no answer at %s yet"}});
    const struct {
        const char* name;
        int button;
        // The answers up to the restart: the Restart command's question.
        std::vector<Step> toRestart;
        // The MODBUS word the command left on the device.
        WORD modbusAfter;
    } roads[] = {
        {"restart", kRestartButton, {Answer(CAskStored::kContinueAnswer)}, 0},
        {"write", kWriteButton, {}, 5},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        m_Sim.Model().Update([](DevSim::tDeviceData& d) { d.registers[{0, 100}].words.assign(64, 0); });
        std::vector<Step> answers = road.toRestart;
        answers.push_back(Answer(IDOK));
        answers.push_back(Answer(IDNO));
        auto dialog = MakeDialog();
        Run(*dialog, [&](UiTest::CDialogDriver& driver) {
                ASSERT_TRUE(ClickAndWait(driver, kReadButton));
                if (road.button == kWriteButton) {
                    dialog->Data().SpecificTable.SetAt(kModbusWord, 5);
                    Edited(*dialog);
                }
                m_Sim.Model().Update([](DevSim::tDeviceData& d) { d.bootMs = 600000; });
                ASSERT_TRUE(ClickAndWait(driver, road.button));
                ASSERT_TRUE(m_Sim.Model().Get().IsBooting()) << "the device was still booting at the end";
                EXPECT_EQ(driver.Text(kStatusLine), L"Restarted; no answer at 127.0.0.1 yet");
                m_Sim.Model().Update([](DevSim::tDeviceData& d) {
                    d.bootMs = 0;
                    d.bootsUntil = {};
                    d.registers[{0, 100}].words[kSntpIntervalWord] = 111;
                });
                dialog->Data().SpecificTable.SetAt(kModbusWord, 7);
                Edited(*dialog);
                ASSERT_TRUE(ClickAndWait(driver, kWriteButton));
                EXPECT_EQ(driver.Text(kStatusLine), L"Write canceled");
            }, answers);
        ASSERT_EQ(m_arrBoxTexts.size(), answers.size());
        EXPECT_EQ(m_arrBoxTexts[answers.size() - 2], L"Restarted; no answer at 127.0.0.1 yet");
        EXPECT_EQ(m_arrBoxTexts.back(), L"Changed since read:\n- Update interval|Write anyway?");
        EXPECT_EQ(DeviceWord(kSntpIntervalWord), 111);
        EXPECT_EQ(DeviceWord(kModbusWord), road.modbusAfter) << "No sends nothing";
    }
}

}  // namespace Corvane
