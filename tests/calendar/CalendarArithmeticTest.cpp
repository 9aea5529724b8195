/*
 * Holds the calendar functions against answers worked out elsewhere. Sweeps walk through long
 * spans of dates or years and take their expected values from std::chrono and the rules in the
 * reference namespace, while fixed tables pin leap days, year ends and input outside the calendar.
 * In the daily sweep a date is counted as sys_days, and ToDate splits it into the parts that the
 * calls need. The sweeps use ASSERT and stop at the first mismatch; the tables use EXPECT, so one
 * run shows all wrong rows.
 */
#include "calendar/CalendarArithmetic.h"

#include "tests/calendar/ReferenceCalendar.h"

#include <chrono>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace std::chrono;

struct Date {
    USHORT day;
    USHORT month;
    USHORT year;
};

Date ToDate(const year_month_day& date) {
    return {static_cast<USHORT>(static_cast<unsigned>(date.day())),
            static_cast<USHORT>(static_cast<unsigned>(date.month())),
            static_cast<USHORT>(static_cast<int>(date.year()))};
}

TEST(CalendarArithmetic, EveryDateFrom1901To2099MatchesIndependentCalendar) {
    const sys_days first = sys_days{1901y / January / 1};
    const sys_days last = sys_days{2099y / December / 31};
    for (sys_days date = first; date <= last; date += days{1}) {
        const year_month_day ymd{date};
        const Date d = ToDate(ymd);
        const sys_days firstOfYear = sys_days{ymd.year() / January / 1};
        // The difference counts from zero, so 1 is added: 1 January gives 1, and 31 December 2024
        // gives 365 + 1 = 366.
        const auto dayOfYear = static_cast<USHORT>((date - firstOfYear).count() + 1);
        const auto sundayBased = static_cast<USHORT>(weekday{date}.c_encoding());
        SCOPED_TRACE(testing::Message() << d.day << '.' << d.month << '.' << d.year);

        ASSERT_EQ(WeekOfYear(d.day, d.month, d.year), reference::IsoWeek(date));
        ASSERT_EQ(DayOfWeek(static_cast<SHORT>(d.day), static_cast<float>(d.month),
                            static_cast<SHORT>(d.year)),
                  sundayBased);
        // Turns Sunday = 0 into Monday = 0: Sunday gives (0 + 6) % 7 = 6 and Monday gives 7 % 7 =
        // 0.
        ASSERT_EQ(DayOfWeekFromMonday(d.day, d.month, d.year), (sundayBased + 6) % 7);
        ASSERT_EQ(DayOfYear(d.day, d.month, d.year), dayOfYear);
        // Feeding the day number back has to return the starting date, which makes
        // DateFromDayOfYear the inverse of DayOfYear.
        const CalendarDate back =
            DateFromDayOfYear(static_cast<SHORT>(dayOfYear), static_cast<SHORT>(d.year));
        ASSERT_EQ(back.day, d.day);
        ASSERT_EQ(back.month, d.month);
        ASSERT_EQ(back.year, d.year);
    }
}

TEST(CalendarArithmetic, LeapYears) {
    constexpr std::array<std::pair<USHORT, USHORT>, 6> cases = {
        {{1900, 0}, {2000, 1}, {2023, 0}, {2024, 1}, {2100, 0}, {2400, 1}}};
    for (const auto& [year, leap] : cases) {
        EXPECT_EQ(IsLeapYear(year), leap) << year;
    }
}

// The small operations work at compile time too.
static_assert(IsLeapYear(2000) == 1 && IsLeapYear(1900) == 0);
static_assert(DayOfWeek(1, 1.0F, 2024) == 1 && DayOfWeekFromMonday(7, 1, 2024) == 6);
static_assert(DayOfYear(31, 12, 2024) == 366);

TEST(CalendarArithmetic, WeekdayExamples) {
    EXPECT_EQ(DayOfWeek(1, 1.0F, 2024), 1);
    EXPECT_EQ(DayOfWeek(7, 1.0F, 2024), 0);
    EXPECT_EQ(DayOfWeek(6, 1.0F, 2024), 6);
    EXPECT_EQ(DayOfWeekFromMonday(7, 1, 2024), 6);
    EXPECT_EQ(DayOfWeekFromMonday(1, 1, 2024), 0);
}

TEST(CalendarArithmetic, MonthOutsideTheYearGivesAWeekdayAndNoFault) {
    // No weekday is right for such a month, so just the upper bound is checked. Converting NaN or
    // an infinity to an integer is undefined in C++, so the function has to catch these values
    // before it converts the month.
    for (const float month :
         {0.0F, -3.0F, 13.0F, 1e9F, std::numeric_limits<float>::quiet_NaN(),
          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        EXPECT_LE(DayOfWeek(1, month, 2024), 6) << month;
    }
    EXPECT_LE(DayOfWeek(1, 1.0F, -5), 6);
}

TEST(CalendarArithmetic, EasterMatchesAnIndependentRuleFrom1583To2500) {
    for (int y = 1583; y <= 2500; ++y) {
        const sys_days easter{reference::Easter(y)};
        const auto expected = (easter - sys_days{year{y} / January / 1}).count() + 1;
        ASSERT_EQ(EasterDayOfYear(static_cast<USHORT>(y)), expected) << y;
    }
}

TEST(CalendarArithmetic, EasterExamplesAndExceptions) {
    // March ends on day 90, or on day 91 in a leap year, so 19 April is day 109 in 1981 and day
    // 110 in 2076.
    constexpr std::array<std::pair<USHORT, USHORT>, 6> cases = {{
        {2024, 91},  // 31 March
        {2025, 110}, // 20 April
        {1954, 108}, // 18 April, e = 6 and d = 28
        {1981, 109}, // 19 April, e = 6 and d = 29
        {2049, 108}, // 18 April
        {2076, 110}, // 19 April in a leap year
    }};
    for (const auto& [y, dayOfYear] : cases) {
        EXPECT_EQ(EasterDayOfYear(y), dayOfYear) << y;
    }
}

TEST(CalendarArithmetic, DayOfYearAroundFebruary) {
    EXPECT_EQ(DayOfYear(29, 2, 2024), 60);
    EXPECT_EQ(DayOfYear(1, 3, 2024), 61);
    EXPECT_EQ(DayOfYear(1, 3, 2023), 60);
    EXPECT_EQ(DayOfYear(31, 12, 2024), 366);
}

TEST(CalendarArithmetic, DateFromDayOfYearOutsideTheYearIsClamped) {
    struct Case {
        SHORT dayOfYear;
        SHORT year;
        SHORT day;
        SHORT month;
    };
    // Day 60 is 29 February in 2024 but 1 March in 2023. Day 366 lies past the end of 2023 and
    // yields 31 December of the same year, not a date in 2024.
    constexpr std::array<Case, 6> cases = {{
        {60, 2024, 29, 2},
        {60, 2023, 1, 3},
        {0, 2024, 1, 1},
        {-40, 2024, 1, 1},
        {367, 2024, 31, 12},
        {366, 2023, 31, 12},
    }};
    for (const Case& c : cases) {
        const CalendarDate date = DateFromDayOfYear(c.dayOfYear, c.year);
        EXPECT_EQ(date.day, c.day) << c.dayOfYear << ' ' << c.year;
        EXPECT_EQ(date.month, c.month) << c.dayOfYear << ' ' << c.year;
        EXPECT_EQ(date.year, c.year);
    }
}

TEST(CalendarArithmetic, WeeksAcrossYearEnds) {
    struct Case {
        Date date;
        USHORT week;
    };
    // A week belongs to the year that holds its Thursday. 29 December 2014 is a Monday whose
    // Thursday is 1 January 2015, hence week 1; 1 January 2017 is a Sunday and still lies in week
    // 52 of 2016.
    constexpr std::array<Case, 13> cases = {{
        {{31, 12, 2015}, 53},
        {{1, 1, 2016}, 53},
        {{3, 1, 2016}, 53},
        {{4, 1, 2016}, 1},
        {{29, 12, 2014}, 1},
        {{30, 12, 2019}, 1},
        {{31, 12, 2020}, 53},
        {{3, 1, 2021}, 53},
        {{1, 1, 2017}, 52},
        {{28, 12, 2026}, 53},
        {{29, 12, 2026}, 53},
        {{31, 12, 2024}, 1},
        {{24, 12, 2020}, 52},
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(WeekOfYear(c.date.day, c.date.month, c.date.year), c.week)
            << c.date.day << '.' << c.date.month << '.' << c.date.year;
    }
}

} // namespace
