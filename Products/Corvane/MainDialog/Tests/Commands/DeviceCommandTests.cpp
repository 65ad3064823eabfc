// The device commands of the main dialog against the simulated device:
// read, restart, reset file system and factory defaults with their
// questions, a faulty device, and closing while a worker runs.
#include "Products/Corvane/MainDialog/Tests/Commands/CommandsRig.h"

#include "Common/Tessel/BalloonMessage.h"
#include "Common/Tessel/TesselExports.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace Corvane {

using namespace CommandsTest;
using namespace CorvaneIds;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using DeviceCommandTest = CommandsTestBase;

TEST_F(DeviceCommandTest, ReadShowsTheDeviceAndItsChecks)
{
    auto dialog = MakeDialog();
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
            ASSERT_TRUE(ClickAndWait(driver, kReadButton));
            EXPECT_EQ(driver.Text(kStatusLine), L"Read done");
            EXPECT_EQ(driver.Text(kTitleLine1), L"612-001");
            EXPECT_EQ(driver.Text(kTitleLine2), L"Line coupler");
            EXPECT_TRUE(driver.IsEnabled(kSaveButton));
            EXPECT_FALSE(driver.IsEnabled(kWriteButton));
            EXPECT_TRUE(driver.IsEnabled(kRestartButton));
            EXPECT_TRUE(driver.IsEnabled(kResetFileSystemButton)) << "the capability file gives FILESYS";
            EXPECT_EQ(dialog->ConnectionState(), kStateIdle);
        });
    EXPECT_THAT(Log(*dialog), HasSubstr(L"    Checking 612-001\r\n    Order 612-001 known\r\n"));
    EXPECT_THAT(Log(*dialog), HasSubstr(L"    Firmware 02.07.11 fits\r\nRead done"));
    EXPECT_EQ(dialog->Data().NetworkID, L"025AE10A0B0C");
    // The identification page shows the device with both its ports.
    const std::wstring rows = Rows(*dialog);
    EXPECT_THAT(rows, HasSubstr(L"=Line coupler\n"));
    EXPECT_THAT(rows, HasSubstr(L"=02.07.11\n"));
    EXPECT_THAT(rows, HasSubstr(L"=SN000001\n"));
    EXPECT_THAT(rows, HasSubstr(L"=192.168.1.10"));
    EXPECT_THAT(rows, HasSubstr(L"=10.0.0.20"));
}

// Enter presses the focused button as Space does, here Read.
TEST_F(DeviceCommandTest, EnterOnAFocusedButtonPressesIt)
{
    auto dialog = MakeDialog();
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
        ::SetFocus(driver.Control(kReadButton));
        MainDialogTest::PressInDialog(driver, VK_RETURN);
        ASSERT_TRUE(WaitForWorker(driver));
        EXPECT_EQ(driver.Text(kStatusLine), L"Read done");
    });
}

// The focus starts on Read, and the read at the start leaves it there: Enter
// reads, and Enter, Enter from the start never reaches the device's restart.
TEST_F(DeviceCommandTest, TheFocusStartsOnReadAndEnterEnterReadsAgain)
{
    g_StartupOptions.ConnectionSettings = L"127.0.0.1";
    auto dialog = MakeDialog();
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
        driver.PumpUntilIdle();
        ASSERT_TRUE(WaitForWorker(driver));
        ASSERT_EQ(driver.Text(kStatusLine), L"Read done");
        EXPECT_EQ(driver.FocusId(), kReadButton);
        for (int press = 0; press < 2; ++press) {
            MainDialogTest::PressInDialog(driver, VK_RETURN);
            ASSERT_TRUE(WaitForWorker(driver));
        }
        EXPECT_EQ(driver.FocusId(), kReadButton);
    });
    EXPECT_EQ(m_Sim.Model().Get().restartCount, 0u);
    EXPECT_TRUE(m_arrBoxTexts.empty()) << ::testing::PrintToString(m_arrBoxTexts);
    const std::wstring log = Log(*dialog);
    std::size_t reads = 0;
    for (std::size_t at = log.find(L"Read done"); at != std::wstring::npos; at = log.find(L"Read done", at + 1))
        ++reads;
    EXPECT_EQ(reads, 3u) << "the start's read and one for each Enter";
}

TEST_F(DeviceCommandTest, CommandLineConnectionReadsAtTheFirstShow)
{
    // The parameter file does not exist yet: the first read fills it.
    const std::filesystem::path file = m_Files.Path() / "new.wes";
    g_StartupOptions.ConnectionSettings = L"127.0.0.1";
    g_StartupOptions.ParamFile = CString(file.wstring());
    g_StartupOptions.ArticleNumber = L"0612-0001";
    auto dialog = MakeDialog();
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
        driver.PumpUntilIdle();
        ASSERT_TRUE(WaitForWorker(driver));
        EXPECT_EQ(driver.Text(kTitleLine1), L"612-001");
        EXPECT_EQ(driver.Text(kStatusLine), L"Saved");
    });
    EXPECT_THAT(Log(*dialog), HasSubstr(L"Read done"));
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(DeviceCommandTest, ParameterFileOnTheCommandLineIsHeldAgainstTheDevice)
{
    const CString path = CString((m_Files.Path() / "device.wes").wstring());
    {
        auto first = MakeDialog();
        Run(*first, [&](UiTest::CDialogDriver& driver) {
            ASSERT_TRUE(ClickAndWait(driver, kReadButton));
            ASSERT_TRUE(first->SaveSettingsFile(path));
        });
    }
    g_StartupOptions.ConnectionSettings = L"127.0.0.1";
    g_StartupOptions.ParamFile = path;
    auto dialog = MakeDialog();
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
        driver.PumpUntilIdle();
        EXPECT_FALSE(GetWorkerBusyFlag().IsSet()) << "the file is opened, nothing read";
        EXPECT_EQ(dialog->ConnectionState(), kStateOffline);
        EXPECT_EQ(driver.Text(kTitleLine1), L"612-001");
        EXPECT_TRUE(driver.IsEnabled(kWriteButton)) << "the file fits the connected device";
    });
}

TEST_F(DeviceCommandTest, ParameterFileOfAnotherDeviceTypeCannotBeWritten)
{
    const CString path = CString((m_Files.Path() / "device.wes").wstring());
    {
        auto first = MakeDialog();
        Run(*first, [&](UiTest::CDialogDriver& driver) {
            ASSERT_TRUE(ClickAndWait(driver, kReadButton));
            ASSERT_TRUE(first->SaveSettingsFile(path));
        });
    }
    m_Sim.Model().Update([](DevSim::tDeviceData& d) {
        d.orderNumber = "612-002";
        d.identItems[0] = {"ORDER", "612-002"};
    });
    g_StartupOptions.ConnectionSettings = L"127.0.0.1";
    g_StartupOptions.ParamFile = path;
    auto dialog = MakeDialog();
    Run(
        *dialog,
        [&](UiTest::CDialogDriver& driver) {
            driver.PumpUntilIdle();
            EXPECT_FALSE(driver.IsEnabled(kWriteButton));
        },
        {Answer(IDOK)});
    EXPECT_EQ(m_arrBoxTexts.size(), 1u);
}

TEST_F(DeviceCommandTest, UnknownDeviceTypeFailsTheOrderCheckAndKeepsOnlyTheFirstPage)
{
    m_pApp->DeviceIni().SetIniPath(CString(m_Files.Write("other.ini", "[0612-0001]\nFBC=32\nORBIS=32\n").wstring()));
    auto dialog = MakeDialog();
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
            ASSERT_TRUE(ClickAndWait(driver, kReadButton));
            EXPECT_EQ(dialog->ConnectionState(), kStateFailed);
            EXPECT_FALSE(driver.IsEnabled(kSaveButton));
            EXPECT_FALSE(driver.IsEnabled(kRestartButton));
            EXPECT_EQ(dialog->ActivePageName(), L"COMMON");
        });
    EXPECT_THAT(Log(*dialog), HasSubstr(L"Order 612-001 unknown"));
    EXPECT_THAT(Log(*dialog), Not(HasSubstr(L"Checking firmware")));
}

// Every kind of misbehaviour from the device's first frame on ends in the
// failed read, never in a hang.
TEST_F(DeviceCommandTest, MisbehavingDeviceEndsInTheFailedRead)
{
    const std::pair<DevSim::ENFault, uint32_t> faults[] = {
        {DevSim::ENFault::Close, 0},            {DevSim::ENFault::Busy, 0},
        {DevSim::ENFault::Delay, 2500},         {DevSim::ENFault::ErrorStatus, 0},
        {DevSim::ENFault::WrongServiceEcho, 0}, {DevSim::ENFault::WrongTransaction, 0},
        {DevSim::ENFault::ShortFrame, 0},       {DevSim::ENFault::Reset, 0},
    };
    for (const auto& [kind, delayMs] : faults) {
        SCOPED_TRACE(static_cast<int>(kind));
        m_Sim.Faults().Clear();
        DevSim::tFaultRule rule = Always(kind);
        rule.delayMs = delayMs;
        rule.status = 3;
        m_Sim.Faults().Add(rule);
        auto dialog = MakeDialog();
        ExpectFailedRead(*dialog);
    }
}

TEST_F(DeviceCommandTest, RestartAsksAndTheTickedAnswerStandsNextTime)
{
    auto dialog = MakeDialog();
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
                      ASSERT_TRUE(ClickAndWait(driver, kReadButton));
                      ASSERT_TRUE(ClickAndWait(driver, kRestartButton));
                      EXPECT_EQ(driver.Text(kStatusLine), L"Restart done");
                      // Asked no more: the kept answer starts the restart at once.
                      ASSERT_TRUE(ClickAndWait(driver, kRestartButton));
                      EXPECT_EQ(driver.Text(kStatusLine), L"Restart done");
                  },
                  {Answer(CAskStored::kContinueAnswer, true)});
    EXPECT_EQ(m_arrBoxTexts.size(), 1u);
    EXPECT_EQ(Profile().GetInt(L"Messages", L"SoftwareReset", 0), CAskStored::kDontAskAgain | 11u);
}

TEST_F(DeviceCommandTest, RestartAbortedStartsNothing)
{
    auto dialog = MakeDialog();
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
                      ASSERT_TRUE(ClickAndWait(driver, kReadButton));
                      ASSERT_TRUE(ClickAndWait(driver, kRestartButton));
                      EXPECT_EQ(driver.Text(kStatusLine), L"Read done");
                  },
                  {Answer(IDABORT)});
    EXPECT_EQ(Profile().GetInt(L"Messages", L"SoftwareReset", 0), 0u);
}

TEST_F(DeviceCommandTest, ResetFileSystemThenTheOfferedRestart)
{
    auto dialog = MakeDialog();
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
                      ASSERT_TRUE(ClickAndWait(driver, kReadButton));
                      // The wait takes in the restart that the second box started.
                      ASSERT_TRUE(ClickAndWait(driver, kResetFileSystemButton));
                      EXPECT_EQ(driver.Text(kStatusLine), L"Restart done");
                  },
                  {Answer(CAskStored::kContinueAnswer), Answer(IDYES, true)});
    EXPECT_THAT(Log(*dialog), HasSubstr(L"File system reset"));
    EXPECT_EQ(Profile().GetInt(L"Messages", L"SoftwareResetAfterResetFileSystem", 0), CAskStored::kDontAskAgain | 6u);
    EXPECT_EQ(Profile().GetInt(L"Messages", L"ResetFileSystem", 0), 11u);
}

// A question whose Yes restarts the device, resets it or wipes its file
// system has its safe answer as the default button, and Escape gives that
// answer too: Enter or Escape alone sends the device nothing. A key that
// did not end the box would meet the go-on button that the user presses next.
TEST_F(DeviceCommandTest, EnterOrEscapeAloneAtAQuestionThatChangesTheDeviceSendsNothing)
{
    const struct {
        const char* name;
        int button;
        int safeAnswer;
        int goOnAnswer;
        unsigned DevSim::tDeviceData::*done;
        // The restart offered once the file system was reset.
        bool afterFileSystemReset;
    } questions[] = {
        {"restart", kRestartButton, IDABORT, IDCONTINUE, &DevSim::tDeviceData::restartCount, false},
        {"factory settings", kFactoryDefaultsButton, IDNO, IDYES, &DevSim::tDeviceData::factoryResetCount, false},
        {"reset file system", kResetFileSystemButton, IDABORT, IDCONTINUE, &DevSim::tDeviceData::formatCount, false},
        {"restart after the reset", kResetFileSystemButton, IDNO, IDYES, &DevSim::tDeviceData::restartCount, true},
    };
    for (const auto& question : questions) {
        for (const UINT key : {VK_RETURN, VK_ESCAPE}) {
            SCOPED_TRACE(std::string(question.name) + (key == VK_RETURN ? " with Enter" : " with Escape"));
            int defaultButton = 0;
            const Step pressKey = [&](UiTest::CDialogDriver& box) {
                defaultButton = box.FocusId();
                box.Press(key);
                box.PumpUntilIdle();
                ::PostMessageW(box.Dialog(), WM_COMMAND, MAKEWPARAM(question.goOnAnswer, BN_CLICKED), 0);
            };
            std::vector<Step> answers;
            if (question.afterFileSystemReset)
                answers.push_back(Answer(CAskStored::kContinueAnswer));
            answers.push_back(pressKey);
            std::size_t framesBefore = 0;
            unsigned doneBefore = 0;
            auto dialog = MakeDialog();
            Run(*dialog, [&](UiTest::CDialogDriver& driver) {
                ASSERT_TRUE(ClickAndWait(driver, kReadButton));
                framesBefore = m_Sim.Log().Size();
                doneBefore = m_Sim.Model().Get().*question.done;
                ASSERT_TRUE(ClickAndWait(driver, question.button));
                ASSERT_TRUE(WaitForWorker(driver));
            }, answers);
            EXPECT_EQ(defaultButton, question.safeAnswer);
            EXPECT_EQ(m_Sim.Model().Get().*question.done, doneBefore);
            if (!question.afterFileSystemReset) {
                EXPECT_EQ(m_Sim.Log().Size(), framesBefore) << "nothing reached the device";
            }
        }
    }
}

// Every command whose end fills the pages from the device asks over edits
// not yet written, from every place that starts it, before its own
// question: No (the default, and Escape's answer) sends nothing and keeps
// the edits; Yes goes on to the command's own questions and lets them go.
TEST_F(DeviceCommandTest, EveryCommandThatFillsThePagesFromTheDeviceAsksBeforeItDropsEdits)
{
    SetTexts({{L"MSG_READ_WITH_CHANGED_DATA", L"Edits lost by the read?"},
              {L"MSG_RESTART_WITH_CHANGED_DATA", L"Edits lost by the restart?"},
              {L"MSG_FACTORY_DEFAULTS_WITH_CHANGED_DATA", L"Edits lost by the factory settings?"},
              {L"MSG_RESET_FILESYSTEM_WITH_CHANGED_DATA", L"Edits lost by the file system's reset?"}});
    using Give = std::function<void(UiTest::CDialogDriver&)>;
    const auto click = [](int id) -> Give { return [id](UiTest::CDialogDriver& driver) { driver.Click(id); }; };
    // What a page sends: the identification page's refresh, the address switch's Apply.
    const auto request = [](UINT CWorkerMessages::*message) -> Give {
        return [message](UiTest::CDialogDriver& driver) {
            ::SendMessageW(driver.Dialog(), CWorkerMessages::Get().*message, 0, 0);
        };
    };
    const struct {
        const char* name;
        Give give;
        const wchar_t* question;
        // Null where the device counts nothing of the command.
        unsigned DevSim::tDeviceData::*done;
        std::vector<Step> goOn;
    } commands[] = {
        {"F5, as the Read button", [](UiTest::CDialogDriver& driver) { MainDialogTest::PressInDialog(driver, VK_F5); },
         L"Edits lost by the read?", nullptr, {}},
        {"a page's read", request(&CWorkerMessages::ReadSettings), L"Edits lost by the read?", nullptr, {}},
        {"restart", click(kRestartButton), L"Edits lost by the restart?", &DevSim::tDeviceData::restartCount,
         {Answer(CAskStored::kContinueAnswer)}},
        {"a page's restart", request(&CWorkerMessages::SoftwareReset), L"Edits lost by the restart?",
         &DevSim::tDeviceData::restartCount, {}},
        {"factory settings", click(kFactoryDefaultsButton), L"Edits lost by the factory settings?",
         &DevSim::tDeviceData::factoryResetCount, {Answer(IDYES), Answer(IDOK)}},
        {"reset file system, its restart declined", click(kResetFileSystemButton),
         L"Edits lost by the file system's reset?", &DevSim::tDeviceData::formatCount,
         {Answer(CAskStored::kContinueAnswer), Answer(IDNO)}},
        {"reset file system and its restart", click(kResetFileSystemButton), L"Edits lost by the file system's reset?",
         &DevSim::tDeviceData::restartCount, {Answer(CAskStored::kContinueAnswer), Answer(IDYES)}},
    };
    for (const auto& command : commands) {
        for (const bool agree : {false, true}) {
            SCOPED_TRACE(std::string(command.name) + (agree ? ", Yes" : ", Escape"));
            int defaultButton = 0;
            std::vector<Step> answers{[&](UiTest::CDialogDriver& box) {
                defaultButton = box.FocusId();
                if (agree) {
                    box.Click(IDYES);
                    return;
                }
                box.Press(VK_ESCAPE);
                box.PumpUntilIdle();
                // A box that Escape left open would take this Yes.
                ::PostMessageW(box.Dialog(), WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
            }};
            if (agree)
                answers.insert(answers.end(), command.goOn.begin(), command.goOn.end());
            std::size_t framesBefore = 0;
            std::size_t framesAfter = 0;
            unsigned doneBefore = 0;
            bool writeAfter = false;
            auto dialog = MakeDialog();
            Run(*dialog, [&](UiTest::CDialogDriver& driver) {
                ASSERT_TRUE(ClickAndWait(driver, kReadButton));
                ::SendMessageW(driver.Dialog(), CWorkerMessages::Get().FbcSettingsChanged, 1, 0);
                framesBefore = m_Sim.Log().Size();
                doneBefore = command.done != nullptr ? m_Sim.Model().Get().*command.done : 0u;
                command.give(driver);
                driver.PumpUntilIdle();
                ASSERT_TRUE(WaitForWorker(driver));
                framesAfter = m_Sim.Log().Size();
                writeAfter = driver.IsEnabled(kWriteButton);
            }, answers);
            ASSERT_FALSE(m_arrBoxTexts.empty());
            EXPECT_EQ(m_arrBoxTexts[0], command.question);
            EXPECT_EQ(defaultButton, IDNO);
            if (command.done != nullptr) {
                EXPECT_EQ(m_Sim.Model().Get().*command.done - doneBefore, agree ? 1u : 0u);
            }
            EXPECT_EQ(framesAfter > framesBefore, agree) << "the device is reached only after Yes";
            EXPECT_EQ(writeAfter, !agree) << "the edits wait to be written until they are let go";
        }
    }
}

// A device that took the restart but boots longer than the restart's wait
// was restarted, not lost: the dialog says so, keeps the last read, and a
// read once the device is up finds it.
TEST_F(DeviceCommandTest, ARestartedDeviceThatBootsLongerThanTheWaitIsNamedAndReadWhenUp)
{
    SetTexts({{L"MSG_RESTART_DONE_DEVICE_NOT_REACHED", L"Restarted; no answer at %s yet"}});
    auto dialog = MakeDialog();
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
        ASSERT_TRUE(ClickAndWait(driver, kReadButton));
        m_Sim.Model().Update([](DevSim::tDeviceData& d) { d.bootMs = 600000; });
        ASSERT_TRUE(ClickAndWait(driver, kRestartButton));
        ASSERT_TRUE(m_Sim.Model().Get().IsBooting()) << "the device was still booting at the end";
        EXPECT_EQ(driver.Text(kStatusLine), L"Restarted; no answer at 127.0.0.1 yet");
        EXPECT_EQ(dialog->ConnectionState(), kStateFailed);
        EXPECT_EQ(driver.Text(kTitleLine1), L"612-001") << "the last read stays";
        EXPECT_THAT(Rows(*dialog), HasSubstr(L"=Line coupler\n"));
        EXPECT_TRUE(driver.IsEnabled(kReadButton));
        m_Sim.Model().Update([](DevSim::tDeviceData& d) { d.bootsUntil = {}; });
        ASSERT_TRUE(ClickAndWait(driver, kReadButton));
        EXPECT_EQ(driver.Text(kStatusLine), L"Read done");
    }, {Answer(CAskStored::kContinueAnswer), Answer(IDOK)});
    EXPECT_THAT(Log(*dialog), HasSubstr(L"Restart done"));
    EXPECT_THAT(Log(*dialog), Not(HasSubstr(L"Restart failed")));
    ASSERT_EQ(m_arrBoxTexts.size(), 2u);
    EXPECT_EQ(m_arrBoxTexts[1], L"Restarted; no answer at 127.0.0.1 yet");
}

// While a worker runs the pages take no edits, which its end would drop:
// nothing typed reaches a field, no change lights Write, no key turns the
// page. At its end each control is as it was before.
TEST_F(DeviceCommandTest, WhileAWorkerRunsThePagesTakeNoEdits)
{
    constexpr int kField = 3001;
    auto dialog = MakeDialog();
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
        ASSERT_TRUE(ClickAndWait(driver, kReadButton));
        AfxGetThread()->m_pMainWnd = dialog.get();
        MainDialogTest::PressInDialog(driver, VK_TAB, UiTest::kControl);
        ASSERT_EQ(dialog->ActivePageName(), L"STATUS");
        for (const bool enabledBefore : {true, false}) {
            SCOPED_TRACE(enabledBefore ? "field enabled before" : "field disabled before");
            ::EnableWindow(driver.Control(kField), enabledBefore ? TRUE : FALSE);
            SlowDown(m_Sim.Faults());
            ASSERT_TRUE(driver.Click(kReadButton));
            driver.PumpUntil([] { return false; }, 100);
            ASSERT_TRUE(GetWorkerBusyFlag().IsSet()) << "the read still runs";
            EXPECT_FALSE(driver.IsEnabled(kField));
            driver.TypeInto(kField, L"8181");
            MainDialogTest::PressInDialog(driver, VK_TAB, UiTest::kControl);
            ::SendMessageW(driver.Dialog(), CWorkerMessages::Get().FbcSettingsChanged, 1, 0);
            driver.PumpUntilIdle();
            EXPECT_EQ(driver.Text(kField), L"");
            EXPECT_EQ(dialog->ActivePageName(), L"STATUS");
            EXPECT_FALSE(driver.IsEnabled(kWriteButton));
            EXPECT_FALSE(driver.IsEnabled(kSaveButton));
            m_Sim.Faults().Clear();
            ASSERT_TRUE(WaitForWorker(driver));
            EXPECT_EQ(driver.Text(kStatusLine), L"Read done");
            EXPECT_EQ(driver.IsEnabled(kField), enabledBefore);
            EXPECT_FALSE(driver.IsEnabled(kWriteButton));
        }
        AfxGetThread()->m_pMainWnd = nullptr;
    });
}

TEST_F(DeviceCommandTest, FactoryDefaultsOnlyAfterYes)
{
    auto dialog = MakeDialog();
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
                      ASSERT_TRUE(ClickAndWait(driver, kReadButton));
                      ASSERT_TRUE(ClickAndWait(driver, kFactoryDefaultsButton));
                      EXPECT_EQ(driver.Text(kStatusLine), L"Read done") << "No starts nothing";
                      ASSERT_TRUE(ClickAndWait(driver, kFactoryDefaultsButton));
                      EXPECT_THAT(driver.Text(kStatusLine), Not(HasSubstr(L"failed")));
                  },
                  {Answer(IDNO), Answer(IDYES), Answer(IDOK)});
    EXPECT_THAT(Log(*dialog), HasSubstr(L"Defaults"));
}

// After the factory settings the device restarts on its own and is not read
// again: no page keeps settings, or edits, that are no longer the device's.
TEST_F(DeviceCommandTest, FactorySettingsLeaveNoPageWithTheFormerSettings)
{
    auto dialog = MakeDialog();
    std::vector<std::wstring> shown;
    Run(
        *dialog,
        [&](UiTest::CDialogDriver& driver) {
            ASSERT_TRUE(ClickAndWait(driver, kReadButton));
            ::SendMessageW(driver.Dialog(), CWorkerMessages::Get().FbcSettingsChanged, 1, 0);
            ASSERT_TRUE(driver.IsEnabled(kWriteButton)) << "an edit waits to be written";
            // Yes lets the edit go, Yes resets the device.
            ASSERT_TRUE(ClickAndWait(driver, kFactoryDefaultsButton));
            for (const auto& entry : dialog->PageEntries())
                if (entry.page != nullptr && entry.page->IsInSheet())
                    shown.push_back(entry.name);
            EXPECT_EQ(driver.Text(kStatusLine), L"Defaults started");
            EXPECT_FALSE(driver.IsEnabled(kWriteButton));
            EXPECT_FALSE(driver.IsEnabled(kSaveButton));
            EXPECT_FALSE(driver.IsEnabled(kRestartButton)) << "the device is to be read first";
            EXPECT_TRUE(driver.IsEnabled(kReadButton));
            EXPECT_EQ(driver.Text(kTitleLine1), L"612-001") << "the device is still the one";
        },
        {Answer(IDYES), Answer(IDYES), Answer(IDOK)});
    EXPECT_EQ(shown, std::vector<std::wstring>{L"COMMON"});
}

// A failed read shows that no device is connected, and a language switch
// afterwards brings nothing of the device read before back: the failure
// stays, in the new language.
TEST_F(DeviceCommandTest, AfterAFailedReadNoDeviceShowsInEitherLanguage)
{
    const auto both = [](const char* key, const char* de, const char* en) {
        return std::string("<text key=\"") + key + "\"><locale code=\"de\">" + de + "</locale><locale code=\"en\">" +
               en + "</locale></text>\n";
    };
    m_Folder.Write("Corvane.GUI.XML", AppTest::GuiXml(both("STATE_IDENTIFY_FAILED", "Lesen gescheitert", "Read failed") +
                                                      both("TXT_NO_DEVICE_CONNECTED", "Kein Gerät", "No device") +
                                                      both("STATE_READY", "Bereit", "Ready")));
    GetLanguageSupport().SetText(L"TXT_NO_DEVICE_CONNECTED", L"No device");
    auto dialog = MakeDialog();
    std::vector<std::wstring> titles, status;
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
        ASSERT_TRUE(ClickAndWait(driver, kReadButton));
        ASSERT_THAT(Rows(*dialog), HasSubstr(L"=Line coupler\n"));
        m_Sim.Faults().Add(Always(DevSim::ENFault::Close));
        ASSERT_TRUE(ClickAndWait(driver, kReadButton));
        for (LPCWSTR language : {L"", L"de", L"en"}) {
            if (*language != 0)
                dialog->SwitchLanguage(language);
            driver.PumpUntilIdle();
            EXPECT_EQ(Rows(*dialog), L"") << "nothing of the device read before";
            titles.push_back(driver.Text(kTitleLine1) + L"|" + driver.Text(kTitleLine2));
            status.push_back(driver.Text(kStatusLine));
            CString window;
            dialog->GetWindowText(window);
            EXPECT_EQ(window.str(), std::wstring(AfxGetAppName())) << "the window's title names no device";
        }
    });
    const std::wstring app = AfxGetAppName();
    EXPECT_EQ(titles, (std::vector<std::wstring>{app + L"|No device", app + L"|Kein Gerät", app + L"|No device"}));
    EXPECT_EQ(status, (std::vector<std::wstring>{L"Read failed", L"Lesen gescheitert", L"Read failed"}));
}

TEST_F(DeviceCommandTest, ConnectionSettingsAreRefusedWhileAWorkerRuns)
{
    auto dialog = MakeDialog();
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
                      ASSERT_TRUE(GetWorkerBusyFlag().TryAcquire());
                      ::SendMessageW(driver.Dialog(), WM_COMMAND, MAKEWPARAM(kMenuCommunication, 0), 0);
                      GetWorkerBusyFlag().Release();
                  },
                  {Answer(IDOK)});
    ASSERT_EQ(m_arrBoxTexts.size(), 1u);
    EXPECT_EQ(m_arrBoxTexts[0], L"A command runs.\nThe connection cannot change now.");
}

// F8 pressed while a refused value's balloon shows reaches its command at
// once (here the refusal while a worker runs), and the balloon goes.
TEST_F(DeviceCommandTest, F8WhileABalloonShowsReachesTheConnectionSettings)
{
    auto dialog = MakeDialog();
    const auto balloonUp = [] { return ::FindWindowW(Tessel::kBalloonHostClass, nullptr) != nullptr; };
    bool upBefore = false;
    bool upAfter = true;
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
                      ZELLBalloonMsg(L"Invalid value", L"Out of range", driver.Control(kStatusLine), driver.Dialog(),
                                     AfxGetInstanceHandle(), 0, FALSE, 0, nullptr, TRUE);
                      driver.PumpUntilIdle();
                      upBefore = balloonUp();
                      ASSERT_TRUE(GetWorkerBusyFlag().TryAcquire());
                      MainDialogTest::PressInDialog(driver, VK_F8);
                      GetWorkerBusyFlag().Release();
                      upAfter = balloonUp();
                  },
                  {Answer(IDOK)});
    EXPECT_TRUE(upBefore);
    EXPECT_FALSE(upAfter);
    ASSERT_EQ(m_arrBoxTexts.size(), 1u) << "the first F8 reached its command";
    EXPECT_EQ(m_arrBoxTexts[0], L"A command runs.\nThe connection cannot change now.");
}

TEST_F(DeviceCommandTest, WhileAWorkerReplacesTheTablesNoPageHoldsTheOldOnes)
{
    auto dialog = MakeDialog();
    std::vector<std::wstring> holding;
    std::size_t attachedAfter = 0;
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
        ASSERT_TRUE(ClickAndWait(driver, kReadButton));
        SlowDown(m_Sim.Faults());
        ASSERT_TRUE(dialog->StartReadThread());
        ASSERT_TRUE(GetWorkerBusyFlag().IsSet()) << "the read still runs";
        for (const auto& entry : dialog->PageEntries())
            if (entry.page != nullptr && entry.page->HasDeviceBlock())
                holding.push_back(entry.name);
        m_Sim.Faults().Clear();
        ASSERT_TRUE(WaitForWorker(driver));
        for (const auto& entry : dialog->PageEntries())
            attachedAfter += entry.page != nullptr && entry.page->IsInSheet() && entry.page->HasDeviceBlock();
    });
    EXPECT_TRUE(holding.empty()) << holding.front();
    EXPECT_GT(attachedAfter, 0u) << "the read's end attaches the pages again";
}

TEST_F(DeviceCommandTest, ASecondCloseWhileTheQuestionIsOpenAsksNothingMore)
{
    auto dialog = MakeDialog();
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
            SlowDown(m_Sim.Faults());
            ASSERT_TRUE(driver.Click(kReadButton));
            driver.PumpUntil([] { return false; }, 100);
            ASSERT_TRUE(GetWorkerBusyFlag().IsSet()) << "the read still runs";
            ::SendMessageW(driver.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
            m_Sim.Faults().Clear();
            ASSERT_TRUE(WaitForWorker(driver));
            EXPECT_TRUE(::IsWindow(driver.Dialog())) << "No keeps the dialog";
        },
        {[&](UiTest::CDialogDriver& box) {
            // The window manager asks once more while the question is open.
            ::PostMessageW(dialog->GetSafeHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
            box.PumpUntilIdle();
            box.Click(IDNO);
        }});
    EXPECT_EQ(m_arrBoxTexts.size(), 1u) << ::testing::PrintToString(m_arrBoxTexts);
}

// Closing the window while a command runs asks first. Quitting would stop
// the command where it is, a write or a reset halfway: No is the default
// and Escape's answer, so Enter or Escape alone keeps the program, and the
// command runs to its end. A key that did not end the question would meet
// the Yes posted after it.
TEST_F(DeviceCommandTest, EnterOrEscapeAtTheQuitQuestionLetsTheCommandEnd)
{
    const struct {
        const char* name;
        int button;
        std::vector<Step> toStart;
        UINT key;
        const wchar_t* done;
        std::vector<Step> afterwards;
    } rows[] = {
        {"read", kReadButton, {}, VK_ESCAPE, L"Read done", {}},
        {"write", kWriteButton, {}, VK_RETURN, L"Write done", {}},
        {"restart", kRestartButton, {Answer(CAskStored::kContinueAnswer)}, VK_ESCAPE, L"Restart done", {}},
        {"factory settings", kFactoryDefaultsButton, {Answer(IDYES)}, VK_RETURN, L"Defaults started",
         {Answer(IDOK)}},
        {"reset file system", kResetFileSystemButton, {Answer(CAskStored::kContinueAnswer)}, VK_RETURN,
         L"File system reset", {Answer(IDNO)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name) + (row.key == VK_RETURN ? " with Enter" : " with Escape"));
        int defaultButton = 0;
        std::vector<Step> answers = row.toStart;
        answers.push_back([&](UiTest::CDialogDriver& box) {
            defaultButton = box.FocusId();
            box.Press(row.key);
            box.PumpUntilIdle();
            ::PostMessageW(box.Dialog(), WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
        });
        answers.insert(answers.end(), row.afterwards.begin(), row.afterwards.end());
        m_Sim.Faults().Clear();
        bool openAfter = false;
        auto dialog = MakeDialog();
        Run(*dialog, [&](UiTest::CDialogDriver& driver) {
            ASSERT_TRUE(ClickAndWait(driver, kReadButton));
            if (row.button == kWriteButton)
                ::SendMessageW(driver.Dialog(), CWorkerMessages::Get().FbcSettingsChanged, 1, 0);
            SlowDown(m_Sim.Faults());
            ASSERT_TRUE(driver.Click(row.button));
            ASSERT_TRUE(driver.PumpUntil([] { return GetWorkerBusyFlag().IsSet(); }, 10000));
            ::SendMessageW(driver.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
            openAfter = ::IsWindow(driver.Dialog()) && ::IsWindowVisible(driver.Dialog());
            m_Sim.Faults().Clear();
            ASSERT_TRUE(WaitForWorker(driver));
            EXPECT_EQ(driver.Text(kStatusLine), row.done);
        }, answers);
        EXPECT_EQ(defaultButton, IDNO);
        EXPECT_TRUE(openAfter) << "the program goes on";
        EXPECT_THAT(m_arrBoxTexts, ::testing::Contains(L"A command runs.\n\nQuit anyway?"));
    }
}

// Closing asked to write the edits first and waits for that write: a close
// that comes while the write runs asks too, rather than stop it halfway
// unasked. Enter keeps the write, which runs to its end.
TEST_F(DeviceCommandTest, ACloseDuringTheWriteThatClosingWaitsForAsksToo)
{
    SetTexts({{L"CLOSEMSG_CHANGED_SETTINGS_NOT_WRITTEN_TO_DEVICE", L"Write the edits first?"}});
    int defaultButton = 0;
    unsigned storesBefore = 0;
    const Step pressEnter = [&](UiTest::CDialogDriver& box) {
        defaultButton = box.FocusId();
        box.Press(VK_RETURN);
    };
    auto dialog = MakeDialog();
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
        ASSERT_TRUE(ClickAndWait(driver, kReadButton));
        ::SendMessageW(driver.Dialog(), CWorkerMessages::Get().FbcSettingsChanged, 1, 0);
        storesBefore = m_Sim.Model().Get().storeCount;
        SlowDown(m_Sim.Faults());
        ::SendMessageW(driver.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_TRUE(GetWorkerBusyFlag().IsSet()) << "the write the close waits for runs";
        ::SendMessageW(driver.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
        m_Sim.Faults().Clear();
        ASSERT_TRUE(WaitForWorker(driver));
    }, {Answer(IDYES), pressEnter});
    ASSERT_EQ(m_arrBoxTexts.size(), 2u);
    EXPECT_EQ(m_arrBoxTexts[1], L"A command runs.\n\nQuit anyway?");
    EXPECT_EQ(defaultButton, IDNO);
    EXPECT_EQ(m_Sim.Model().Get().storeCount, storesBefore + 1) << "the write ran to its end";
    EXPECT_THAT(Log(*dialog), HasSubstr(L"Write done"));
}

// Yes to quitting while a write waits for the device's restart ends the
// program within seconds, though the restart time-out is long: the wait
// ends with the stopped worker, and the window stays until then.
TEST_F(DeviceCommandTest, QuittingDuringTheRestartWaitEndsWithinSeconds)
{
    std::chrono::steady_clock::time_point asked;
    bool stoppedBeforeTheEnd = false;
    const Step yes = [&](UiTest::CDialogDriver& box) {
        asked = std::chrono::steady_clock::now();
        box.Click(IDYES);
    };
    auto dialog = MakeDialog();
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
        ASSERT_TRUE(ClickAndWait(driver, kReadButton));
        ASSERT_TRUE(dialog->Connection()->SetSettingsXML(L"<TCPIP RestartTimeoutSeconds='1000'/>"));
        ::SendMessageW(driver.Dialog(), CWorkerMessages::Get().FbcSettingsChanged, 1, 0);
        ASSERT_TRUE(driver.Click(kWriteButton));
        ASSERT_TRUE(driver.PumpUntil([this] { return m_Sim.Model().Get().restartCount == 1; }, 20000));
        driver.PumpUntil([] { return false; }, 300);
        ASSERT_TRUE(GetWorkerBusyFlag().IsSet()) << "the write waits for the restart";
        ::SendMessageW(driver.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
        stoppedBeforeTheEnd = !GetWorkerBusyFlag().IsSet();
    }, {yes});
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5));
    EXPECT_TRUE(stoppedBeforeTheEnd) << "the window goes only once the write has ended";
    EXPECT_THAT(m_arrBoxTexts, ::testing::ElementsAre(L"A command runs.\n\nQuit anyway?"));
}

// A request to end from outside (a signal) while the quit question is open
// ends the program without an answer: the question is cancelled, the
// command stopped.
TEST_F(DeviceCommandTest, AnEndRequestedOverTheQuitQuestionEndsWithoutAnAnswer)
{
    bool requested = false;
    bool boxGone = false;
    bool stopped = false;
    const Step endFromOutside = [&](UiTest::CDialogDriver& box) {
        requested = CCorvaneDlg::RequestEnd();
        boxGone = box.PumpUntil([&] { return !::IsWindowVisible(box.Dialog()); }, 5000);
    };
    auto dialog = MakeDialog();
    Run(*dialog, [&](UiTest::CDialogDriver& driver) {
        ASSERT_TRUE(ClickAndWait(driver, kReadButton));
        SlowDown(m_Sim.Faults());
        ASSERT_TRUE(driver.Click(kReadButton));
        ASSERT_TRUE(driver.PumpUntil([] { return GetWorkerBusyFlag().IsSet(); }, 10000));
        ::SendMessageW(driver.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
        stopped = !GetWorkerBusyFlag().IsSet();
        EXPECT_FALSE(::IsWindowVisible(driver.Dialog()));
    }, {endFromOutside});
    EXPECT_TRUE(requested);
    EXPECT_TRUE(boxGone);
    EXPECT_TRUE(stopped);
}

TEST_F(DeviceCommandTest, ClosingDuringAReadStopsTheWorkerFirst)
{
    auto dialog = MakeDialog();
    CloseDuringCommand(*dialog, m_Sim.Faults(), kReadButton);
}

}

}  // namespace Corvane
