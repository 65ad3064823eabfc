// The whole program over TCP/IP, as a user goes through it: read a coupler
// and a controller, visit every page, change a setting on each page that has
// one, write, restart the device, read it again in a new program run and
// find every change on the device and on the pages; then carry the settings
// in a file to a second device, and meet the device's refusals of the
// pages' immediate commands.
#include "Products/Corvane/Main/Tests/EndToEnd/EndToEndRig.h"

#include "Products/Corvane/MainDialog/MainDialogIds.h"
#include "Products/Corvane/MainDialog/Tests/PressInDialog.h"
#include "Products/Corvane/Pages/Views/NetworkParamPage.h"
#include "Products/Corvane/Pages/Views/Res/DevicePageIds.h"
#include "Products/Corvane/Pages/Views/Res/ServicePageIds.h"
#include "Products/Corvane/Workers/WorkerMessages.h"
#include "Tests/DeviceSimulator/ByteOrder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>

namespace Corvane {

using namespace CorvaneIds;
using namespace EndToEnd;

namespace {

// The setting each page's edit changes: a box the page keeps in the
// device's settings table.
const std::vector<tPageEdit> kEdits = {
    {L"MODBUS", ServicePageIds::kCloseSocketBox},   {L"MODBUSPARAM", ServicePageIds::kErrorCheckBox},
    {L"PROTOCOL", DevicePageIds::kFtpBox},          {L"TRAFFIC", ServicePageIds::kBandwidthBox},
    {L"SNTP", ServicePageIds::kSntpBox},            {L"ETHERNETIP", ServicePageIds::kRunIdleO2TBox},
    {L"ORBIS", DevicePageIds::kResetOutputsBox},    {L"STATUS", DevicePageIds::kConstantSpeedBox},
};

std::vector<uint16_t> SettingsTable(DevSim::CDeviceSimulator& device)
{
    return device.Model().Get().registers.at({0, 100}).words;
}

class CorvaneEndToEnd : public EndToEndTestBase {
protected:
    // Types `name` into the host name's cell on the network page and leaves
    // its editor open, as before Enter; the page's grid, null when the
    // editor did not open.
    static ZELL::Grid::CZellGrid* TypeHostNameWithoutEnter(CCorvaneDlg& dialog, UiTest::CDialogDriver& driver,
                                                           const wchar_t* name)
    {
        auto* page = dynamic_cast<CNetworkParamPage*>(dialog.Page(CNetworkParamPage::kPageKey));
        if (!VisitPage(dialog, driver, CNetworkParamPage::kPageKey) || page == nullptr)
            return nullptr;
        ZELL::Grid::CZellGrid& grid = page->Grid();
        grid.SetFocus();
        grid.SetFocusCell(CNetworkParamCodec::HostNameRow, CNetworkParamPage::kStaticColumn);
        grid.SendMessage(WM_KEYDOWN, VK_F2, 0);
        const HWND editor = ::GetDlgItem(grid.GetSafeHwnd(), ZELL::Grid::IDC_INPLACE_CONTROL);
        if (editor == nullptr)
            return nullptr;
        ::SetWindowTextW(editor, name);
        return &grid;
    }

    void StartDevice(DevSim::CDeviceSimulator& device, bool controller)
    {
        device.Model().Update(controller ? FillController : FillCoupler);
        ASSERT_TRUE(device.Start()) << device.LastError();
    }

    // Visits every page and clicks each edit's box where the page offers it
    // enabled; the boxes' states afterwards by page.
    static std::map<std::wstring, bool> EditEveryPage(CCorvaneDlg& dialog, UiTest::CDialogDriver& driver,
                                                      std::vector<std::wstring>& visited)
    {
        std::map<std::wstring, bool> edited;
        for (const std::wstring& name : ShownPages(dialog)) {
            if (!VisitPage(dialog, driver, name))
                continue;
            visited.push_back(name);
            const auto edit = std::find_if(kEdits.begin(), kEdits.end(), [&, page = name](const tPageEdit& e) { return e.page == page; });
            if (edit == kEdits.end())
                continue;
            UiTest::CDialogDriver page(dialog.Page(name)->GetSafeHwnd());
            if (!page.IsVisible(edit->box) || !page.IsEnabled(edit->box))
                continue;
            const bool before = page.IsChecked(edit->box);
            page.Click(edit->box);
            driver.PumpUntilIdle();
            EXPECT_NE(page.IsChecked(edit->box), before) << "the box of page " << std::string(name.begin(), name.end());
            edited[name] = page.IsChecked(edit->box);
        }
        // The bandwidth limit and the constant terminal-bus speed are one bit
        // of the device: the state page, edited last, wins.
        if (edited.count(L"TRAFFIC") != 0 && edited.count(L"STATUS") != 0)
            edited[L"TRAFFIC"] = edited[L"STATUS"];
        // Leaving the last page stores it as well.
        EXPECT_TRUE(VisitPage(dialog, driver, L"COMMON"));
        return edited;
    }

    // Read, edit every page, write, restart; then a new program run reads the
    // device again and shows every change.
    void EditWriteRestartAndReadAgain(bool controller, const std::vector<std::wstring>& expectedPages,
                                      const std::vector<std::wstring>& expectedEdits)
    {
        DevSim::CDeviceSimulator device;
        StartDevice(device, controller);
        const std::vector<uint16_t> original = SettingsTable(device);
        std::map<std::wstring, bool> edited;
        std::vector<std::wstring> visited;
        std::vector<WORD> written;
        unsigned restartsByWrite = 0;
        const tRunResult first = RunOverTcp(device.Port(), [&](CCorvaneDlg& dialog, UiTest::CDialogDriver& driver) {
            ASSERT_TRUE(dialog.Data().SpecificTable.GetCount() > 0) << "the device was read";
            edited = EditEveryPage(dialog, driver, visited);
            written = dialog.Data().SpecificTable.Words();
            ASSERT_TRUE(driver.IsEnabled(kWriteButton));
            ASSERT_TRUE(ClickAndWait(driver, kWriteButton));
            EXPECT_FALSE(driver.IsEnabled(kWriteButton)) << "nothing is left to write";
            restartsByWrite = device.Model().Get().restartCount;
            ASSERT_TRUE(driver.Click(kRestartButton));
            driver.PumpUntilIdle();
            EXPECT_TRUE(WaitForWorker(driver));
        },
        // The edits leave the ports' addresses alone: the write asks nothing,
        // the restart asks to go on.
        {Press(CAskStored::kContinueAnswer)});
        EXPECT_EQ(first.unplannedBoxes, 0u) << ::testing::PrintToString(first.boxTexts);
        EXPECT_EQ(visited, expectedPages);
        std::vector<std::wstring> editedPages;
        for (const auto& [name, state] : edited)
            editedPages.push_back(name);
        EXPECT_THAT(editedPages, ::testing::UnorderedElementsAreArray(expectedEdits));

        const std::vector<uint16_t> onDevice = SettingsTable(device);
        EXPECT_NE(onDevice, original) << "the edits reached the device";
        EXPECT_EQ(onDevice, std::vector<uint16_t>(written.begin(), written.end()));
        EXPECT_EQ(device.Model().Get().restartCount, restartsByWrite + 1) << "the restart button restarted it";

        const tRunResult second = RunOverTcp(device.Port(), [&](CCorvaneDlg& dialog, UiTest::CDialogDriver& driver) {
            EXPECT_EQ(dialog.Data().SpecificTable.Words(), written);
            for (const auto& [name, state] : edited) {
                ASSERT_TRUE(VisitPage(dialog, driver, name));
                const auto edit = std::find_if(kEdits.begin(), kEdits.end(), [&, page = name](const tPageEdit& e) { return e.page == page; });
                EXPECT_EQ(IsBoxChecked(dialog, name, edit->box), state) << std::string(name.begin(), name.end());
            }
        });
        EXPECT_EQ(second.unplannedBoxes, 0u) << ::testing::PrintToString(second.boxTexts);
        device.Stop();
    }
};

TEST_F(CorvaneEndToEnd, CouplerEditedOnEveryPageIsWrittenAndReadBackAfterARestart)
{
    EditWriteRestartAndReadAgain(false,
                                 {L"COMMON", L"NETWORKPARAM", L"CLOCK", L"MODBUS", L"PROTOCOL", L"TRAFFIC", L"SNTP",
                                  L"ETHERNETIP", L"SDCARD", L"STATUS"},
                                 {L"MODBUS", L"PROTOCOL", L"TRAFFIC", L"SNTP", L"ETHERNETIP", L"STATUS"});
}

TEST_F(CorvaneEndToEnd, ControllerEditedOnEveryPageIsWrittenAndReadBackAfterARestart)
{
    EditWriteRestartAndReadAgain(true,
                                 {L"COMMON", L"NETWORKPARAM", L"CLOCK", L"MODBUS", L"PROTOCOL", L"TRAFFIC", L"SNTP",
                                  L"ETHERNETIP", L"ORBIS", L"SDCARD", L"STATUS"},
                                 // The controller's protocol and controller pages offer no box of the table.
                                 {L"MODBUS", L"TRAFFIC", L"SNTP", L"ETHERNETIP"});
}

TEST_F(CorvaneEndToEnd, SettingsSavedFromOneDeviceAreWrittenOfflineToASecondDevice)
{
    DevSim::CDeviceSimulator source;
    DevSim::CDeviceSimulator target;
    StartDevice(source, false);
    StartDevice(target, false);
    target.Model().Update([](DevSim::tDeviceData& d) { d.networkId = "MAC-ID=025AE10A0B0D"; });
    const CString file((m_Files.Path() / "coupler.wes").wstring());
    std::vector<WORD> saved;
    bool ftp = false;
    const tRunResult first = RunOverTcp(source.Port(), [&](CCorvaneDlg& dialog, UiTest::CDialogDriver& driver) {
        ASSERT_TRUE(VisitPage(dialog, driver, L"PROTOCOL"));
        UiTest::CDialogDriver page(dialog.Page(L"PROTOCOL")->GetSafeHwnd());
        ASSERT_TRUE(page.Click(DevicePageIds::kFtpBox));
        driver.PumpUntilIdle();
        ftp = page.IsChecked(DevicePageIds::kFtpBox);
        ASSERT_TRUE(VisitPage(dialog, driver, L"COMMON"));
        saved = dialog.Data().SpecificTable.Words();
        ASSERT_TRUE(dialog.SaveSettingsFile(file));
    },
    // Closing: the edit is not to go to this device.
    {Press(IDNO)});
    ASSERT_NE(saved, std::vector<WORD>(saved.size(), 0)) << "the edit is in the saved settings" << ftp;
    EXPECT_THAT(SettingsTable(source), ::testing::Each(0)) << "nothing was written to the first device";

    const tRunResult second = RunOverTcp(target.Port(), [&](CCorvaneDlg& dialog, UiTest::CDialogDriver& driver) {
        ASSERT_TRUE(dialog.OpenSettingsFile(file));
        EXPECT_TRUE(dialog.IsOfflineConfig());
        EXPECT_EQ(dialog.Data().SpecificTable.Words(), saved);
        ASSERT_TRUE(driver.IsEnabled(kWriteButton));
        ASSERT_TRUE(ClickAndWait(driver, kWriteButton));
    });
    // The file's port records keep X1, the port this device is reached
    // through, static at 127.0.0.1 where both devices sit: the write moves
    // no connection, so it asks nothing.
    EXPECT_TRUE(second.boxTexts.empty()) << ::testing::PrintToString(second.boxTexts);
    EXPECT_EQ(SettingsTable(target), std::vector<uint16_t>(saved.begin(), saved.end()));
    target.Stop();
    source.Stop();
}

// The pages point into the data set: a settings file opened, or refused,
// while the state page is in front (a read started there brings it to the
// front again) leaves every page shown and on data that lives.
TEST_F(CorvaneEndToEnd, SettingsFileOpenedUnderTheStatePageShowsOnLiveData)
{
    DevSim::CDeviceSimulator device;
    StartDevice(device, false);
    const CString file((m_Files.Path() / "state.wes").wstring());
    const CString broken(m_Files.Write("broken.wes", "<application><device>").wstring());
    const tRunResult run = RunOverTcp(device.Port(), [&](CCorvaneDlg& dialog, UiTest::CDialogDriver& driver) {
        const std::vector<std::wstring> pages = ShownPages(dialog);
        ASSERT_TRUE(dialog.SaveSettingsFile(file));
        for (const CString& path : {file, broken, file}) {
            ASSERT_TRUE(VisitPage(dialog, driver, L"STATUS"));
            ASSERT_TRUE(ClickAndWait(driver, kReadButton));
            EXPECT_EQ(dialog.OpenSettingsFile(path), path == file) << ::testing::PrintToString(path.str());
            driver.PumpUntilIdle();
            EXPECT_EQ(ShownPages(dialog), pages) << ::testing::PrintToString(path.str());
            EXPECT_EQ(dialog.ActivePageName(), L"STATUS");
        }
    },
    // The refused file is told.
    {Press(IDOK)});
    EXPECT_EQ(run.unplannedBoxes, 0u) << ::testing::PrintToString(run.boxTexts);
    device.Stop();
}

TEST_F(CorvaneEndToEnd, ImmediateCommandsTheDeviceRefusesLeaveDeviceAndPagesUnchanged)
{
    DevSim::CDeviceSimulator device;
    StartDevice(device, false);
    const tRunResult run = RunOverTcp(device.Port(), [&](CCorvaneDlg& dialog, UiTest::CDialogDriver& driver) {
        // The device refuses once it has been read.
        device.Model().Update([](DevSim::tDeviceData& d) {
            d.refusedServices[0x115] = DevSim::STATUS_REJECTED; // terminal-bus extension
            d.refusedServices[0x119] = DevSim::STATUS_REJECTED; // date and time
        });
        ASSERT_TRUE(VisitPage(dialog, driver, L"STATUS"));
        UiTest::CDialogDriver state(dialog.Page(L"STATUS")->GetSafeHwnd());
        ASSERT_TRUE(state.Click(DevicePageIds::kExtensionBox));
        driver.PumpUntilIdle();

        ASSERT_TRUE(VisitPage(dialog, driver, L"CLOCK"));
        UiTest::CDialogDriver clock(dialog.Page(L"CLOCK")->GetSafeHwnd());
        ASSERT_TRUE(clock.Click(DevicePageIds::kSyncButton));
        driver.PumpUntilIdle();
    },
    // The failed synchronisation is told; closing leaves the edit unwritten.
    {Press(IDOK), Press(IDNO)});
    EXPECT_EQ(run.unplannedBoxes, 0u) << ::testing::PrintToString(run.boxTexts);
    const DevSim::tDeviceData after = device.Model().Get();
    EXPECT_EQ(after.terminalBusExtension, 0);
    EXPECT_EQ(after.clockSeconds, 1'700'000'000u) << "the refused clock keeps its time";
    device.Stop();
}

// The clock page's open zone list and calendar, with the keys as the main
// window hands them on: Esc closes and leaves the device as it was, Enter
// takes what the arrow chose and writes it once.
TEST_F(CorvaneEndToEnd, EnterAndEscCloseTheClockPagesOpenListAndCalendarThroughTheMainWindow)
{
    constexpr uint16_t kSetDateTime = 0x119;
    constexpr uint32_t kStart = 1'700'000'000;
    struct tRow {
        const char* what;
        int control;
        UINT arrow;
        UINT closer;
        std::size_t writes;
        int zoneMinutes;
        uint32_t seconds;
    };
    const tRow rows[] = {
        {"zone, Esc", DevicePageIds::kDeviceZoneList, VK_DOWN, VK_ESCAPE, 0, 60, kStart},
        {"zone, Enter", DevicePageIds::kDeviceZoneList, VK_DOWN, VK_RETURN, 1, 120, kStart},
        {"calendar, Esc", DevicePageIds::kDeviceDatePicker, VK_RIGHT, VK_ESCAPE, 0, 120, kStart},
        {"calendar, Enter", DevicePageIds::kDeviceDatePicker, VK_RIGHT, VK_RETURN, 1, 120, kStart + 86400},
    };
    DevSim::CDeviceSimulator device;
    StartDevice(device, false);
    const tRunResult run = RunOverTcp(device.Port(), [&](CCorvaneDlg& dialog, UiTest::CDialogDriver& driver) {
        ASSERT_TRUE(VisitPage(dialog, driver, L"CLOCK"));
        UiTest::CDialogDriver clock(dialog.Page(L"CLOCK")->GetSafeHwnd());
        for (const tRow& row : rows) {
            device.Log().Clear();
            ::SetFocus(clock.Control(row.control));
            for (const UINT key : {static_cast<UINT>(VK_F4), row.arrow, row.closer})
                MainDialogTest::PressInDialog(driver, key);
            std::size_t writes = 0;
            for (const DevSim::tFrameRecord& frame : device.Log().Records())
                writes += DevSim::WordAt(frame.data, 0) == kSetDateTime ? 1 : 0;
            EXPECT_EQ(writes, row.writes) << row.what;
            const DevSim::tDeviceData now = device.Model().Get();
            EXPECT_EQ(now.zoneMinutes, row.zoneMinutes) << row.what;
            EXPECT_EQ(now.clockSeconds, row.seconds) << row.what;
            EXPECT_EQ(::GetCapture(), nullptr) << row.what << ": nothing is left open";
            EXPECT_TRUE(::IsWindowVisible(driver.Dialog())) << row.what;
        }
    });
    EXPECT_EQ(run.unplannedBoxes, 0u) << ::testing::PrintToString(run.boxTexts);
    device.Stop();
}

// Each page's drop-down list with the keys as the main window hands them on:
// opened, moved and closed with Esc it leaves the page unmodified, what the
// page holds as read and the device untouched; with Enter the page takes
// the entry.
TEST_F(CorvaneEndToEnd, APagesOpenListActsOnlyOnTheEntryTakenThroughTheMainWindow)
{
    struct tRow {
        const wchar_t* page;
        int list;
        int enabledBy;  // the box that offers the list, or 0
    };
    const tRow rows[] = {
        {L"MODBUS", ServicePageIds::kConfigurationList, 0},
        {L"TRAFFIC", ServicePageIds::kPriorityList, ServicePageIds::kBandwidthBox},
        {L"TRAFFIC", ServicePageIds::kSpeedList, 0},
        {L"ORBIS", DevicePageIds::kRuntimeSystemList, 0},
        {L"SDCARD", DevicePageIds::kRootLocationList, 0},
    };
    DevSim::CDeviceSimulator device;
    StartDevice(device, true);
    const tRunResult run = RunOverTcp(device.Port(), [&](CCorvaneDlg& dialog, UiTest::CDialogDriver& driver) {
        const auto held = [&dialog] {
            const CFBCData& data = dialog.Data();
            return std::tuple(data.SpecificTable.Words(), data.ActiveRuntimeSystem, data.ActiveRuntimeSystemToWrite,
                              data.SDCardInfo.wRootLocation);
        };
        for (const tRow& row : rows) {
            const std::string what = std::to_string(row.list);
            ASSERT_TRUE(VisitPage(dialog, driver, row.page)) << what;
            UiTest::CDialogDriver page(dialog.Page(row.page)->GetSafeHwnd());
            if (row.enabledBy != 0 && !page.IsChecked(row.enabledBy))
                page.Click(row.enabledBy);
            driver.PumpUntilIdle();
            const HWND list = page.Control(row.list);
            const auto selected = [list] { return ::SendMessageW(list, CB_GETCURSEL, 0, 0); };
            // Unmodified at each row's start, and at the close that follows.
            ::SendMessageW(driver.Dialog(), CWorkerMessages::Get().FbcSettingsChanged, 0, 0);
            ASSERT_TRUE(::IsWindowVisible(list) && ::IsWindowEnabled(list)) << what;
            const LRESULT before = selected();
            const bool atEnd = before + 1 >= ::SendMessageW(list, CB_GETCOUNT, 0, 0);
            const auto read = held();
            device.Log().Clear();
            for (const UINT closer : {VK_ESCAPE, VK_RETURN}) {
                ::SetFocus(list);
                for (const UINT key : {static_cast<UINT>(VK_F4), atEnd ? VK_UP : VK_DOWN, closer})
                    MainDialogTest::PressInDialog(driver, key);
                const bool taken = closer == VK_RETURN;
                EXPECT_EQ(::SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0), FALSE) << what;
                EXPECT_EQ(selected(), taken ? before + (atEnd ? -1 : 1) : before) << what;
                EXPECT_EQ(driver.IsEnabled(kWriteButton), taken) << what;
                if (!taken) {
                    EXPECT_TRUE(held() == read) << what << ": nothing the page holds changed";
                    EXPECT_TRUE(device.Log().Records().empty()) << what << ": nothing was sent";
                }
            }
        }
        ::SendMessageW(driver.Dialog(), CWorkerMessages::Get().FbcSettingsChanged, 0, 0);
    });
    EXPECT_EQ(run.unplannedBoxes, 0u) << ::testing::PrintToString(run.boxTexts);
    device.Stop();
}

}

// A language switch with a cell's editor open takes the typed name as
// entered, before the pages are laid out anew: it shows in its cell and
// stands in the data as an edit to write, and no editor is left where the
// cell was.
TEST_F(CorvaneEndToEnd, ALanguageSwitchTakesTheNameTypedIntoAnOpenCellEditor)
{
    DevSim::CDeviceSimulator device;
    StartDevice(device, false);
    const int row = CNetworkParamCodec::HostNameRow;
    const int column = CNetworkParamPage::kStaticColumn;
    const tRunResult run = RunOverTcp(device.Port(), [&](CCorvaneDlg& dialog, UiTest::CDialogDriver& driver) {
        ZELL::Grid::CZellGrid* editing = TypeHostNameWithoutEnter(dialog, driver, L"switchhost");
        ASSERT_NE(editing, nullptr);
        ZELL::Grid::CZellGrid& grid = *editing;
        ASSERT_FALSE(driver.IsEnabled(kWriteButton));
        dialog.SwitchLanguage(L"de");
        driver.PumpUntilIdle();
        EXPECT_EQ(::GetDlgItem(grid.GetSafeHwnd(), ZELL::Grid::IDC_INPLACE_CONTROL), nullptr);
        EXPECT_EQ(grid.GetCellText(row, column).str(), L"switchhost");
        EXPECT_EQ(dialog.Data().GetStaticNetworkParams(0)->strHostName, L"switchhost");
        EXPECT_TRUE(driver.IsEnabled(kWriteButton)) << "the name waits to be written";
        dialog.SwitchLanguage(L"en");
        driver.PumpUntilIdle();
    },
    // Closing asks about the name not written: No ends the program.
    {Press(IDNO)});
    EXPECT_EQ(run.unplannedBoxes, 0u) << ::testing::PrintToString(run.boxTexts);
    device.Stop();
}

// Closing with a cell's editor open (Alt+F4, the window's close) takes the
// typed name as entered first and asks about it, as F5 and the language
// switch do: Cancel keeps the program with the name in its cell, to write.
TEST_F(CorvaneEndToEnd, ClosingWithAnOpenCellEditorAsksAboutTheTypedName)
{
    const std::pair<const char*, std::function<void(UiTest::CDialogDriver&)>> closers[] = {
        {"Alt+F4", [](UiTest::CDialogDriver& driver) { driver.Press(VK_F4, UiTest::kAlt); }},
        {"the window's close", [](UiTest::CDialogDriver& driver) {
             ::PostMessageW(driver.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
         }},
    };
    const std::wstring question = L"The changed settings are not written to the device. Write them now?";
    for (const auto& [how, close] : closers) {
        SCOPED_TRACE(how);
        DevSim::CDeviceSimulator device;
        StartDevice(device, false);
        const tRunResult run = RunOverTcp(device.Port(), [&](CCorvaneDlg& dialog, UiTest::CDialogDriver& driver) {
            ZELL::Grid::CZellGrid* grid = TypeHostNameWithoutEnter(dialog, driver, L"closinghost");
            ASSERT_NE(grid, nullptr);
            close(driver);
            driver.PumpUntilIdle();
            ASSERT_TRUE(::IsWindowVisible(driver.Dialog())) << "Cancel keeps the program";
            EXPECT_EQ(::GetDlgItem(grid->GetSafeHwnd(), ZELL::Grid::IDC_INPLACE_CONTROL), nullptr);
            EXPECT_EQ(grid->GetCellText(CNetworkParamCodec::HostNameRow, CNetworkParamPage::kStaticColumn).str(),
                      L"closinghost");
            EXPECT_TRUE(driver.IsEnabled(kWriteButton)) << "the name waits to be written";
        },
        // The program's own close at the end asks again: No ends it.
        {Press(IDCANCEL), Press(IDNO)});
        EXPECT_EQ(run.boxTexts, (std::vector<std::wstring>{question, question}));
        EXPECT_EQ(run.unplannedBoxes, 0u);
        device.Stop();
    }
}

// A typed name the device cannot hold is refused when closing ends the
// edit, as on Enter: the program stays, with the balloon that says why and
// the editor open on the field; once that is dropped, closing asks nothing.
TEST_F(CorvaneEndToEnd, ClosingWithARefusedNameInTheEditorKeepsTheProgramToMendIt)
{
    DevSim::CDeviceSimulator device;
    StartDevice(device, false);
    const tRunResult run = RunOverTcp(device.Port(), [&](CCorvaneDlg& dialog, UiTest::CDialogDriver& driver) {
        ZELL::Grid::CZellGrid* grid = TypeHostNameWithoutEnter(dialog, driver, L"k\u00f6ln-\u20ac");
        ASSERT_NE(grid, nullptr);
        ::PostMessageW(driver.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
        driver.PumpUntilIdle();
        ASSERT_TRUE(::IsWindowVisible(driver.Dialog())) << "the refused name keeps the program";
        const HWND editor = ::GetDlgItem(grid->GetSafeHwnd(), ZELL::Grid::IDC_INPLACE_CONTROL);
        EXPECT_NE(editor, nullptr) << "the editor opens again on the field";
        const auto* page = dynamic_cast<CNetworkParamPage*>(dialog.Page(CNetworkParamPage::kPageKey));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->ShownBalloon(), CNetworkParamPage::EBalloon::NameNotHeld);
        driver.Press(VK_ESCAPE);
        driver.Press(VK_ESCAPE);
        driver.PumpUntilIdle();
        EXPECT_EQ(::GetDlgItem(grid->GetSafeHwnd(), ZELL::Grid::IDC_INPLACE_CONTROL), nullptr);
    });
    EXPECT_TRUE(run.boxTexts.empty()) << ::testing::PrintToString(run.boxTexts);
    device.Stop();
}

}  // namespace Corvane
