// The clock page against the simulated device: the device clock shown in
// its local time and zone, each edit written to the device at once, the
// synchronisation with the PC, and the pickers held to what the device's
// 32-bit seconds count.
#include "Common/SystemHelper/Texts/LanguageTexts.h"
#include "Platform/Base/SystemTime.h"
#include "Products/Corvane/Pages/Views/ClockPage.h"
#include "Products/Corvane/Pages/Views/Res/DevicePageIds.h"
#include "Products/Corvane/Pages/Views/Tests/Rigs/PageViewRig.h"
#include "Tests/DeviceSimulator/ByteOrder.h"

#include <cstdlib>
#include <ctime>

namespace Corvane {

using namespace DevicePageIds;
using PageViewTest::CDriven;
using PageViewTest::CPageViewRig;

namespace {

// 2026-12-09 10:20:30 UTC.
constexpr uint32_t kDeviceSeconds = 1796811630u;

class ClockPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        m_strSavedZone = zone != nullptr ? zone : "";
        m_bHadZone = zone != nullptr;
        // Three and a half hours west of UTC, without daylight saving.
        ::setenv("TZ", "XYZ3:30", 1);
        _tzset();
        GetLanguageSupport().SetText(L"TXT_NOT_AVAILABLE", L"not available");
        m_Rig.ConnectDevice();
        m_Rig.m_Device.Model().Update([](DevSim::tDeviceData& d) {
            d.clockSeconds = kDeviceSeconds;
            d.zoneMinutes = 60;
            d.daylightSaving = 0;
        });
    }
    void TearDown() override
    {
        if (m_bHadZone)
            ::setenv("TZ", m_strSavedZone.c_str(), 1);
        else
            ::unsetenv("TZ");
        _tzset();
    }

    // The seconds of every clock the device was told to take.
    std::vector<uint32_t> ClockWrites()
    {
        constexpr uint16_t kSetDateTime = 0x119;
        std::vector<uint32_t> seconds;
        for (const DevSim::tFrameRecord& frame : m_Rig.m_Device.Log().Records())
            if (DevSim::WordAt(frame.data, 0) == kSetDateTime && frame.data.size() >= 6)
                seconds.push_back(DevSim::GetU32(frame.data.data() + 2));
        return seconds;
    }
    static uint32_t UtcSeconds(int year, int month, int day, int hour, int minute, int second)
    {
        std::tm utc{};
        utc.tm_year = year - 1900;
        utc.tm_mon = month - 1;
        utc.tm_mday = day;
        utc.tm_hour = hour;
        utc.tm_min = minute;
        utc.tm_sec = second;
        return static_cast<uint32_t>(::timegm(&utc));
    }

    // Shows the page with nothing logged yet and the focus in the date
    // picker's year.
    UiTest::CDialogDriver ShowForTypingTheDate(CClockPage& page)
    {
        m_Rig.Show(page);
        UiTest::CDialogDriver driver = m_Rig.Driver();
        m_Rig.m_Device.Log().Clear();
        ::SetFocus(driver.Control(kDeviceDatePicker));
        return driver;
    }

    int ZoneSelection() const
    {
        return static_cast<int>(::SendMessageW(m_Rig.Driver().Control(kDeviceZoneList), CB_GETCURSEL, 0, 0));
    }

    CPageViewRig m_Rig;
    std::string m_strSavedZone;
    bool m_bHadZone = false;
};

}

TEST_F(ClockPage, ShowsTheDeviceClockInItsLocalTimeAndZoneBesideThePcClock)
{
    CDriven<CClockPage> page;
    m_Rig.Show(page);
    UiTest::CDialogDriver driver = m_Rig.Driver();
    EXPECT_EQ(driver.Text(kDeviceTime), L"11:20:30");
    EXPECT_EQ(driver.Text(kDeviceDate), L"2026-12-09");
    EXPECT_EQ(driver.Text(kDeviceZoneList), L"UTC +01:00");
    EXPECT_TRUE(driver.IsVisible(kDeviceDaylightBox));
    EXPECT_FALSE(driver.IsChecked(kDeviceDaylightBox));
    EXPECT_TRUE(driver.IsEnabled(kSyncButton));
    EXPECT_EQ(driver.Text(kPcZone), L"UTC -03:30") << "hours and minutes with the sign";
    EXPECT_TRUE(page.IsConnectionPrepared());
    SYSTEMTIME picked{};
    ::SendMessageW(driver.Control(kDeviceTimePicker), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&picked));
    EXPECT_EQ(picked.wHour, 10) << "the pickers hold UTC";
    EXPECT_EQ(picked.wMinute, 20);
}

TEST_F(ClockPage, AnUnlistedZoneAndAClockWithoutDaylightSavingShowNothingForThem)
{
    m_Rig.m_Device.Model().Update([](DevSim::tDeviceData& d) {
        d.zoneMinutes = 90;
        d.daylightSaving = -1;
    });
    CDriven<CClockPage> page;
    m_Rig.Show(page);
    UiTest::CDialogDriver driver = m_Rig.Driver();
    EXPECT_EQ(ZoneSelection(), CB_ERR);
    EXPECT_FALSE(driver.IsVisible(kDeviceDaylightBox));
    EXPECT_EQ(driver.Text(kDeviceDaylightLabel), L"not available");
    EXPECT_EQ(driver.Text(kDeviceTime), L"11:50:30");
}

TEST_F(ClockPage, ChoosingAZoneAndDaylightSavingWritesEachToTheDeviceAtOnce)
{
    CDriven<CClockPage> page;
    m_Rig.Show(page);
    UiTest::CDialogDriver driver = m_Rig.Driver();
    ::SetFocus(driver.Control(kDeviceZoneList));
    driver.Press(VK_DOWN);
    driver.PumpUntilIdle();
    DevSim::tDeviceData device = m_Rig.m_Device.Model().Get();
    EXPECT_EQ(device.zoneMinutes, 120);
    EXPECT_EQ(device.clockSeconds, kDeviceSeconds) << "only the zone was written";

    m_Rig.Click(kDeviceDaylightLabel);
    EXPECT_TRUE(driver.IsChecked(kDeviceDaylightBox));
    device = m_Rig.m_Device.Model().Get();
    EXPECT_EQ(device.daylightSaving, 1);
    EXPECT_EQ(device.zoneMinutes, 120);
}

TEST_F(ClockPage, SteppingTheUtcHourWritesTheNewTimeToTheDevice)
{
    CDriven<CClockPage> page;
    m_Rig.Show(page);
    UiTest::CDialogDriver driver = m_Rig.Driver();
    ::SetFocus(driver.Control(kDeviceTimePicker));
    driver.Press(VK_UP);
    driver.PumpUntilIdle();
    const DevSim::tDeviceData device = m_Rig.m_Device.Model().Get();
    EXPECT_EQ(device.clockSeconds, kDeviceSeconds + 3600);
    EXPECT_EQ(device.zoneMinutes, 60);
    // The once-a-second reading shows the device's new local time.
    EXPECT_TRUE(driver.PumpUntil([&driver] { return driver.Text(kDeviceTime) == L"12:20:30"; }, 3000))
        << "still " << std::string(driver.Text(kDeviceTime).begin(), driver.Text(kDeviceTime).end());
}

TEST_F(ClockPage, TypedDateAndTimeReachTheDeviceFieldByFieldAndNothingHalfTyped)
{
    CDriven<CClockPage> page;
    UiTest::CDialogDriver driver = ShowForTypingTheDate(page);
    driver.Type(L"20");
    // A reading of the running clock comes between the digits.
    driver.PumpUntil([] { return false; }, 1200);
    EXPECT_TRUE(ClockWrites().empty()) << "half a year is no date";
    driver.Type(L"40");
    driver.Press(VK_RIGHT);
    driver.Type(L"02");
    driver.Press(VK_RIGHT);
    driver.Type(L"29");
    driver.Press(VK_TAB);
    driver.PumpUntilIdle();
    EXPECT_EQ(driver.FocusId(), kDeviceTimePicker);
    driver.Type(L"23");
    driver.Press(VK_RIGHT);
    driver.Type(L"59");
    driver.Press(VK_RIGHT);
    driver.Type(L"07");
    driver.PumpUntilIdle();

    const std::vector<uint32_t> typed = {UtcSeconds(2040, 12, 9, 10, 20, 30), UtcSeconds(2040, 2, 9, 10, 20, 30),
                                         UtcSeconds(2040, 2, 29, 10, 20, 30), UtcSeconds(2040, 2, 29, 23, 20, 30),
                                         UtcSeconds(2040, 2, 29, 23, 59, 30), UtcSeconds(2040, 2, 29, 23, 59, 7)};
    EXPECT_EQ(ClockWrites(), typed);
    const DevSim::tDeviceData device = m_Rig.m_Device.Model().Get();
    EXPECT_EQ(device.clockSeconds, typed.back());
    EXPECT_EQ(device.zoneMinutes, 60) << "the zone stays";
    EXPECT_TRUE(driver.PumpUntil([&driver] { return driver.Text(kDeviceDate) == L"2040-03-01"; }, 3000))
        << "local time, an hour east of UTC";
    EXPECT_EQ(driver.Text(kDeviceTime), L"00:59:07");
}

TEST_F(ClockPage, ATwoDigitYearKeepsTheRestOfTheClockAndDigitsTypedAtTheCloseAreDropped)
{
    CDriven<CClockPage> page;
    UiTest::CDialogDriver driver = ShowForTypingTheDate(page);
    driver.Type(L"45");
    driver.Press(VK_TAB);
    driver.PumpUntilIdle();
    const std::vector<uint32_t> typed = {UtcSeconds(2045, 12, 9, 10, 20, 30)};
    EXPECT_EQ(ClockWrites(), typed) << "the year alone changes, within what the device counts";

    // A year the device cannot count is refused in its field: nothing goes out.
    ::SetFocus(driver.Control(kDeviceDatePicker));
    driver.Type(L"2107");
    driver.PumpUntilIdle();
    EXPECT_EQ(ClockWrites(), typed);
    EXPECT_EQ(driver.Text(kDeviceDatePicker), L" 2045-12-09");

    // Half a year typed, then the window closes: nothing more is written.
    driver.Type(L"21");
    driver.Press(VK_F4, UiTest::kAlt);
    driver.PumpUntilIdle();
    EXPECT_FALSE(m_Rig.m_Host.IsWindowVisible()) << "Alt+F4 closes the window";
    EXPECT_EQ(ClockWrites(), typed);
    EXPECT_EQ(m_Rig.m_Device.Model().Get().clockSeconds, typed.back());
}

// A value a field cannot hold, and an arrow at the end of what the device
// counts, are refused in the picker: the device is not written, and the
// picker shows the device's date and time as they were, month and day kept.
TEST_F(ClockPage, AFieldsImpossibleValueAndAnArrowAtTheDevicesLimitWriteNothing)
{
    struct Row {
        const char* what;
        uint32_t device;
        int picker;
        const wchar_t* keys;  // digits typed; > Right, ^ Up, v Down
        std::vector<uint32_t> writes;
        const wchar_t* shown;  // the picker's text afterwards
    };
    const uint32_t december = kDeviceSeconds;
    const uint32_t february2100 = UtcSeconds(2100, 2, 10, 10, 20, 30);
    const uint32_t june1970 = UtcSeconds(1970, 6, 15, 10, 20, 30);
    const uint32_t january2106 = UtcSeconds(2106, 1, 9, 10, 20, 30);
    const uint32_t lastSecond = UtcSeconds(2106, 2, 7, 6, 28, 15);
    const Row rows[] = {
        {"month 13", UtcSeconds(2026, 6, 9, 10, 20, 30), kDeviceDatePicker, L">13", {}, L" 2026-06-09"},
        {"month 0", december, kDeviceDatePicker, L">00", {}, L" 2026-12-09"},
        {"day 32", december, kDeviceDatePicker, L">>32", {}, L" 2026-12-09"},
        {"29 February 2100", february2100, kDeviceDatePicker, L">>29", {}, L" 2100-02-10"},
        {"hour 24", december, kDeviceTimePicker, L"24", {}, L" 10 : 20 : 30"},
        {"month 13, then 11", december, kDeviceDatePicker, L">1311", {UtcSeconds(2026, 11, 9, 10, 20, 30)},
         L" 2026-11-09"},
        {"Down on the year 1970", june1970, kDeviceDatePicker, L"v", {}, L" 1970-06-15"},
        {"Down on the year 1971, twice", UtcSeconds(1971, 6, 15, 10, 20, 30), kDeviceDatePicker, L"vv", {june1970},
         L" 1970-06-15"},
        {"Up on the year 2106", january2106, kDeviceDatePicker, L"^", {}, L" 2106-01-09"},
        {"Up on the month past 7 February 2106", january2106, kDeviceDatePicker, L">^", {}, L" 2106-01-09"},
        {"Up on the hour at the last second", lastSecond, kDeviceTimePicker, L"^", {}, L" 06 : 28 : 15"},
        {"Down on the hour at 1970's first", 0, kDeviceTimePicker, L"v", {UtcSeconds(1970, 1, 1, 23, 0, 0)},
         L" 23 : 00 : 00"},
    };
    CDriven<CClockPage> page;
    m_Rig.Show(page);
    UiTest::CDialogDriver driver = m_Rig.Driver();
    const int beeps = UiTest::Headless().BeepCount();
    for (const Row& row : rows) {
        m_Rig.m_Device.Model().Update([&row](DevSim::tDeviceData& d) { d.SetClock(row.device); });
        // The once-a-second reading brings the device's clock into the pickers.
        ::SendMessageW(page.GetSafeHwnd(), WM_TIMER, CClockPage::kRefreshTimer, 0);
        m_Rig.m_Device.Log().Clear();
        ::SetFocus(driver.Control(row.picker));
        driver.Press(VK_HOME);
        for (const wchar_t* key = row.keys; *key != L'\0'; ++key) {
            switch (*key) {
            case L'>': driver.Press(VK_RIGHT); break;
            case L'^': driver.Press(VK_UP); break;
            case L'v': driver.Press(VK_DOWN); break;
            default: driver.Type(std::wstring(1, *key)); break;
            }
        }
        driver.PumpUntilIdle();
        EXPECT_EQ(ClockWrites(), row.writes) << row.what;
        EXPECT_EQ(m_Rig.m_Device.Model().Get().clockSeconds, row.writes.empty() ? row.device : row.writes.back())
            << row.what;
        EXPECT_EQ(driver.Text(row.picker), row.shown) << row.what;
    }
    EXPECT_EQ(UiTest::Headless().BeepCount(), beeps + 6) << "each typed refusal beeps, an arrow does not";
}

TEST_F(ClockPage, WhileTheCalendarIsOpenTheReadingLeavesTheDateAndTheChosenDayIsWritten)
{
    constexpr uint32_t kDay = 86400;
    CDriven<CClockPage> page;
    m_Rig.Show(page);
    UiTest::CDialogDriver driver = m_Rig.Driver();
    ::SetFocus(driver.Control(kDeviceDatePicker));
    driver.Press(VK_F4);
    driver.PumpUntilIdle();
    m_Rig.m_Device.Model().Update([](DevSim::tDeviceData& d) { d.clockSeconds = kDeviceSeconds + 10 * kDay; });
    ASSERT_TRUE(driver.PumpUntil([&driver] { return driver.Text(kDeviceDate) == L"2026-12-19"; }, 3000))
        << "the once-a-second reading goes on";
    SYSTEMTIME picked{};
    ::SendMessageW(driver.Control(kDeviceDatePicker), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&picked));
    EXPECT_EQ(picked.wDay, 9) << "the open calendar's date is the user's";

    driver.Press(VK_RIGHT);
    driver.Press(VK_RETURN);
    driver.PumpUntilIdle();
    EXPECT_EQ(m_Rig.m_Device.Model().Get().clockSeconds, kDeviceSeconds + kDay);
}

TEST_F(ClockPage, AZoneTheDeviceRefusesIsReportedWithItsErrorCode)
{
    GetLanguageSupport().SetText(L"MSG_WRITE_TZ_FAILED_FMT", L"Zone not written (0x%08X)");
    m_Rig.m_Device.Model().Update([](DevSim::tDeviceData& d) { d.refusedServices[0x119] = DevSim::STATUS_REJECTED; });
    CDriven<CClockPage> page;
    m_Rig.Show(page);
    PageViewTest::CMessageBoxCloser closer(m_Rig.m_Host);
    UiTest::CDialogDriver driver = m_Rig.Driver();
    ::SetFocus(driver.Control(kDeviceZoneList));
    driver.Press(VK_DOWN);
    driver.PumpUntil([&closer] { return !closer.m_arrBoxes.empty(); });
    ASSERT_EQ(closer.m_arrBoxes.size(), 1u);
    EXPECT_NE(closer.m_arrBoxes[0].find(L"Zone not written (0x20088214)"), std::wstring::npos) << closer.m_arrBoxes[0];
    EXPECT_EQ(m_Rig.m_Device.Model().Get().zoneMinutes, 60);
}

TEST_F(ClockPage, SynchronisingSetsTheDeviceToThePcClockAndZone)
{
    CDriven<CClockPage> page;
    m_Rig.Show(page);
    const __time64_t before = _time64(nullptr);
    m_Rig.Click(kSyncButton);
    const __time64_t after = _time64(nullptr);
    const DevSim::tDeviceData device = m_Rig.m_Device.Model().Get();
    EXPECT_GE(static_cast<__time64_t>(device.clockSeconds), before);
    EXPECT_LE(static_cast<__time64_t>(device.clockSeconds), after);
    EXPECT_EQ(device.zoneMinutes, -210);
    EXPECT_EQ(device.daylightSaving, 0);
    EXPECT_TRUE(m_Rig.Driver().IsEnabled(kDeviceZoneList)) << "the device side is back";
}

TEST_F(ClockPage, ThePickersAreHeldToWhatTheDeviceCounts)
{
    CDriven<CClockPage> page;
    m_Rig.Show(page);
    SYSTEMTIME range[2] = {};
    const DWORD limits =
        static_cast<DWORD>(::SendMessageW(m_Rig.Driver().Control(kDeviceDatePicker), DTM_GETRANGE, 0,
                                          reinterpret_cast<LPARAM>(range)));
    ASSERT_EQ(limits, GDTR_MIN | GDTR_MAX);
    EXPECT_EQ(range[0].wYear, 1970);
    EXPECT_EQ(range[1].wYear, 2106);
    EXPECT_EQ(range[1].wMonth, 2);
    EXPECT_EQ(range[1].wDay, 7);
}

TEST_F(ClockPage, OfflineTheDeviceSideAndTheSynchronisationAreDisabled)
{
    m_Rig.SetOffline(true);
    CDriven<CClockPage> page;
    m_Rig.Show(page);
    UiTest::CDialogDriver driver = m_Rig.Driver();
    EXPECT_FALSE(driver.IsEnabled(kSyncButton));
    EXPECT_FALSE(driver.IsEnabled(kDeviceZoneList));
    EXPECT_FALSE(driver.IsEnabled(kDeviceDatePicker));
    EXPECT_EQ(driver.Text(kDeviceTime), L"--:--:--");
    EXPECT_FALSE(m_Rig.m_pConnection->IsOpen());
}

}  // namespace Corvane
