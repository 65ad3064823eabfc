// A write that fails partway: each step failing in turn, by the device's
// refusal or a lost connection. Nothing after the failed step reaches the
// device, and the text says where the write stopped and what the device
// may hold.
#include "Products/Corvane/Workers/Tests/WorkerRig.h"

#include "Common/PelorusDLL/SIORegComm.h"
#include "Products/Corvane/Workers/WriteSettingsWorker.h"
#include "Products/Corvane/Workers/WriteStopText.h"
#include "Products/Corvane/Workers/WrittenSettings.h"
#include "Tests/DeviceSimulator/ByteOrder.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace Corvane {

using namespace WorkerTest;

namespace {

constexpr uint16_t kEnableWriteAccess = 0x101;
constexpr uint16_t kRestart = 0x102;
constexpr uint16_t kStore = 0x105;
constexpr uint16_t kWriteRegisters = 0x402;
constexpr uint16_t kSetNetworkParameter = 0x502;
constexpr uint16_t kSetTerminalBusExtension = 0x115;
constexpr uint16_t kSetPlcRootLocation = 0x312;
constexpr uint16_t kSetInterfaceMode = 0x504;
constexpr uint16_t kSetRuntimeSystem = 0x603;
// The services that change the device.
const std::set<uint16_t> kChanging = {kRestart, kStore, kSetTerminalBusExtension, kSetPlcRootLocation,
                                      kWriteRegisters, kSetNetworkParameter, kSetInterfaceMode, kSetRuntimeSystem};

// The request the device fails: the `nth` of the service, or the first of
// it for `port` and parameter `id`.
struct tFailingRequest {
    uint16_t service = 0;
    int nth = 1;
    std::optional<uint16_t> port;
    std::optional<uint16_t> id;
};

struct tStopCase {
    const char* name;
    std::function<void(DevSim::CFaultPlan&, DevSim::CDeviceModel&)> fail;
    tFailingRequest request;
    ENWriteStop stop;
    const wchar_t* stepKey;
    // The device's status in the text; empty when no valid answer came.
    std::optional<uint16_t> status;
    // The step the data set asks for beside the read's (the ports stay as they are).
    std::function<void(CFBCData&)> edit = {};
};

DevSim::tFaultRule Fault(DevSim::ENFault kind, uint16_t service, int skip = 0)
{
    DevSim::tFaultRule rule;
    rule.kind = kind;
    rule.match.serviceCode = service;
    rule.skip = skip;
    rule.status = DevSim::STATUS_INVALID_ARGUMENT;
    return rule;
}

auto Plan(DevSim::ENFault kind, uint16_t service, int skip = 0)
{
    return [=](DevSim::CFaultPlan& faults, DevSim::CDeviceModel&) { faults.Add(Fault(kind, service, skip)); };
}

// The device refuses one of a port's static parameters: it has no such one.
tStopCase PortRefuses(const char* name, uint16_t port, uint16_t id, std::function<void(CFBCData&)> edit = {})
{
    return {name,
            [=](DevSim::CFaultPlan&, DevSim::CDeviceModel& model) {
                model.Update([=](DevSim::tDeviceData& d) { d.network.erase({port, DevSim::NET_STATIC, id}); });
            },
            {kSetNetworkParameter, 1, port, id}, ENWriteStop::PartlyWritten,
            port == 0 ? L"STATE_WRITE_NETWORK_PARAMETERS_X1" : L"STATE_WRITE_NETWORK_PARAMETERS_X2", 0x8213,
            std::move(edit)};
}

const tStopCase kStopCases[] = {
    {"EnableRefused", Plan(DevSim::ENFault::ServiceStatus, kEnableWriteAccess), {kEnableWriteAccess},
     ENWriteStop::NothingWritten, L"STATE_ENABLE_PARAM", 0x8213},
    {"CommonDropped", Plan(DevSim::ENFault::Close, kWriteRegisters), {kWriteRegisters},
     ENWriteStop::PartlyWritten, L"STATE_WRITE_COMMON", std::nullopt},
    {"SpecificRefused", Plan(DevSim::ENFault::ServiceStatus, kWriteRegisters, 1), {kWriteRegisters, 2},
     ENWriteStop::PartlyWritten, L"STATE_WRITE_SPECIFIC", 0x8213},
    {"PortX1Refused", Plan(DevSim::ENFault::ServiceStatus, kSetNetworkParameter), {kSetNetworkParameter},
     ENWriteStop::PartlyWritten, L"STATE_WRITE_NETWORK_PARAMETERS_X1", 0x8213},
    {"PortX1Reset", Plan(DevSim::ENFault::Reset, kSetNetworkParameter, 3), {kSetNetworkParameter, 4},
     ENWriteStop::PartlyWritten, L"STATE_WRITE_NETWORK_PARAMETERS_X1", std::nullopt},
    PortRefuses("PortX1AddressRefused", 0, DevSim::NET_IP_ADDRESS),
    PortRefuses("PortX1SubnetMaskRefused", 0, DevSim::NET_SUBNET_MASK),
    PortRefuses("PortX1GatewayRefused", 0, DevSim::NET_GATEWAY),
    PortRefuses("PortX1FirstDnsRefused", 0, DevSim::NET_DNS1),
    PortRefuses("PortX1SecondDnsRefused", 0, DevSim::NET_DNS2),
    PortRefuses("PortX1SntpServerRefused", 0, DevSim::NET_PARAM6),
    PortRefuses("PortX1SntpNameRefused", 0, DevSim::NET_SNTP_NAME),
    PortRefuses("PortX1SntpNameWithoutServerRefused", 0, DevSim::NET_SNTP_NAME,
                [](CFBCData& d) { d.GetStaticNetworkParams(0)->strParameter6.clear(); }),
    PortRefuses("PortX1HostNameRefused", 0, DevSim::NET_HOST_NAME),
    PortRefuses("PortX1DomainNameRefused", 0, DevSim::NET_DOMAIN_NAME),
    PortRefuses("PortX1SwitchBaseRefused", 0, DevSim::NET_PARAM9),
    PortRefuses("PortX2HostNameRefused", 1, DevSim::NET_HOST_NAME),
    {"TerminalBusExtensionRefused", Plan(DevSim::ENFault::ServiceStatus, kSetTerminalBusExtension),
     {kSetTerminalBusExtension}, ENWriteStop::PartlyWritten, L"STATE_DISABLE_TERMINALBUS_EXTENSION", 0x8213},
    {"PlcRootRefused", Plan(DevSim::ENFault::ServiceStatus, kSetPlcRootLocation), {kSetPlcRootLocation},
     ENWriteStop::PartlyWritten, L"STATE_SET_PLC_ROOT_LOCATION", 0x8213,
     [](CFBCData& d) {
         d.NetworkParamsModified = false;
         d.HasSDCardSlot = true;
     }},
    {"InterfaceModeRefused", Plan(DevSim::ENFault::ServiceStatus, kSetInterfaceMode), {kSetInterfaceMode},
     ENWriteStop::PartlyWritten, L"STATE_SET_ETH_INTERFACE_SEPARATED", 0x8213, [](CFBCData& d) {
         d.NetworkParamsModified = false;
         d.EthernetInterfaceMode = 1;
         d.InterfaceModeToWrite = true;
     }},
    {"RuntimeSystemRefused", Plan(DevSim::ENFault::ServiceStatus, kSetRuntimeSystem), {kSetRuntimeSystem},
     ENWriteStop::PartlyWritten, L"STATE_CHANGE_RUNTIME_SYSTEM", 0x8213, [](CFBCData& d) {
         d.NetworkParamsModified = false;
         d.ActiveRuntimeSystem = 3;
         d.ActiveRuntimeSystemToWrite = true;
     }},
    {"StoreRefused",
     [](DevSim::CFaultPlan&, DevSim::CDeviceModel& model) {
         model.Update([](DevSim::tDeviceData& d) { d.refusedServices[kStore] = DevSim::STATUS_INVALID_ARGUMENT; });
     },
     {kStore}, ENWriteStop::PartlyWritten, L"STATE_SAVE_PARAMETER", 0x8213},
    {"StoreUnanswered", Plan(DevSim::ENFault::Close, kStore), {kStore}, ENWriteStop::StoreUnknown,
     L"STATE_SAVE_PARAMETER", std::nullopt},
    {"StoredThenDropped", Plan(DevSim::ENFault::CloseAfterAnswer, kStore), {kStore}, ENWriteStop::StoreUnknown,
     L"STATE_SAVE_PARAMETER", std::nullopt},
    // The device answers the restart with a failure and then answers nothing:
    // the settings were stored, and the text says so.
    {"RestartFailedAfterTheStore",
     [](DevSim::CFaultPlan& faults, DevSim::CDeviceModel& model) {
         faults.Add(Fault(DevSim::ENFault::ServiceStatus, kRestart));
         model.Update([](DevSim::tDeviceData& d) { d.bootMs = 600000; });
     },
     {kRestart}, ENWriteStop::NotRestarted, L"STATE_SOFTWARE_RESET", std::nullopt},
};

// The kinds of settings each step sends, in the write's order: a failed
// write tells the dialog which of them the device acknowledged.
using ENWhere = tSettingChange::ENWhere;
const std::pair<const wchar_t*, tSettingKinds> kStepKinds[] = {
    {L"STATE_ENABLE_PARAM", 0},
    {L"STATE_WRITE_COMMON", KindBit(ENWhere::CommonWord)},
    {L"STATE_WRITE_SPECIFIC", KindBit(ENWhere::SpecificWord)},
    {L"STATE_DISABLE_TERMINALBUS_EXTENSION", KindBit(ENWhere::TerminalBus)},
    {L"STATE_WRITE_NETWORK_PARAMETERS_X1", KindBit(ENWhere::NetworkParam)},
    {L"STATE_WRITE_NETWORK_PARAMETERS_X2", KindBit(ENWhere::NetworkParam)},
    {L"STATE_SET_PLC_ROOT_LOCATION", KindBit(ENWhere::PlcRootLocation)},
    {L"STATE_SET_ETH_INTERFACE_SEPARATED", KindBit(ENWhere::InterfaceMode)},
    {L"STATE_CHANGE_RUNTIME_SYSTEM", KindBit(ENWhere::RuntimeSystem)},
    {L"STATE_SAVE_PARAMETER", 0},
};

// The kinds of the steps before the one that failed, and of that one and after.
std::pair<tSettingKinds, tSettingKinds> KindsAround(const std::wstring& failedStep)
{
    tSettingKinds before = 0;
    tSettingKinds after = 0;
    bool reached = false;
    for (const auto& [step, kinds] : kStepKinds) {
        reached = reached || failedStep == step;
        (reached ? after : before) |= kinds;
    }
    return {before, after};
}

class WriteStopTest : public WorkerRig {
protected:
    void SetUp() override
    {
        WorkerRig::SetUp();
        for (const auto& [key, text] : {std::pair{L"MSG_WRITE_STOPPED_NOTHING_WRITTEN", L"nothing|%s|%s"},
                                        std::pair{L"MSG_WRITE_STOPPED_PARTLY_WRITTEN", L"partly|%s|%s"},
                                        std::pair{L"MSG_WRITE_STOPPED_STORE_UNKNOWN", L"unknown|%s|%s"},
                                        std::pair{L"MSG_WRITE_STOPPED_NOT_RESTARTED", L"restart|%s|%s"},
                                        std::pair{L"TXT_WRITE_CAUSE_DEVICE_STATUS", L"status %04X"},
                                        std::pair{L"TXT_WRITE_CAUSE_NO_ANSWER", L"no answer %08X"},
                                        std::pair{L"TXT_WRITE_CAUSE_MALFORMED_ANSWER", L"malformed %08X"}})
            GetLanguageSupport().SetText(key, text);
    }
    WPARAM Write() { return Run<CWriteSettingsWorker>(Messages().WriteSettingsDone); }

    // The position of the failing request in the device's frame log.
    static std::optional<std::size_t> Find(const std::vector<DevSim::tFrameRecord>& frames, const tFailingRequest& r)
    {
        int seen = 0;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const auto& data = frames[i].data;
            // A network parameter's request: service, node, port, parameter id.
            if (DevSim::WordAt(data, 0) != r.service || (r.port && DevSim::WordAt(data, 4) != *r.port) ||
                (r.id && DevSim::WordAt(data, 6) != *r.id))
                continue;
            if (++seen == r.nth)
                return i;
        }
        return std::nullopt;
    }
};

class WriteStopTableTest : public WriteStopTest {};

TEST_P(WriteStopTableTest, NothingAfterTheFailedStepReachesTheDevice)
{
    for (const tStopCase& c : kStopCases) {
        SCOPED_TRACE(c.name);
        ReadDevice();
        m_Data.NetworkParamsModified = true;
        m_Data.GetStaticNetworkParams(1)->strHostName = L"edited-2";
        if (c.edit)
            c.edit(m_Data);
        c.fail(m_TcpSim.Faults(), m_TcpSim.Model());
        const DevSim::tDeviceData before = Device();
        m_TcpSim.Log().Clear();

        const bool sendsRecords = m_Data.NetworkParamsModified;
        const WPARAM result = Write();
        EXPECT_EQ(CWorkerJob::Outcome(result), CWorkerJob::kResultFailed);
        // The device holds what the steps before the failed one sent: the
        // next write's check starts from it there, and nowhere else.
        const auto [earlier, from] = KindsAround(c.stepKey);
        const tSettingKinds tables = KindBit(ENWhere::CommonWord) | KindBit(ENWhere::SpecificWord);
        EXPECT_EQ(CWorkerJob::Acknowledged(result) & from & ~earlier, 0u);
        EXPECT_EQ(CWorkerJob::Acknowledged(result) & earlier & tables, earlier & tables);
        if (sendsRecords && (earlier & ~from & KindBit(ENWhere::NetworkParam)) != 0) {
            EXPECT_NE(CWorkerJob::Acknowledged(result) & KindBit(ENWhere::NetworkParam), 0u);
        }
        m_TcpSim.Faults().Clear();
        const std::wstring text = m_Data.Description.str();
        const std::wstring kinds[] = {L"nothing", L"partly", L"unknown", L"restart"};
        const std::wstring head = kinds[static_cast<int>(c.stop)] + L"|" + GetLanguageText(c.stepKey).str() + L"|";
        EXPECT_EQ(text.substr(0, head.size()), head) << text;
        if (c.status) {
            EXPECT_EQ(text, head + FormatW(L"status %04X", unsigned{*c.status}));
        } else {
            EXPECT_EQ(text.substr(head.size(), 9), L"no answer") << text;
        }

        const auto frames = m_TcpSim.Log().Records();
        const std::optional<std::size_t> failed = Find(frames, c.request);
        ASSERT_TRUE(failed.has_value()) << "the failing request was sent";
        for (std::size_t i = *failed + 1; i < frames.size(); ++i) {
            EXPECT_EQ(kChanging.count(DevSim::WordAt(frames[i].data, 0)), 0u)
                << "service 0x" << std::hex << DevSim::WordAt(frames[i].data, 0) << " after the failed step";
        }
        const DevSim::tDeviceData after = Device();
        const bool restarting = c.stop == ENWriteStop::NotRestarted;
        if (restarting) {
            EXPECT_EQ(after.storeCount, before.storeCount + 1) << "stored before the restart";
        } else {
            EXPECT_EQ(after.restartCount, before.restartCount) << "no restart";
        }
        if (c.stop != ENWriteStop::StoreUnknown && !restarting) {
            EXPECT_EQ(after.storeCount, before.storeCount) << "no store";
        }
        if (std::wstring(c.stepKey) != L"STATE_SAVE_PARAMETER" && !restarting) {
            EXPECT_EQ(after.NetParam(1, DevSim::NET_STATIC, DevSim::NET_HOST_NAME),
                      before.NetParam(1, DevSim::NET_STATIC, DevSim::NET_HOST_NAME))
                << "port X2 untouched";
        }
        m_pWorker.reset();
        m_Handler.Clear();
        m_TcpSim.Model().Update([](DevSim::tDeviceData& d) {
            d.refusedServices.clear();
            d.bootMs = 0;
            d.bootsUntil = {};
            FillDevice(d);
        });
    }
}

// An answer that does not echo its request, or whose checksum is off, came
// from a device that is there: the stop names it as malformed, with the
// transport's code.
TEST_P(WriteStopTest, MalformedAnswerIsNotToldAsAMissingOne)
{
    // The serial mailbox word carries the group in its low byte.
    constexpr uint16_t kSetNetworkParameterInMailbox = 0x0205;
    const std::tuple<bool, DevSim::ENFault, uint16_t, DWORD> cases[] = {
        {false, DevSim::ENFault::WrongTransaction, kSetNetworkParameter, ZELL::kErrorMalformedAnswer},
        {false, DevSim::ENFault::WrongCommandEcho, kSetNetworkParameter, ZELL::kErrorMalformedAnswer},
        {true, DevSim::ENFault::BadChecksum, kSetNetworkParameterInMailbox, CSIORegComm::kInvalidChecksum},
    };
    for (const auto& [serial, kind, service, code] : cases) {
        if (serial != Serial())
            continue;
        ReadDevice();
        m_Data.NetworkParamsModified = true;
        m_Data.GetStaticNetworkParams(0)->strHostName = L"edited-1";
        Faults().Add(Fault(kind, service));
        EXPECT_EQ(CWorkerJob::Outcome(Write()), CWorkerJob::kResultFailed);
        Faults().Clear();
        EXPECT_EQ(m_Data.Description.str(),
                  FormatW(L"partly|%s|malformed %08X", GetLanguageText(L"STATE_WRITE_NETWORK_PARAMETERS_X1").GetString(),
                          static_cast<unsigned>(code)));
        m_pWorker.reset();
        m_Handler.Clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Tcp, WriteStopTableTest, ::testing::Values(false));

// Over RS-232 the same: a refused port X1 leaves port X2, the store and the
// restart alone.
TEST_P(WriteStopTest, RefusedPortStopsTheWrite)
{
    ReadDevice();
    m_Data.NetworkParamsModified = true;
    m_Data.GetStaticNetworkParams(1)->strHostName = L"edited-2";
    Change([](DevSim::tDeviceData& d) { d.refusedServices[kSetNetworkParameter] = DevSim::STATUS_INVALID_ARGUMENT; });
    const DevSim::tDeviceData before = Device();
    EXPECT_EQ(CWorkerJob::Outcome(Write()), CWorkerJob::kResultFailed);
    EXPECT_EQ(m_Data.Description,
              CWriteStopText::Text({ENWriteStop::PartlyWritten, L"STATE_WRITE_NETWORK_PARAMETERS_X1", 0x20088213}));
    EXPECT_TRUE(Reported(ENThreadAction::WriteNetworkParametersX1, ENThreadState::Failed, true));
    EXPECT_FALSE(Reported(ENThreadAction::WriteNetworkParametersX2, ENThreadState::Working, false));
    EXPECT_FALSE(Reported(ENThreadAction::SaveParameter, ENThreadState::Working, false));
    EXPECT_EQ(Device().storeCount, before.storeCount);
    EXPECT_EQ(Device().restartCount, before.restartCount);
}

// A device without the store service keeps its settings by itself: the
// write is done, but says that the device did not confirm storing them.
TEST_P(WriteStopTest, StoreWithoutTheServiceIsDoneButUnconfirmed)
{
    ReadDevice();
    Change([](DevSim::tDeviceData& d) { d.unsupportedServices.insert(kStore); });
    const WPARAM result = Write();
    EXPECT_TRUE(CWorkerJob::StoreUnconfirmed(result));
    EXPECT_EQ(CWorkerJob::Outcome(result), CWorkerJob::kResultSucceeded) << m_Data.Description.str();
    EXPECT_TRUE(Reported(ENThreadAction::SoftwareReset, ENThreadState::Done, true));

    m_pWorker.reset();
    m_Handler.Clear();
    Change([](DevSim::tDeviceData& d) { d.unsupportedServices.clear(); });
    EXPECT_EQ(Write(), CWorkerJob::kResultSucceeded) << "a stored write carries no flag";
}

// A name the device cannot hold stops the write before its first request,
// so that it never stops halfway on a value the program refuses itself;
// the text names the step, the field and what is wrong with the value.
TEST_P(WriteStopTest, ANameTheDeviceCannotHoldStopsTheWriteBeforeAnythingIsSent)
{
    for (const auto& [key, text] : {std::pair{L"TXT_WRITE_CAUSE_NAME_REFUSED", L"refused %s=%s: %s (%08X)"},
                                    std::pair{L"TXT_WRITE_REFUSED_CHARACTER", L"char %s"},
                                    std::pair{L"TXT_WRITE_REFUSED_LENGTH", L"%d of %d"},
                                    std::pair{L"TT_HOSTNAME_HDR", L"host"}, std::pair{L"TT_DOMAINNAME_HDR", L"domain"},
                                    std::pair{L"TT_SNTP_SERVER_HDR", L"sntp"}})
        GetLanguageSupport().SetText(key, text);
    const std::wstring x2 = L"nothing|" + GetLanguageText(L"STATE_WRITE_NETWORK_PARAMETERS_X2").str() + L"|";
    const std::tuple<std::wstring CServiceBase::tNetworkParams::*, std::wstring, std::wstring> cases[] = {
        {&CServiceBase::tNetworkParams::strHostName, L"k\u20ACln", x2 + L"refused host=k\u20ACln: char \u20AC (20200008)"},
        {&CServiceBase::tNetworkParams::strDomainName, std::wstring(33, L'd'),
         x2 + L"refused domain=" + std::wstring(33, L'd') + L": 33 of 32 (20200008)"},
        {&CServiceBase::tNetworkParams::strSNTPHostName, L"t\u20ACme", x2 + L"refused sntp=t\u20ACme: char \u20AC (20200008)"}};
    for (const auto& [field, value, expected] : cases) {
        ReadDevice();
        m_Data.NetworkParamsModified = true;
        m_Data.GetStaticNetworkParams(1)->*field = value;
        // Without a server address the server's name is what goes to the device.
        m_Data.GetStaticNetworkParams(1)->strParameter6.clear();
        const DevSim::tDeviceData before = Device();
        EXPECT_EQ(CWorkerJob::Outcome(Write()), CWorkerJob::kResultFailed);
        EXPECT_EQ(m_Data.Description.str(), expected);
        EXPECT_FALSE(Reported(ENThreadAction::EnableParam, ENThreadState::Working, false));
        EXPECT_FALSE(Reported(ENThreadAction::EnableParam, ENThreadState::Working, true));
        const DevSim::tDeviceData after = Device();
        EXPECT_FALSE(after.writeAccess) << "not even the write access was asked for";
        EXPECT_EQ(after.network, before.network);
        EXPECT_EQ(after.storeCount, before.storeCount);
        Forget();
    }
}

INSTANTIATE_TEST_SUITE_P(Transports, WriteStopTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Serial" : "Tcp"; });

TEST(WriteStopText, CauseTellsARefusalFromAMissingAnswer)
{
    EXPECT_TRUE(CWriteStopText::IsDeviceStatus(0x20088213));
    EXPECT_TRUE(CWriteStopText::IsDeviceStatus(0x2004A001));
    EXPECT_FALSE(CWriteStopText::IsDeviceStatus(0x20080000)) << "no status";
    EXPECT_FALSE(CWriteStopText::IsDeviceStatus(0x20010200)) << "a transfer time-out";
    EXPECT_FALSE(CWriteStopText::IsDeviceStatus(0x20208404)) << "a malformed answer";
    EXPECT_FALSE(CWriteStopText::IsDeviceStatus(0));

    // What the program refuses itself is neither a refusal of the device
    // nor a missing answer.
    for (DWORD own : {0x20200008u, 0x2020000Au, 0x20201001u}) {
        EXPECT_TRUE(CWriteStopText::IsProgramRefusal(own)) << std::hex << own;
        EXPECT_FALSE(CWriteStopText::IsDeviceStatus(own)) << std::hex << own;
    }
    for (DWORD other : {0x20208404u, 0x20300010u, 0x20200001u, 0x2020000Cu, 0x202008CAu, 0x20088213u, 0x20010200u, 0u})
        EXPECT_FALSE(CWriteStopText::IsProgramRefusal(other)) << std::hex << other;
    GetLanguageSupport().SetText(L"TXT_WRITE_CAUSE_NO_ANSWER", L"no answer %08X");
    GetLanguageSupport().SetText(L"TXT_WRITE_CAUSE_VALUE_REFUSED", L"value refused %08X");
    EXPECT_EQ(CWriteStopText::Cause(0x20200008), L"value refused 20200008");
}

}

}  // namespace Corvane
