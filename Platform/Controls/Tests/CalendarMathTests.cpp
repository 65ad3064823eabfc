// The calendar's arithmetic at the turns of the centuries, where the leap
// years go by the four hundred years: the clock page counts up to 2106.
#include "Platform/Controls/CalendarMath.h"

#include <gtest/gtest.h>

using namespace ZELL::Controls;

TEST(CalendarMath, FebruaryHasTwentyNineDaysInLeapYearsAloneCenturiesByFourHundred)
{
    struct Row {
        int year;
        int days;
    };
    const Row rows[] = {{1900, 28}, {1970, 28}, {2000, 29}, {2026, 28}, {2040, 29},
                        {2100, 28}, {2104, 29}, {2106, 28}, {2400, 29}};
    for (const Row& row : rows)
        EXPECT_EQ(DaysInMonth(row.year, 2), row.days) << row.year;
    EXPECT_EQ(DaysInMonth(2100, 1), 31);
    EXPECT_EQ(DaysInMonth(2100, 4), 30);
    EXPECT_EQ(DaysInMonth(2100, 13), 0);
}

TEST(CalendarMath, TheDaysOfTheWeekRunOnAcrossTheCenturies)
{
    struct Row {
        int year, month, day;
        int weekday;  // 0 for Sunday
    };
    const Row rows[] = {{1970, 1, 1, 4}, {2000, 2, 29, 2}, {2000, 3, 1, 3},
                        {2100, 2, 28, 0}, {2100, 3, 1, 1}, {2106, 2, 7, 0}};
    for (const Row& row : rows)
        EXPECT_EQ(DayOfWeek(row.year, row.month, row.day), row.weekday) << row.year << "-" << row.month << "-" << row.day;
    SYSTEMTIME leapDay{};
    leapDay.wYear = 2100;
    leapDay.wMonth = 2;
    leapDay.wDay = 29;
    EXPECT_FALSE(IsValidTime(leapDay));
    leapDay.wYear = 2000;
    EXPECT_TRUE(IsValidTime(leapDay));
    SYSTEMTIME lastOfFebruary = leapDay;
    lastOfFebruary.wYear = 2100;
    lastOfFebruary.wDay = 28;
    EXPECT_EQ(AddDays(lastOfFebruary, 1).wMonth, 3) << "2100 has no 29 February";
}
