// The date-time picker against a fixed locale (the C conventions in UTF-8):
// its pictures, typing and arrows with the notifications they raise, the
// range and the "no date" check box.
#include "AddressTestSupport.h"

#include "Platform/Controls/CalendarMath.h"
#include "Platform/Controls/DateTimePicker.h"
#include "Platform/Controls/LocaleTimeNames.h"
#include "Platform/Ui/Tests/GoldenImage.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace AddressTest;

namespace {


class FixedLocale {
public:
    FixedLocale() { UseCLocale(); }
};

struct Picker {
    FixedLocale locale;
    Host host{320, 240};
    HWND dtp = nullptr;
    explicit Picker(DWORD style, const SYSTEMTIME& start = Date(2026, 3, 7, 9, 5, 4), RECT place = {10, 10, 210, 32})
    {
        dtp = host.Add(DATETIMEPICK_CLASSW, style, place);
        SendMessageW(dtp, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start));
    }
    std::wstring Text() const { return TextOf(dtp); }
    void Format(LPCWSTR picture) const { SendMessageW(dtp, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(picture)); }
    SYSTEMTIME Time(LRESULT* answer = nullptr) const
    {
        SYSTEMTIME t{};
        const LRESULT r = SendMessageW(dtp, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t));
        if (answer != nullptr)
            *answer = r;
        return t;
    }
    void Focus()
    {
        SetFocus(dtp);
        UiTest::Drain();
        host.Clear();
    }
    std::vector<std::string> Changes() const
    {
        std::vector<std::string> dates;
        for (const Heard& h : host.Notes(WM_NOTIFY, DTN_DATETIMECHANGE))
            dates.push_back(h.value == static_cast<int>(GDT_NONE) ? "none" : Ymd(h.time));
        return dates;
    }
};

}

TEST(DateTimePicker, TheLocaleFormatsBecomePictures)
{
    using ZELL::Controls::PictureFromStrftime;
    EXPECT_EQ(PictureFromStrftime(L"%d.%m.%Y"), L"dd.MM.yyyy");
    EXPECT_EQ(PictureFromStrftime(L"%I:%M:%S %p"), L"hh:mm:ss tt");
    EXPECT_EQ(PictureFromStrftime(L"%a %e %b"), L"ddd d MMM");
    EXPECT_EQ(PictureFromStrftime(L"%Y年%m月%d日"), L"yyyy'年'MM'月'dd'日'");
    EXPECT_EQ(PictureFromStrftime(L"%D at %R"), L"MM/dd/yy 'at' HH:mm") << "letters are quoted, conversions unfold";
    EXPECT_EQ(PictureFromStrftime(L"%Ey%%"), L"yy'%'");
    FixedLocale locale;
    const auto names = ZELL::Controls::LocaleTimeNames::FromUser();
    EXPECT_EQ(names.shortDate, L"MM/dd/yy");
    EXPECT_EQ(names.time, L"HH:mm:ss");
    EXPECT_EQ(names.longDate, L"dddd, MMMM d, yyyy");
    EXPECT_EQ(names.months[0], L"January");
    EXPECT_EQ(names.shortDays[6], L"Sat");
    EXPECT_EQ(names.pm, L"PM");
}

TEST(DateTimePicker, TheStylesChooseTheLocalesPictures)
{
    const std::vector<std::pair<DWORD, std::wstring>> cases = {
        {DTS_SHORTDATEFORMAT, L"03/07/26"},
        {DTS_LONGDATEFORMAT, L"Saturday, March 7, 2026"},
        {DTS_SHORTDATECENTURYFORMAT, L"03/07/2026"},
        {DTS_TIMEFORMAT, L"09:05:04"},
    };
    for (const auto& [style, shown] : cases) {
        Picker p(style);
        EXPECT_EQ(p.Text(), shown) << "style " << style;
    }
}

TEST(DateTimePicker, FormatPicturesWriteEachField)
{
    Picker p(0, Date(2026, 3, 7, 15, 5, 4));
    const std::vector<std::pair<LPCWSTR, std::wstring>> cases = {
        {L"d dd ddd dddd", L"7 07 Sat Saturday"},
        {L"M MM MMM MMMM", L"3 03 Mar March"},
        {L"y yy yyyy", L"26 26 2026"},
        {L"h hh H HH m mm s ss t tt", L"3 03 15 15 5 05 4 04 P PM"},
        {L"'Day' d 'of' MMMM", L"Day 7 of March"},
        {L"'it''s' HH''mm", L"it's 1505"},
        {L" ''yyyy'-'MM'-'dd'", L" 2026-03-07"},
        {L" ''HH' : 'mm' : 'ss", L" 15 : 05 : 04"},
        {L"yyyyMMdd", L"20260307"},
    };
    for (const auto& [picture, shown] : cases) {
        p.Format(picture);
        EXPECT_EQ(p.Text(), shown) << "picture " << std::filesystem::path(picture).string();
    }
    p.Format(nullptr);
    EXPECT_EQ(p.Text(), L"03/07/26") << "no picture: the style's again";
}

namespace {

std::string Stamp(const SYSTEMTIME& t)
{
    char clock[32];
    std::snprintf(clock, sizeof clock, " %02d:%02d:%02d", t.wHour, t.wMinute, t.wSecond);
    return Ymd(t) + clock;
}

// Keys of a typing row: digits are typed; > and < are Right and Left, ^ and
// v are Up and Down, = is Enter, ~ is Esc (E and X: the two as characters alone, as a
// dialog hands them on), B is Backspace, ! moves the focus on within the
// window, H hides the window as a dialog that ends does, Q opens a question
// over it, and @ is the parent setting the picker to 10:15:33, as a clock
// shown live does every second.
struct TypingCase {
    const wchar_t* picture;
    SYSTEMTIME start;
    const wchar_t* keys;
    const wchar_t* shown;          // the picker's text afterwards
    std::vector<std::string> told;  // each DTN_DATETIMECHANGE
    std::vector<SYSTEMTIME> range = {};  // the earliest and the latest time, where set
};

constexpr const wchar_t* kDate = L" ''yyyy'-'MM'-'dd'";
constexpr const wchar_t* kTime = L" ''HH' : 'mm' : 'ss";

void PlayKeys(Picker& p, const std::wstring& keys)
{
    for (const wchar_t key : keys) {
        switch (key) {
        case L'>': p.host.Press(VK_RIGHT); break;
        case L'<': p.host.Press(VK_LEFT); break;
        case L'^': p.host.Press(VK_UP); break;
        case L'v': p.host.Press(VK_DOWN); break;
        case L'=': p.host.Press(VK_RETURN); break;
        case L'~': p.host.Press(VK_ESCAPE); break;
        case L'E': SendMessageW(p.dtp, WM_CHAR, L'\r', 0); break;
        case L'X': SendMessageW(p.dtp, WM_CHAR, 0x1B, 0); break;
        case L'B': p.host.Press(VK_BACK); break;
        case L'!':
            SetFocus(p.host.Top());
            UiTest::Drain();
            break;
        case L'H':
            ShowWindow(p.host.Top(), SW_HIDE);
            UiTest::Drain();
            break;
        case L'Q': MessageBoxW(p.host.Top(), L"Close?", L"Question", MB_OK); break;
        case L'@': {
            const SYSTEMTIME live = Date(2026, 3, 7, 10, 15, 33);
            SendMessageW(p.dtp, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&live));
            break;
        }
        default: p.host.Type(std::wstring(1, key)); break;
        }
    }
}

void CheckTyping(const std::vector<TypingCase>& cases)
{
    for (const TypingCase& c : cases) {
        Picker p(0, c.start);
        p.Format(c.picture);
        if (!c.range.empty()) {
            const DWORD ends = (c.range[0].wYear != 0 ? GDTR_MIN : 0) | GDTR_MAX;
            ASSERT_TRUE(SendMessageW(p.dtp, DTM_SETRANGE, ends, reinterpret_cast<LPARAM>(c.range.data())));
        }
        p.Focus();
        PlayKeys(p, c.keys);
        const std::string row = std::filesystem::path(c.picture).string() + " keys " +
                                std::filesystem::path(c.keys).string();
        EXPECT_EQ(p.Text(), c.shown) << row;
        std::vector<std::string> told;
        for (const Heard& h : p.host.Notes(WM_NOTIFY, DTN_DATETIMECHANGE))
            told.push_back(Stamp(h.time));
        EXPECT_EQ(told, c.told) << row;
        // Until digits are taken, the parent reads the time it had.
        EXPECT_EQ(Stamp(p.Time()), c.told.empty() ? Stamp(c.start) : c.told.back()) << row;
    }
}

}

TEST(DateTimePicker, TypedDigitsBecomeTheFieldsValueOnceCompleteOrLeft)
{
    const SYSTEMTIME march = Date(2026, 3, 7, 9, 5, 4);
    const std::vector<TypingCase> cases = {
        // A four-digit year waits for its fourth digit.
        {kDate, march, L"2040", L" 2040-03-07", {"2040-3-7 09:05:04"}},
        {kDate, march, L"2030", L" 2030-03-07", {"2030-3-7 09:05:04"}},
        {kDate, march, L"204", L" 204-03-07", {}},
        {kDate, march, L"204>", L" 2026-03-07", {}},
        {kDate, march, L"20>", L" 2020-03-07", {"2020-3-7 09:05:04"}},
        {kDate, march, L"98!", L" 1998-03-07", {"1998-3-7 09:05:04"}},
        // Month and day: two digits, or one that leaves no room for a second.
        {kDate, march, L">12", L" 2026-12-07", {"2026-12-7 09:05:04"}},
        {kDate, march, L">1", L" 2026-1-07", {}},
        {kDate, march, L">1=", L" 2026-01-07", {"2026-1-7 09:05:04"}},
        {kDate, march, L">>4", L" 2026-03-04", {"2026-3-4 09:05:04"}},
        {kDate, Date(2040, 2, 10), L">>29", L" 2040-02-29", {"2040-2-29 00:00:00"}},
        {kDate, Date(2040, 2, 29), L"2041", L" 2041-02-28", {"2041-2-28 00:00:00"}},
        {kDate, Date(2026, 1, 31), L">02", L" 2026-02-28", {"2026-2-28 00:00:00"}},
        // Hours, minutes, seconds.
        {kTime, march, L"23>59>07", L" 23 : 59 : 07",
         {"2026-3-7 23:05:04", "2026-3-7 23:59:04", "2026-3-7 23:59:07"}},
        {kTime, march, L"3", L" 03 : 05 : 04", {"2026-3-7 03:05:04"}},
        {kTime, march, L"2", L" 2 : 05 : 04", {}},
        {kTime, march, L"2!", L" 02 : 05 : 04", {"2026-3-7 02:05:04"}},
        {kTime, march, L"2~", L" 09 : 05 : 04", {}},
        {kTime, march, L"2E", L" 02 : 05 : 04", {"2026-3-7 02:05:04"}},
        {kTime, march, L"2X", L" 09 : 05 : 04", {}},
        {kTime, march, L"2^", L" 03 : 05 : 04", {"2026-3-7 03:05:04"}},
        {kTime, march, L"2@3", L" 23 : 15 : 33", {"2026-3-7 23:15:33"}},
        {kTime, march, L">>07", L" 09 : 05 : 07", {"2026-3-7 09:05:07"}},
        {L"hh:mm tt", Date(2026, 3, 7, 15, 5, 4), L"11", L"11:05 PM", {"2026-3-7 23:05:04"}},
        // The locale's short date: a digit that cannot grow is a value of its own.
        {L"MM/dd/yy", march, L"12>31>98", L"12/31/98",
         {"2026-12-7 09:05:04", "2026-12-31 09:05:04", "1998-12-31 09:05:04"}},
        {L"MM/dd/yy", march, L"59", L"09/07/26", {"2026-5-7 09:05:04", "2026-9-7 09:05:04"}},
        // Backspace takes back the last digit typed, and only that.
        {kDate, march, L"202B40", L" 2040-03-07", {"2040-3-7 09:05:04"}},
        {kDate, march, L"21B", L" 2-03-07", {}},
        {kTime, march, L"2B3", L" 03 : 05 : 04", {"2026-3-7 03:05:04"}},
        {kTime, march, L"2B>", L" 09 : 05 : 04", {}},
        {kTime, march, L"B^", L" 10 : 05 : 04", {"2026-3-7 10:05:04"}},
        // Digits still typed when the window goes are dropped; what was
        // completed before stays.
        {kTime, march, L"2H", L" 09 : 05 : 04", {}},
        {kTime, march, L"2Q", L" 09 : 05 : 04", {}},
        {kTime, march, L"23>5H", L" 23 : 05 : 04", {"2026-3-7 23:05:04"}},
        {kDate, march, L"20Q", L" 2026-03-07", {}},
    };
    CheckTyping(cases);
}

TEST(DateTimePicker, AValueTheFieldCannotHoldIsRefusedInItsFieldAlone)
{
    const SYSTEMTIME march = Date(2026, 3, 7, 9, 5, 4);
    const SYSTEMTIME february = Date(2026, 2, 10, 9, 5, 4);
    const std::vector<TypingCase> cases = {
        // Month: 13 to 19 and 0 are no month; 13 is never December.
        {kDate, march, L">13", L" 2026-03-07", {}},
        {kDate, march, L">19", L" 2026-03-07", {}},
        {kDate, march, L">00", L" 2026-03-07", {}},
        {kDate, march, L">0>", L" 2026-03-07", {}},
        {L"MM/dd/yy", march, L"13", L"03/07/26", {}},
        {kDate, march, L">12", L" 2026-12-07", {"2026-12-7 09:05:04"}},
        // Day: past its month's end, never its last day.
        {kDate, march, L">>32", L" 2026-03-07", {}},
        {kDate, march, L">>00", L" 2026-03-07", {}},
        {kDate, Date(2026, 4, 10), L">>31", L" 2026-04-10", {}},
        {kDate, february, L">>29", L" 2026-02-10", {}},
        {kDate, Date(2040, 2, 10), L">>30", L" 2040-02-10", {}},
        {kDate, Date(2040, 2, 10), L">>29", L" 2040-02-29", {"2040-2-29 00:00:00"}},
        {L"MM/dd/yy", Date(2026, 9, 1), L">31", L"09/01/26", {}},
        // Centuries leap by the four hundred years alone.
        {kDate, Date(2100, 2, 10), L">>29", L" 2100-02-10", {}},
        {kDate, Date(1900, 2, 10), L">>29", L" 1900-02-10", {}},
        {kDate, Date(2000, 2, 10), L">>29", L" 2000-02-29", {"2000-2-29 00:00:00"}},
        {kDate, Date(2104, 2, 10), L">>29", L" 2104-02-29", {"2104-2-29 00:00:00"}},
        // Hours of the day and of the half day.
        {kTime, march, L"24", L" 09 : 05 : 04", {}},
        {kTime, march, L"29", L" 09 : 05 : 04", {}},
        {kTime, march, L"23", L" 23 : 05 : 04", {"2026-3-7 23:05:04"}},
        {L"hh:mm tt", Date(2026, 3, 7, 15, 5, 4), L"13", L"03:05 PM", {}},
        {L"hh:mm tt", Date(2026, 3, 7, 15, 5, 4), L"00", L"03:05 PM", {}},
        {L"hh:mm tt", Date(2026, 3, 7, 15, 5, 4), L"0=", L"03:05 PM", {}},
        {L"hh:mm tt", Date(2026, 3, 7, 15, 5, 4), L"12", L"12:05 PM", {"2026-3-7 12:05:04"}},
        // Minutes and seconds: a 6 cannot grow, so 60 is 6 and a new digit.
        {kTime, march, L">60", L" 09 : 0 : 04", {"2026-3-7 09:06:04"}},
        {kTime, march, L">>59", L" 09 : 05 : 59", {"2026-3-7 09:05:59"}},
        // Refused, then typed anew; refused, then stepped from the value kept.
        {kDate, march, L">1312", L" 2026-12-07", {"2026-12-7 09:05:04"}},
        {kDate, march, L">13^", L" 2026-04-07", {"2026-4-7 09:05:04"}},
        {kTime, march, L"24v", L" 08 : 05 : 04", {"2026-3-7 08:05:04"}},
    };
    const int beeps = UiTest::Headless().BeepCount();
    CheckTyping(cases);
    EXPECT_EQ(UiTest::Headless().BeepCount(), beeps + 21) << "each refusal beeps";
}

TEST(DateTimePicker, ATypedYearFallsWithinTheRangeOrIsRefusedInItsFieldAlone)
{
    const SYSTEMTIME december = Date(2026, 12, 9, 10, 20, 30);
    // What a clock counting unsigned seconds from 1970 holds.
    const std::vector<SYSTEMTIME> clock = {Date(1970, 1, 1), Date(2106, 2, 7, 6, 28, 15)};
    const std::vector<SYSTEMTIME> upTo2050 = {SYSTEMTIME{}, Date(2050, 12, 31)};
    const std::vector<TypingCase> cases = {
        // Without a range two digits lie within 1930 to 2029.
        {kDate, december, L"30>", L" 1930-12-09", {"1930-12-9 10:20:30"}},
        {kDate, december, L"29>", L" 2029-12-09", {"2029-12-9 10:20:30"}},
        // With one, within the hundred years from its earliest.
        {kDate, december, L"45>", L" 2045-12-09", {"2045-12-9 10:20:30"}, clock},
        {kDate, december, L"70>", L" 1970-12-09", {"1970-12-9 10:20:30"}, clock},
        {kDate, december, L"69!", L" 2069-12-09", {"2069-12-9 10:20:30"}, clock},
        {kDate, december, L"5=", L" 2005-12-09", {"2005-12-9 10:20:30"}, clock},
        {L"MM/dd/yy", december, L">>45", L"12/09/45", {"2045-12-9 10:20:30"}, clock},
        {kDate, december, L"50>", L" 2050-12-09", {"2050-12-9 10:20:30"}, upTo2050},
        {kDate, december, L"51>", L" 1951-12-09", {"1951-12-9 10:20:30"}, upTo2050},
        // A value the range cannot hold leaves the date as it was, whole.
        {kDate, december, L"1969", L" 2026-12-09", {}, clock},
        {kDate, december, L"2107>", L" 2026-12-09", {}, clock},
        {kDate, december, L"0045", L" 2026-12-09", {}},
        {kDate, Date(2106, 1, 9), L">02", L" 2106-01-09", {}, clock},
        {kDate, Date(2106, 1, 9), L">>05<02", L" 2106-02-05", {"2106-1-5 00:00:00", "2106-2-5 00:00:00"}, clock},
        {kTime, Date(2106, 2, 7, 5, 0, 0), L"07", L" 05 : 00 : 00", {}, clock},
        {kTime, Date(1970, 1, 1, 5, 0, 0), L"00>30", L" 00 : 30 : 00",
         {"1970-1-1 00:00:00", "1970-1-1 00:30:00"}, clock},
        // Refused, then typed anew.
        {kDate, december, L"2107>>15", L" 2026-12-15", {"2026-12-15 10:20:30"}, clock},
    };
    const int beeps = UiTest::Headless().BeepCount();
    CheckTyping(cases);
    EXPECT_EQ(UiTest::Headless().BeepCount(), beeps + 6) << "each refusal beeps";
}

TEST(DateTimePicker, EnterAndEscAreThePickersOnlyWhileDigitsWait)
{
    Picker p(0);
    p.Focus();
    MSG enter{p.dtp, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    MSG escape{p.dtp, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    const auto wants = [&p](MSG& key) {
        return (SendMessageW(p.dtp, WM_GETDLGCODE, key.wParam, reinterpret_cast<LPARAM>(&key)) & DLGC_WANTMESSAGE) != 0;
    };
    EXPECT_FALSE(wants(enter)) << "the dialog's default button";
    EXPECT_FALSE(wants(escape));
    p.host.Type(L"1");
    EXPECT_TRUE(wants(enter));
    EXPECT_TRUE(wants(escape));
    p.host.Type(L"1");
    EXPECT_FALSE(wants(enter)) << "two digits are taken at once";
}

TEST(DateTimePicker, TheArrowsStepTheChosenFieldAndWrapWithinIt)
{
    Picker p(DTS_SHORTDATEFORMAT, Date(2026, 1, 31));
    p.Focus();
    p.host.Press(VK_DOWN);
    EXPECT_EQ(Ymd(p.Time()), "2026-12-31") << "the month wraps without touching the year";
    p.host.Press(VK_UP);
    p.host.Press(VK_UP);
    EXPECT_EQ(Ymd(p.Time()), "2026-2-28") << "the day is held to the shorter month";
    p.host.Press(VK_RIGHT);
    p.host.Press(VK_UP);
    EXPECT_EQ(Ymd(p.Time()), "2026-2-1");
    p.host.Press(VK_END);
    p.host.Press(VK_UP);
    EXPECT_EQ(p.Changes(), (std::vector<std::string>{"2026-12-31", "2026-1-31", "2026-2-28", "2026-2-1", "2027-2-1"}));
    // The day name moves the date itself.
    p.Format(L"ddd dd");
    p.host.Press(VK_HOME);
    p.host.Press(VK_DOWN);
    EXPECT_EQ(Ymd(p.Time()), "2027-1-31");
    // A time: hours wrap through the day and t flips the half.
    Picker t(DTS_TIMEFORMAT, Date(2026, 3, 7, 23, 59, 0));
    t.Format(L"hh:mm tt");
    t.Focus();
    t.host.Press(VK_UP);
    EXPECT_EQ(t.Text(), L"12:59 AM");
    t.host.Press(VK_END);
    t.host.Press(VK_UP);
    EXPECT_EQ(t.Text(), L"12:59 PM");
    t.host.Press(VK_HOME);
    t.host.Type(L"3");
    EXPECT_EQ(t.Text(), L"03:59 PM");
}

TEST(DateTimePicker, AnArrowChangesItsFieldAloneAndNothingAtTheRangesEnd)
{
    // What a clock counting unsigned seconds from 1970 holds.
    const std::vector<SYSTEMTIME> clock = {Date(1970, 1, 1), Date(2106, 2, 7, 6, 28, 15)};
    const std::vector<SYSTEMTIME> none = {};
    const std::vector<TypingCase> cases = {
        // The year at the range's ends: the date stays whole, nothing is told.
        {kDate, Date(1970, 6, 15, 10, 20, 30), L"v", L" 1970-06-15", {}, clock},
        {kDate, Date(1971, 6, 15, 10, 20, 30), L"vv", L" 1970-06-15", {"1970-6-15 10:20:30"}, clock},
        // Digits typed before a step past the end still count.
        {kDate, Date(2026, 6, 15), L"70v", L" 1970-06-15", {"1970-6-15 00:00:00"}, clock},
        {kDate, Date(2026, 6, 15), L"70^", L" 1971-06-15", {"1971-6-15 00:00:00"}, clock},
        {kDate, Date(2106, 1, 9), L"^", L" 2106-01-09", {}, clock},
        {kDate, Date(2105, 3, 1), L"^", L" 2105-03-01", {}, clock},
        {kDate, Date(2105, 2, 7, 10, 0, 0), L"^", L" 2105-02-07", {}, clock},
        {kDate, Date(2105, 1, 9), L"^", L" 2106-01-09", {"2106-1-9 00:00:00"}, clock},
        // ... and at the calendar's, without a range.
        {kDate, Date(1752, 5, 6), L"v", L" 1752-05-06", {}, none},
        {kDate, Date(9999, 5, 6), L"^", L" 9999-05-06", {}, none},
        {L"ddd yyyy-MM-dd", Date(1752, 1, 1), L"v", L"Sat 1752-01-01", {}, none},
        {L"ddd yyyy-MM-dd", Date(9999, 12, 31), L"^", L"Fri 9999-12-31", {}, none},
        // Month and day wrap within their field, unless that leaves the range.
        {kDate, Date(2106, 1, 9), L">^", L" 2106-01-09", {}, clock},
        {kDate, Date(2106, 1, 7), L">^", L" 2106-02-07", {"2106-2-7 00:00:00"}, clock},
        {kDate, Date(2106, 2, 7), L">v", L" 2106-01-07", {"2106-1-7 00:00:00"}, clock},
        {kDate, Date(2106, 2, 7), L">>^", L" 2106-02-07", {}, clock},
        {kDate, Date(2026, 12, 9), L">^", L" 2026-01-09", {"2026-1-9 00:00:00"}, clock},
        {kDate, Date(1970, 1, 15), L">v", L" 1970-12-15", {"1970-12-15 00:00:00"}, clock},
        {kDate, Date(1970, 1, 1), L">>v", L" 1970-01-31", {"1970-1-31 00:00:00"}, clock},
        // A day past the new month's end follows the month.
        {kDate, Date(2026, 1, 31), L">^", L" 2026-02-28", {"2026-2-28 00:00:00"}, clock},
        {kDate, Date(2024, 2, 29), L"^", L" 2025-02-28", {"2025-2-28 00:00:00"}, clock},
        // Times at the range's last second, and wrapping at its first day.
        {kTime, Date(2106, 2, 7, 6, 28, 15), L"^", L" 06 : 28 : 15", {}, clock},
        {kTime, Date(2106, 2, 7, 6, 28, 15), L">^", L" 06 : 28 : 15", {}, clock},
        {kTime, Date(2106, 2, 7, 6, 28, 15), L">>^", L" 06 : 28 : 15", {}, clock},
        {kTime, Date(2106, 2, 7, 6, 28, 15), L">>v", L" 06 : 28 : 14", {"2106-2-7 06:28:14"}, clock},
        {kTime, Date(1970, 1, 1, 0, 0, 0), L"v", L" 23 : 00 : 00", {"1970-1-1 23:00:00"}, clock},
        {L"hh:mm tt", Date(2106, 2, 7, 6, 28, 15), L">>^", L"06:28 AM", {}, clock},
        // The half of the day flips back within the day: 15:00 is 03:00.
        {L"hh:mm tt", Date(2026, 3, 7, 15, 0, 0), L">>v", L"03:00 AM", {"2026-3-7 03:00:00"}, none},
    };
    const int beeps = UiTest::Headless().BeepCount();
    CheckTyping(cases);
    EXPECT_EQ(UiTest::Headless().BeepCount(), beeps) << "an arrow at the end is no mistake to beep at";
}

TEST(DateTimePicker, TheRangeHoldsEveryChange)
{
    Picker p(DTS_SHORTDATEFORMAT, Date(2026, 3, 15));
    const SYSTEMTIME range[2] = {Date(2026, 3, 1), Date(2026, 3, 31, 23, 59, 59)};
    EXPECT_TRUE(SendMessageW(p.dtp, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range)));
    SYSTEMTIME back[2]{};
    EXPECT_EQ(SendMessageW(p.dtp, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(back)),
              static_cast<LRESULT>(GDTR_MIN | GDTR_MAX));
    EXPECT_EQ(Ymd(back[0]), "2026-3-1");
    EXPECT_EQ(Ymd(back[1]), "2026-3-31");
    p.Focus();
    p.host.Press(VK_UP);
    EXPECT_EQ(Ymd(p.Time()), "2026-3-15") << "April is past the end: the date stays";
    p.host.Press(VK_END);
    p.host.Press(VK_DOWN);
    EXPECT_EQ(Ymd(p.Time()), "2026-3-15");
    EXPECT_TRUE(p.Changes().empty());
    const SYSTEMTIME late = Date(2027, 1, 1);
    EXPECT_TRUE(SendMessageW(p.dtp, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&late)));
    EXPECT_EQ(Ymd(p.Time()), "2026-3-31");
    // Refused: a date that does not exist, a range the wrong way round.
    SYSTEMTIME bad = Date(2026, 2, 1);
    bad.wDay = 30;
    EXPECT_FALSE(SendMessageW(p.dtp, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&bad)));
    const SYSTEMTIME reversed[2] = {Date(2026, 4, 1), Date(2026, 3, 1)};
    EXPECT_FALSE(SendMessageW(p.dtp, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(reversed)));
    EXPECT_FALSE(SendMessageW(p.dtp, DTM_SETSYSTEMTIME, GDT_NONE, 0)) << "no check box, no 'none'";
    EXPECT_EQ(SendMessageW(p.dtp, DTM_GETSYSTEMTIME, 0, 0), GDT_ERROR);
    // Only a minimum.
    EXPECT_TRUE(SendMessageW(p.dtp, DTM_SETRANGE, GDTR_MIN, reinterpret_cast<LPARAM>(range)));
    EXPECT_EQ(SendMessageW(p.dtp, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(back)), static_cast<LRESULT>(GDTR_MIN));
    EXPECT_EQ(back[1].wYear, 0);
}

TEST(DateTimePicker, TheCheckBoxOfShowNoneStandsForNoDate)
{
    Picker p(DTS_SHORTDATEFORMAT | DTS_SHOWNONE);
    LRESULT answer = 0;
    p.Time(&answer);
    EXPECT_EQ(answer, static_cast<LRESULT>(GDT_VALID));
    p.Focus();
    p.host.Click(p.dtp, POINT{8, 11});
    EXPECT_EQ(p.Changes(), (std::vector<std::string>{"none"}));
    p.Time(&answer);
    EXPECT_EQ(answer, static_cast<LRESULT>(GDT_NONE));
    p.host.Type(L"4");
    p.host.Press(VK_UP);
    EXPECT_EQ(p.Changes().size(), 1u) << "no editing without a date";
    p.host.Type(L" ");
    EXPECT_EQ(p.Changes(), (std::vector<std::string>{"none", "2026-3-7"}));
    EXPECT_TRUE(SendMessageW(p.dtp, DTM_SETSYSTEMTIME, GDT_NONE, 0));
    p.Time(&answer);
    EXPECT_EQ(answer, static_cast<LRESULT>(GDT_NONE));
}

TEST(DateTimePicker, TheParentWritesAndStepsACallbackField)
{
    Picker p(0, Date(2026, 3, 7));
    std::vector<std::wstring> asked;
    LONG queriedWidth = 0;
    p.host.m_onNotify = [&](NMHDR* header) {
        if (header->code == DTN_FORMATQUERYW) {
            auto* query = reinterpret_cast<NMDATETIMEFORMATQUERYW*>(header);
            asked.emplace_back(query->pszFormat);
            query->szMax.cx = 60;
            queriedWidth = 60;
        } else if (header->code == DTN_FORMATW) {
            auto* format = reinterpret_cast<NMDATETIMEFORMATW*>(header);
            std::swprintf(format->szDisplay, std::size(format->szDisplay), L"Q%d", (format->st.wMonth + 2) / 3);
        } else if (header->code == DTN_WMKEYDOWNW) {
            auto* key = reinterpret_cast<NMDATETIMEWMKEYDOWNW*>(header);
            if (key->nVirtKey == VK_UP)
                key->st = ZELL::Controls::AddMonths(key->st, 3);
        }
    };
    p.Format(L"XX yyyy");
    EXPECT_EQ(p.Text(), L"Q1 2026");
    p.Focus();
    p.host.Press(VK_UP);
    EXPECT_EQ(p.Text(), L"Q2 2026");
    EXPECT_EQ(p.Changes(), (std::vector<std::string>{"2026-6-7"}));
    p.host.Type(L"4");
    EXPECT_EQ(p.Changes().size(), 1u) << "digits are the parent's too";
    UpdateWindow(p.host.Top());
    EXPECT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), L"XX");
    EXPECT_EQ(queriedWidth, 60);
}

TEST(DateTimePicker, TheCalendarColoursAreKept)
{
    Picker p(0);
    const LRESULT before = SendMessageW(p.dtp, DTM_GETMCCOLOR, MCSC_TITLEBK, 0);
    EXPECT_EQ(SendMessageW(p.dtp, DTM_SETMCCOLOR, MCSC_TITLEBK, RGB(0, 128, 0)), before);
    EXPECT_EQ(SendMessageW(p.dtp, DTM_GETMCCOLOR, MCSC_TITLEBK, 0), static_cast<LRESULT>(RGB(0, 128, 0)));
    EXPECT_EQ(SendMessageW(p.dtp, DTM_GETMCCOLOR, 6, 0), static_cast<LRESULT>(static_cast<COLORREF>(-1)));
    EXPECT_EQ(SendMessageW(p.dtp, DTM_GETMONTHCAL, 0, 0), 0) << "no calendar while it is not dropped down";
}

TEST(DateTimePicker, GoldenPickers)
{
    Picker p(DTS_LONGDATEFORMAT);
    HWND none = p.host.Add(DATETIMEPICK_CLASSW, DTS_SHOWNONE, RECT{10, 40, 210, 62}, 8);
    const SYSTEMTIME fixed = Date(2026, 3, 7);
    SendMessageW(none, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&fixed));
    SendMessageW(none, DTM_SETSYSTEMTIME, GDT_NONE, 0);
    HWND time = p.host.Add(DATETIMEPICK_CLASSW, DTS_TIMEFORMAT, RECT{10, 70, 130, 92}, 9);
    const SYSTEMTIME noon = Date(2026, 3, 7, 12, 30, 0);
    SendMessageW(time, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&noon));
    p.Focus();
    p.host.Press(VK_RIGHT);
    UpdateWindow(p.host.Top());
    UiTest::Drain();
    const std::string shown = std::string(ZELL_CONTROLS_OUTPUT_DIR) + "/date-picker.png";
    std::filesystem::create_directories(ZELL_CONTROLS_OUTPUT_DIR);
    ASSERT_TRUE(UiTest::Headless().SaveAsPng(NativeWindowOf(p.host.Top()), shown));
    EXPECT_TRUE(UiTest::MatchesGolden(shown, "date-picker", ZELL_CONTROLS_GOLDEN_DIR));
}

TEST(DateTimePicker, FreeTextGoesToTheParentWhichAnswersWithADate)
{
    Picker p(WS_TABSTOP | DTS_SHORTDATEFORMAT | DTS_APPCANPARSE);
    std::wstring heardText;
    p.host.m_onNotify = [&heardText](NMHDR* header) {
        if (header->code != DTN_USERSTRINGW)
            return;
        auto* note = reinterpret_cast<NMDATETIMESTRINGW*>(header);
        heardText = note->pszUserString;
        if (heardText == L"tomorrow") {
            EXPECT_EQ(Ymd(note->st), "2026-3-7") << "starts from the date shown";
            note->st.wDay = 8;
        } else {
            note->dwFlags = static_cast<DWORD>(GDT_ERROR);
        }
    };
    p.Focus();
    p.host.Press(VK_F2);
    HWND edit = GetFocus();
    ASSERT_NE(edit, p.dtp);
    EXPECT_EQ(GetParent(edit), p.dtp) << "an edit over the fields takes the text";
    EXPECT_EQ(TextOf(edit), p.Text());
    p.host.Type(L"tomorrow");
    p.host.Press(VK_RETURN);
    EXPECT_EQ(heardText, L"tomorrow");
    EXPECT_EQ(GetFocus(), p.dtp);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(Ymd(p.Time()), "2026-3-8");
    EXPECT_EQ(p.Changes(), std::vector<std::string>{"2026-3-8"});

    // A text the parent cannot read keeps the date; Esc asks nothing.
    p.host.Clear();
    p.host.Press(VK_F2);
    p.host.Type(L"someday");
    p.host.Press(VK_RETURN);
    EXPECT_EQ(heardText, L"someday");
    EXPECT_EQ(Ymd(p.Time()), "2026-3-8");
    p.host.Press(VK_F2);
    p.host.Type(L"never");
    p.host.Press(VK_ESCAPE);
    EXPECT_EQ(heardText, L"someday");
    EXPECT_TRUE(p.Changes().empty());

    // Without DTS_APPCANPARSE F2 opens nothing.
    Picker plain(WS_TABSTOP | DTS_SHORTDATEFORMAT);
    plain.Focus();
    plain.host.Press(VK_F2);
    EXPECT_EQ(GetFocus(), plain.dtp);
}

TEST(DateTimePicker, AParentsDateOutsideTheRangeIsRefusedAsATypedOneIs)
{
    Picker p(WS_TABSTOP | DTS_SHORTDATEFORMAT | DTS_APPCANPARSE, Date(2026, 3, 7));
    const SYSTEMTIME range[2] = {Date(2026, 1, 1), Date(2026, 12, 31, 23, 59, 59)};
    ASSERT_TRUE(SendMessageW(p.dtp, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range)));
    p.host.m_onNotify = [](NMHDR* header) {
        if (header->code == DTN_USERSTRINGW)
            reinterpret_cast<NMDATETIMESTRINGW*>(header)->st.wYear = 2027;
    };
    p.Focus();
    const int beeps = UiTest::Headless().BeepCount();
    p.host.Press(VK_F2);
    p.host.Type(L"next year");
    p.host.Press(VK_RETURN);
    EXPECT_EQ(Ymd(p.Time()), "2026-3-7") << "not held to 31 December";
    EXPECT_TRUE(p.Changes().empty());
    EXPECT_EQ(UiTest::Headless().BeepCount(), beeps + 1);
}
