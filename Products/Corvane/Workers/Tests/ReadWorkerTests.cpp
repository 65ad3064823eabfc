// The read worker end to end, over both transports.
#include "Products/Corvane/Workers/Tests/WorkerRig.h"

#include "Common/Communication/ConnectionException.h"
#include "Common/SystemHelper/Texts/LanguageTexts.h"
#include "Platform/Base/TextConversion.h"
#include "Products/Corvane/Workers/ReadWorker.h"
#include "Products/Corvane/Workers/WorkerConnection.h"
#include "Products/Corvane/Workers/WorkerContext.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Corvane {

using namespace WorkerTest;
using ::testing::ElementsAre;

namespace {

using ReadWorkerTest = WorkerRig;

TEST_P(ReadWorkerTest, ReadsTheWholeDeviceAndReportsInOrder)
{
    EXPECT_EQ(Run<CReadWorker>(Messages().IdentifyDone), CWorkerJob::kResultSucceeded) << m_Data.Description.str();
    EXPECT_FALSE(m_Busy.IsSet());
    EXPECT_THAT(States(), ElementsAre(tState{8, 2, false}, tState{8, 1, false}, tState{7, 2, false}));
    EXPECT_EQ(m_Data.ArticleNo.str(), L"0612-0001");
    EXPECT_EQ(m_Data.SWVersion.str(), L"02.07.11");
    EXPECT_EQ(m_Data.NetIDName.str(), L"MAC-ID");
    EXPECT_TRUE(m_Data.HasNetworkParams);
    EXPECT_EQ(m_Data.GetEthernetPortCount(), 2u);
    EXPECT_EQ(m_Data.GetActualNetworkParams(1)->strIPAddress, L"10.0.0.20");
    EXPECT_EQ(m_Data.CommonTable.GetCount(), 30);
    EXPECT_EQ(m_Data.SpecificTable.GetCount(), 64);
    EXPECT_EQ(m_Data.CommonTable.GetAt(3), 7);
    EXPECT_EQ(m_Data.RuntimeSystems, (std::vector<WORD>{1, 3}));
    EXPECT_EQ(m_Data.ActiveRuntimeSystem, 1);
    EXPECT_FALSE(m_pConnection->IsOpen()) << "opened by the worker, so closed by it";
}

TEST_P(ReadWorkerTest, AnOpenConnectionStaysOpen)
{
    ASSERT_NO_THROW(m_pConnection->Open());
    EXPECT_EQ(Run<CReadWorker>(Messages().IdentifyDone), CWorkerJob::kResultSucceeded) << m_Data.Description.str();
    EXPECT_TRUE(m_pConnection->IsOpen());
}

TEST_P(ReadWorkerTest, UnreachableDeviceEndsWithTheCheckText)
{
    // A serial line falls silent rather than going away: a closed pseudo-terminal's
    // number is handed to the next one opened, maybe another test's device.
    if (Serial())
        Faults().Add({.kind = DevSim::ENFault::NoAnswer, .times = -1});
    else
        m_TcpSim.Stop();
    EXPECT_EQ(Run<CReadWorker>(Messages().IdentifyDone), CWorkerJob::kResultFailed);
    EXPECT_EQ(m_Data.Description.str(), UnreachableText());
    EXPECT_THAT(States(), ElementsAre(tState{8, 2, false}, tState{8, 0, false}, tState{7, 2, false}));
    EXPECT_FALSE(m_Busy.IsSet());

    // After a language switch the failure is said in the new words, with the same place.
    GetLanguageSupport().SetText(L"STATE_DEVICE_UNREACHABLE_TCPIP", L"Keine Antwort von %s");
    GetLanguageSupport().SetText(L"STATE_DEVICE_UNREACHABLE_RS232", L"Keine Antwort an %s");
    GetLanguageSupport().SetText(L"TXT_ADDRESS_AND_PORT", L"%s, Port %s");
    ASSERT_TRUE(m_Data.DescriptionInLanguage);
    const std::wstring again = m_Data.DescriptionInLanguage().str();
    EXPECT_EQ(again.rfind(L"Keine Antwort ", 0), 0u) << again;
    EXPECT_NE(again.find(Serial() ? L"" : L", Port "), std::wstring::npos) << again;
}

// A read that cannot even start names why, and reaches no device: a name
// that does not resolve (with the resolver's words, never the address the
// connection holds beside it), or settings that refused their port.
TEST_P(ReadWorkerTest, ANameThatDoesNotResolveOrARefusedPortIsNamedAndNothingIsSent)
{
    if (Serial())
        GTEST_SKIP() << "names and service ports are TCP/IP's";
    GetLanguageSupport().SetText(L"STATE_NAME_NOT_RESOLVED", L"Name %s not resolved: %s");
    GetLanguageSupport().SetText(L"STATE_SETTING_REFUSED", L"Refused %s='%s', takes %u to %u");
    const struct {
        const wchar_t* settings;
        bool taken;
        const wchar_t* text;
        bool reasonFollows;
    } cases[] = {
        {L"<TCPIP IdentifyByName='true' NetworkName='nosuchhost.invalid'/>", true,
         L"Name nosuchhost.invalid not resolved: ", true},
        {L"<TCPIP IdentifyByName='false' ServicePort='73137'/>", false,
         L"Refused ServicePort='73137', takes 1 to 65535", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Text::WideToUtf8(c.settings));
        Forget();
        EXPECT_EQ(m_pConnection->SetSettingsXML(c.settings), c.taken);
        EXPECT_EQ(Run<CReadWorker>(Messages().IdentifyDone), CWorkerJob::kResultFailed);
        const std::wstring text = m_Data.Description.str();
        EXPECT_EQ(text.rfind(c.text, 0), 0u) << Text::WideToUtf8(text);
        EXPECT_EQ(text.size() > std::wcslen(c.text), c.reasonFollows) << Text::WideToUtf8(text);
        EXPECT_EQ(text.find(L"127.0.0.1"), std::wstring::npos) << Text::WideToUtf8(text);
        EXPECT_EQ(m_TcpSim.AcceptedConnections(), 0u);
    }
}

// A device that answered did not fall silent: its answer is named for what
// it was, with where it came from.
TEST_P(ReadWorkerTest, AnswersThatCannotBeTakenAreNamedNotTakenForSilence)
{
    const struct {
        DevSim::ENFault kind;
        uint16_t value;
        bool onlyTheClock;
        const wchar_t* text;
    } cases[] = {
        {DevSim::ENFault::AnnouncedLength, 0xFFFF, false, L"Malformed answer from "},
        {DevSim::ENFault::GarbageAnswer, 64, false, L"Malformed answer from "},
        {DevSim::ENFault::AnnouncedLength, 0xFFFF, true, L"Malformed answer from "},
        {DevSim::ENFault::LongAnswer, 0xFFFF, true, L"Too long an answer from "},
    };
    for (const auto& c : cases) {
        // The serial telegrams have neither a 16-bit length nor long answers.
        if (Serial() && c.kind != DevSim::ENFault::GarbageAnswer)
            continue;
        SCOPED_TRACE(static_cast<int>(c.kind));
        Forget();
        Faults().Clear();
        DevSim::tFaultRule rule{.kind = c.kind, .times = -1, .value = c.value};
        if (c.onlyTheClock)
            rule.match.serviceCode = 0x116;
        Faults().Add(rule);
        EXPECT_EQ(Run<CReadWorker>(Messages().IdentifyDone), CWorkerJob::kResultFailed);
        EXPECT_EQ(m_Data.Description.Find(c.text), 0) << m_Data.Description.str();
        EXPECT_NE(m_Data.Description.Find(Location().c_str()), -1) << m_Data.Description.str();
    }
}

// A path this process may not open for reading and writing: a file without
// permissions, or for a user whom file modes do not stop, a kernel file that
// refuses everyone; empty when there is none.
std::string UnopenablePath(const std::filesystem::path& file)
{
    for (const std::string& path : {file.string(), std::string("/sys/kernel/notes")}) {
        const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        else if (errno == EACCES)
            return path;
    }
    return {};
}

// A port that cannot be opened was never asked: it is named with the
// system's reason, not as a device that did not answer.
TEST_P(ReadWorkerTest, PortThatCannotBeOpenedIsNamedWithTheSystemsReason)
{
    if (!Serial())
        GTEST_SKIP() << "a serial port only";
    GetLanguageSupport().SetText(L"STATE_PORT_NOT_OPENED", L"Port %s not opened: %s");
    const std::filesystem::path locked = m_Folder.Write("locked", "");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    const struct {
        std::string path;
        int reason;
    } cases[] = {
        {"/dev/ttyNOPE-" + std::to_string(::getpid()), ENOENT},
        {m_Folder.Write("no-terminal", "plain text").string(), ENOTTY},
        {UnopenablePath(locked), EACCES},
    };
    for (const auto& c : cases) {
        if (c.path.empty())
            continue;
        SCOPED_TRACE(c.path);
        const std::wstring path(c.path.begin(), c.path.end());
        ASSERT_TRUE(m_pConnection->SetSettingsXML(L"<RS232 device='" + path + L"'/>"));
        const std::wstring text = L"Port " + path + L" not opened: " + Text::Utf8ToWide(std::strerror(c.reason));
        EXPECT_EQ(Run<CReadWorker>(Messages().IdentifyDone), CWorkerJob::kResultFailed);
        EXPECT_EQ(m_Data.Description.str(), text);
        EXPECT_FALSE(m_pConnection->IsOpen());
        Forget();
        // The check of an opened file against the device says the same.
        CWorkerWait wait;
        CWorkerContext context(Params(), wait);
        m_Prompt.m_arrQuestions.clear();
        EXPECT_FALSE(CWorkerConnection(context).ConnectAndCheckDataset());
        ASSERT_EQ(m_Prompt.m_arrQuestions.size(), 1u);
        EXPECT_EQ(m_Prompt.m_arrQuestions[0].message, text);
        EXPECT_NE(m_Prompt.m_arrQuestions[0].details.find(L"0x2002"), std::wstring::npos) << "the port's error code";
    }
}

// A port that goes during a read (its adapter pulled, here its
// pseudo-terminal closed) is named as the next read names it, whichever
// step it cut short, not as a step the device failed.
TEST_P(ReadWorkerTest, PortThatGoesDuringAReadIsNamedAsTheNextReadNamesIt)
{
    if (!Serial())
        GTEST_SKIP() << "a serial port only";
    GetLanguageSupport().SetText(L"STATE_PORT_NOT_OPENED", L"Port %s not opened: %s");
    SlowDown();
    Start<CReadWorker>();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (m_SerialSim.Telegrams().size() < 4 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GE(m_SerialSim.Telegrams().size(), 4u) << "the read got under way";
    m_SerialSim.Stop();
    ASSERT_TRUE(WaitFor(Messages().IdentifyDone));
    EXPECT_EQ(m_Handler.Of(Messages().IdentifyDone)[0].wParam, CWorkerJob::kResultFailed);
    const std::wstring during = m_Data.Description.str();
    EXPECT_EQ(during.rfind(L"Port " + Location() + L" not opened: ", 0), 0u) << during;
    EXPECT_FALSE(m_pConnection->IsOpen());
    Forget();
    EXPECT_EQ(Run<CReadWorker>(Messages().IdentifyDone), CWorkerJob::kResultFailed);
    EXPECT_EQ(m_Data.Description.str(), during);
}

TEST_P(ReadWorkerTest, UnsupportedDeviceIsNamedInTheText)
{
    Change([](DevSim::tDeviceData& d) {
        d.identItems[0].second = "612-002";
        d.networkId = "IMEI=1234";
    });
    EXPECT_EQ(Run<CReadWorker>(Messages().IdentifyDone), CWorkerJob::kResultFailed);
    EXPECT_NE(m_Data.Description.Find(L"0612-0002"), -1) << m_Data.Description.str();
    EXPECT_TRUE(m_Data.NetworkID.IsEmpty());
}

TEST_P(ReadWorkerTest, ControllerLosesTheTerminalBusWord)
{
    Change([](DevSim::tDeviceData& d) { d.identItems[0].second = kControllerArticle; });
    EXPECT_EQ(Run<CReadWorker>(Messages().IdentifyDone), CWorkerJob::kResultSucceeded) << m_Data.Description.str();
    EXPECT_FALSE(m_Data.HasTerminalBusExtension);
    EXPECT_EQ(m_Data.StatusWords.size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Transports, ReadWorkerTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Serial" : "Tcp"; });

// Answers the connection check, then refuses to open for the read.
class COpensOnce : public ZELL::CTCPIPConnection {
public:
    int m_nOpensLeft = 1;
    void OpenMedium() override
    {
        if (m_nOpensLeft-- <= 0)
            throw ZELL::CConnectionException(L"refused", 0x30002751);
        ZELL::CTCPIPConnection::OpenMedium();
    }
};

class ReadWorkerOpenTest : public WorkerRig {};

TEST_P(ReadWorkerOpenTest, FailedOpenAfterTheCheckStoresTheCheckText)
{
    auto flaky = std::make_unique<COpensOnce>();
    ASSERT_TRUE(flaky->SetSettingsXML(m_pConnection->GetSettingsXML()));
    m_pService = std::make_unique<CTCPIPService>(flaky.get());
    m_pConnection = std::move(flaky);
    EXPECT_EQ(Run<CReadWorker>(Messages().IdentifyDone), CWorkerJob::kResultFailed);
    EXPECT_EQ(m_Data.Description.str(), UnreachableText());
    EXPECT_TRUE(m_Data.ArticleNo.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Tcp, ReadWorkerOpenTest, ::testing::Values(false));

}

}  // namespace Corvane
