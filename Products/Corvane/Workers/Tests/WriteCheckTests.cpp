// The write's look at the device before it changes anything: what changed
// there since the last read, of what the write would overwrite, is found and
// put to the user; a refusal sends nothing that changes the device.
#include "Products/Corvane/Workers/Tests/WorkerRig.h"

#include "Products/Corvane/Workers/WriteSettingsWorker.h"
#include "Tests/DeviceSimulator/ByteOrder.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>
#include <string>

namespace Corvane {

using namespace WorkerTest;
using ENWhere = tSettingChange::ENWhere;

namespace {

// The services that change the device.
const std::set<uint16_t> kChangingServices = {0x102, 0x105, 0x115, 0x312, 0x402, 0x502, 0x504, 0x603};

constexpr uint16_t kReadRegisters = 0x401;
constexpr DWORD kSntpIntervalWord = 6;
constexpr DWORD kModbusWord = 1;
constexpr uint16_t kDhcp = 2;

struct tCheckCase {
    const char* name;
    // What happens on the device after the read, without the program.
    std::function<void(DevSim::tDeviceData&)> deviceChange;
    // The technician's edit of the data set read before.
    std::function<void(CFBCData&)> edit;
    std::vector<tSettingChange> expected;
};

void SetWord(DevSim::tDeviceData& d, DWORD index, uint16_t value) { d.registers[{0, 100}].words[index] = value; }

void EditWord(CFBCData& data, DWORD index, WORD value) { data.SpecificTable.SetAt(index, value); }

void EditHostName(CFBCData& data)
{
    data.GetStaticNetworkParams(0)->strHostName = L"renamed";
    data.NetworkParamsModified = true;
}

const tCheckCase kCases[] = {
    {"another program set the SNTP interval; a MODBUS field is edited",
     [](DevSim::tDeviceData& d) { SetWord(d, kSntpIntervalWord, 111); },
     [](CFBCData& data) { EditWord(data, kModbusWord, 5); },
     {{ENWhere::SpecificWord, 0, kSntpIntervalWord, 111}}},
    {"the device restarted with X1 on DHCP; X1's host name is edited",
     [](DevSim::tDeviceData& d) {
         d.SetNetSource(0, DevSim::NET_STATIC, kDhcp);
         d.SetNetSource(0, DevSim::NET_ACTUAL, kDhcp);
     },
     EditHostName, {{ENWhere::NetworkParam, 0, CDeviceLayout::kSourceId}}},
    {"the interface mode switched at the device; the technician's choice differs",
     [](DevSim::tDeviceData& d) { d.ethernetMode = 1; },
     [](CFBCData& data) {
         data.EthernetInterfaceMode = 2;
         data.InterfaceModeToWrite = true;
     },
     {{ENWhere::InterfaceMode}}},
    {"the terminal-bus extension was switched on at the device",
     [](DevSim::tDeviceData& d) { d.stateWords[8] = 1; }, [](CFBCData&) {}, {{ENWhere::TerminalBus}}},
    {"nothing changed", [](DevSim::tDeviceData&) {}, EditHostName, {}},
    {"live values changed: clock, states, the address a DHCP server gave",
     [](DevSim::tDeviceData& d) {
         d.clockSeconds += 3600;
         d.stateWords[5] = 0x44;
         d.SetNetAddress(0, DevSim::NET_ACTUAL, DevSim::NET_IP_ADDRESS, "192.168.1.77");
         d.SetNetAddress(1, DevSim::NET_ACTUAL, DevSim::NET_IP_ADDRESS, "10.0.0.77");
     },
     EditHostName, {}},
    {"the same change made on both sides undoes nothing",
     [](DevSim::tDeviceData& d) { SetWord(d, kSntpIntervalWord, 111); },
     [](CFBCData& data) { EditWord(data, kSntpIntervalWord, 111); }, {}},
    {"a change of a port's record the write does not send",
     [](DevSim::tDeviceData& d) { d.SetNetName(0, DevSim::NET_STATIC, DevSim::NET_HOST_NAME, "elsewhere"); },
     [](CFBCData&) {}, {}},
};

class WriteCheckTest : public WorkerRig {
protected:
    WPARAM Write() { return Run<CWriteSettingsWorker>(Messages().WriteSettingsDone); }

    // Reads the device as the dialog does, keeping the read's settings.
    void ReadAndKeep()
    {
        ReadDevice();
        m_LastRead = tLastRead::Of(m_Data);
    }
    // A fresh device, read; then `change` made to it without the program.
    void ReadThenChange(const std::function<void(DevSim::tDeviceData&)>& change)
    {
        Model().Update(FillDevice);
        ReadAndKeep();
        Change(change);
        m_Prompt.m_arrFound.clear();
        m_TcpSim.Log().Clear();
    }
    std::vector<uint16_t> ChangingServicesSent()
    {
        std::vector<uint16_t> sent;
        for (const DevSim::tFrameRecord& frame : m_TcpSim.Log().Records()) {
            const uint16_t service = DevSim::WordAt(frame.data, 0);
            if (kChangingServices.count(service) != 0)
                sent.push_back(service);
        }
        return sent;
    }
};

}

// What the device changed since the read, of what the write would send,
// and only that, is found; without the user's yes nothing that changes the
// device goes out.
TEST_P(WriteCheckTest, ChangesSinceTheReadAreFoundAndStopSendsNothing)
{
    for (const tCheckCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ReadThenChange(c.deviceChange);
        c.edit(m_Data);
        m_Prompt.m_bWriteAnyway = false;
        const DevSim::tDeviceData before = Device();

        const WPARAM result = Write();
        ASSERT_EQ(m_Prompt.m_arrFound.size(), 1u);
        EXPECT_EQ(m_Prompt.m_arrFound[0].changes, c.expected);
        EXPECT_EQ(result, CWorkerJob::kResultCanceled) << m_Data.Description.str();
        EXPECT_THAT(ChangingServicesSent(), ::testing::IsEmpty()) << "nothing that changes the device";
        EXPECT_EQ(Device().registers.at({0, 100}).words, before.registers.at({0, 100}).words);
        Forget();
    }
}

// A worker without a window has nobody to agree: a changed device is not
// written, an unchanged one is.
TEST_P(WriteCheckTest, WithoutAWindowOnlyAnUnchangedDeviceIsWritten)
{
    for (const bool changed : {true, false}) {
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        Model().Update(FillDevice);
        ReadAndKeep();
        if (changed)
            Change([](DevSim::tDeviceData& d) { SetWord(d, kSntpIntervalWord, 111); });
        EditWord(m_Data, kModbusWord, 5);
        m_Prompt.m_bWriteAnyway.reset();
        EXPECT_EQ(Write(), changed ? CWorkerJob::kResultCanceled : CWorkerJob::kResultSucceeded);
        EXPECT_EQ(Device().registers.at({0, 100}).words[kModbusWord], changed ? 0 : 5);
        Forget();
    }
}

// A data set not read through this connection (a file opened without a
// read) has nothing to hold the device against: it is written as it is.
TEST_P(WriteCheckTest, WithoutALastReadNothingIsCompared)
{
    ReadDevice();
    Change([](DevSim::tDeviceData& d) { SetWord(d, kSntpIntervalWord, 111); });
    EditWord(m_Data, kModbusWord, 5);
    EXPECT_EQ(Write(), CWorkerJob::kResultSucceeded) << m_Data.Description.str();
    ASSERT_EQ(m_Prompt.m_arrFound.size(), 1u);
    EXPECT_TRUE(m_Prompt.m_arrFound[0].changes.empty());
    EXPECT_EQ(Device().registers.at({0, 100}).words[kSntpIntervalWord], 0);
}

// A device that cannot be read again is not written blind: nothing goes
// out, and the text says where the write stopped.
TEST_P(WriteCheckTest, AReadBackThatFailsWritesNothing)
{
    GetLanguageSupport().SetText(L"MSG_WRITE_STOPPED_NOTHING_WRITTEN", L"nothing|%s|%s");
    ReadAndKeep();
    EditWord(m_Data, kModbusWord, 5);
    DevSim::tFaultRule refused;
    refused.kind = DevSim::ENFault::ServiceStatus;
    refused.match.serviceCode = kReadRegisters;
    refused.status = 0x8001;
    refused.skip = 1; // the connection check's probe
    m_TcpSim.Faults().Add(refused);
    m_TcpSim.Log().Clear();
    EXPECT_EQ(CWorkerJob::Outcome(Write()), CWorkerJob::kResultFailed);
    EXPECT_THAT(m_Data.Description.str(), ::testing::StartsWith(L"nothing|" + GetLanguageText(L"STATE_WRITE_CHECK_DEVICE").str()));
    EXPECT_THAT(ChangingServicesSent(), ::testing::IsEmpty());
}

namespace {

void SetSerialNumber(DevSim::tDeviceData& d, const char* serial)
{
    std::erase_if(d.identItems, [](const auto& item) { return item.first == "SN"; });
    if (serial != nullptr)
        d.identItems.emplace_back("SN", serial);
}

struct tUnitCase {
    const char* name;
    std::function<void(DevSim::tDeviceData&)> change;
    // The write sends the ports' records, whose MAC addresses it then reads.
    bool sendsRecords;
    bool otherUnit;
};

const tUnitCase kUnitCases[] = {
    {"another unit of the article: its own serial number and MAC addresses",
     [](DevSim::tDeviceData& d) {
         SetSerialNumber(d, "SN000777");
         d.networkId = "MAC-ID=025AE1000777";
         d.SetNetMac(0, DevSim::NET_ACTUAL, "025AE1000777");
         d.SetNetMac(1, DevSim::NET_ACTUAL, "025AE1000778");
         SetWord(d, kSntpIntervalWord, 111);
     },
     false, true},
    {"another serial number alone", [](DevSim::tDeviceData& d) { SetSerialNumber(d, "SN000777"); }, false, true},
    {"another MAC-ID alone", [](DevSim::tDeviceData& d) { d.networkId = "MAC-ID=025AE1000777"; }, false, true},
    {"another MAC address of X2, whose records the write reads",
     [](DevSim::tDeviceData& d) { d.SetNetMac(1, DevSim::NET_ACTUAL, "025AE1000778"); }, true, true},
    {"the unit read, which no longer tells its serial number",
     [](DevSim::tDeviceData& d) { SetSerialNumber(d, nullptr); }, false, false},
    {"the unit read, changed by another program",
     [](DevSim::tDeviceData& d) { SetWord(d, kSntpIntervalWord, 111); }, false, false},
};

}

// Another unit at the address is named as such, not as a device whose
// settings changed; nobody agreed to write to it, so nothing goes out.
TEST_P(WriteCheckTest, AnotherUnitAtTheAddressIsNotWrittenBlind)
{
    for (const tUnitCase& c : kUnitCases) {
        SCOPED_TRACE(c.name);
        ReadThenChange(c.change);
        if (c.sendsRecords)
            EditHostName(m_Data);
        else
            EditWord(m_Data, kModbusWord, 5);
        m_Prompt.m_bWriteAnyway.reset();

        const WPARAM result = Write();
        ASSERT_EQ(m_Prompt.m_arrFound.size(), 1u);
        const tDeviceFound& found = m_Prompt.m_arrFound[0];
        EXPECT_EQ(found.otherUnit, c.otherUnit);
        if (c.otherUnit) {
            EXPECT_TRUE(found.changes.empty()) << "the other unit's settings were never read";
            EXPECT_EQ(result, CWorkerJob::kResultCanceled);
            EXPECT_THAT(ChangingServicesSent(), ::testing::IsEmpty());
        } else {
            EXPECT_EQ(result, found.changes.empty() ? CWorkerJob::kResultSucceeded : CWorkerJob::kResultCanceled)
                << m_Data.Description.str();
        }
        Forget();
    }
}

// A value the device no longer reports at the write's look (its service
// answers "not supported") is no change: the write goes on.
TEST_P(WriteCheckTest, AValueTheDeviceDoesNotReportIsNoChange)
{
    constexpr uint16_t kGetCardInformation = 0x310, kGetInterfaceMode = 0x503, kGetActiveRuntime = 0x602;
    // The coupler with a memory-card slot.
    std::string capabilities = kCapabilityFile;
    capabilities.insert(capabilities.find('\n') + 1, "SDCARD=1\n");
    m_Ini = CCorvaneDeviceIni(CString(m_Folder.Write("corvane.ini", capabilities).wstring()));
    const std::pair<uint16_t, std::function<void(CFBCData&)>> cases[] = {
        {kGetCardInformation, [](CFBCData&) {}},
        {kGetInterfaceMode,
         [](CFBCData& data) {
             data.EthernetInterfaceMode = 1;
             data.InterfaceModeToWrite = true;
         }},
        {kGetActiveRuntime,
         [](CFBCData& data) {
             data.ActiveRuntimeSystem = 3;
             data.ActiveRuntimeSystemToWrite = true;
         }},
    };
    for (const auto& [service, edit] : cases) {
        SCOPED_TRACE(service);
        ReadThenChange([service = service](DevSim::tDeviceData& d) { d.unsupportedServices = {service}; });
        ASSERT_TRUE(m_Data.HasSDCardSlot);
        EditWord(m_Data, kModbusWord, 5);
        edit(m_Data);
        m_Prompt.m_bWriteAnyway.reset();

        // (The write itself may need the service it then misses.)
        EXPECT_NE(Write(), CWorkerJob::kResultCanceled) << "the check let the write go on";
        ASSERT_EQ(m_Prompt.m_arrFound.size(), 1u);
        EXPECT_TRUE(m_Prompt.m_arrFound[0].changes.empty());
        Change([](DevSim::tDeviceData& d) { d.unsupportedServices.clear(); });
        Forget();
    }
}

INSTANTIATE_TEST_SUITE_P(Tcp, WriteCheckTest, ::testing::Values(false));

}  // namespace Corvane
