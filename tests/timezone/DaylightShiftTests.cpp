/*
 * Checks the seconds that DaylightShiftAt gives for a second of the day, a day, a month and a
 * year. Where the rule is fixed, ParsedRule reads it from text and the test passes it on; the last
 * test lets the function read TZ itself, where -1 means that there is no usable rule and 0 that
 * daylight time is off. ForEachMoment goes through a whole year for rules that must never shift.
 */
#include "calendar/CalendarArithmetic.h"
#include "tests/support/ScopedEnvironmentVariable.h"
#include "timezone/DaylightShift.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

TzRule ParsedRule(std::string_view value) {
    TzRule rule;
    // Only records a failure and still returns the rule, because an ASSERT cannot stand in a
    // function that returns a value.
    EXPECT_EQ(ParseTzRule(value, rule), 1) << value;
    return rule;
}

// Every day of the year at the given seconds of the day.
template <typename Check>
void ForEachMoment(USHORT year, Check check) {
    for (USHORT month = 1; month <= 12; ++month) {
        // The table is indexed by the month's number and has 28 days for February, so the leap day
        // is added here.
        const auto length =
            static_cast<USHORT>(MonthLengths[month] + (month == 2 ? IsLeapYear(year) : 0));
        for (USHORT day = 1; day <= length; ++day) {
            // Midnight, 2:00, 3:00 and the last second of the day: the rules' own switching times
            // and both ends of the day.
            for (const LONG second : {0, 7200, 10800, 86399}) {
                check(second, day, month);
            }
        }
    }
}

struct MomentCase {
    LONG second;
    USHORT day, month;
    LONG shift;
};

// 2024: from the last Sunday of March (31st) 2:00 to the last Sunday of October (27th) 3:00.
constexpr MomentCase CentralEurope2024[] = {
    {86399, 30, 3, 0},   {0, 31, 3, 0},        {7200, 31, 3, 0}, // start instant: still off
    {7201, 31, 3, 3600}, {90000, 31, 3, 3600}, // seconds past midnight stay on the same day
    {0, 1, 4, 3600},     {43200, 15, 7, 3600}, {10800, 27, 10, 3600}, // end instant: still on
    {10801, 27, 10, 0},  {0, 28, 10, 0},       {0, 15, 1, 0},         {0, 31, 12, 0},
};

TEST(DaylightShiftAt, WindowOpensAfterTheStartAndClosesAfterTheEnd) {
    const TzRule rule = ParsedRule("CET-1CES,3,-1,0,7200,10,-1,0,10800,3600");
    for (const MomentCase& c : CentralEurope2024) {
        SCOPED_TRACE(testing::Message() << c.second << " on " << c.day << "." << c.month);
        EXPECT_EQ(DaylightShiftAt(rule, c.second, c.day, c.month, 2024), c.shift);
    }
    // 2025: last Sundays are 30 March and 26 October.
    EXPECT_EQ(DaylightShiftAt(rule, 7201, 30, 3, 2025), 3600);
    EXPECT_EQ(DaylightShiftAt(rule, 7201, 31, 3, 2025), 3600);
    // On this date in 2024 daylight time was still on at midnight. Now the end was a day earlier,
    // so the bounds have to be worked out for the year given.
    EXPECT_EQ(DaylightShiftAt(rule, 0, 27, 10, 2025), 0);
}

TEST(DaylightShiftAt, FixedDayOfTheMonthWhenTheWeekIs0) {
    // With week 0 the next number is the day itself: 4,0,25,3600 is 25 April at 1:00, and
    // 9,0,5,7200 is 5 September at 2:00. The last number is the shift of 1800 seconds.
    const TzRule rule = ParsedRule("ABC0DEF,4,0,25,3600,9,0,5,7200,1800");
    constexpr MomentCase Cases[] = {
        {86399, 24, 4, 0},  {3600, 25, 4, 0}, {3601, 25, 4, 1800}, {0, 26, 4, 1800},
        {7200, 5, 9, 1800}, {7201, 5, 9, 0},  {0, 6, 9, 0},
    };
    for (const MomentCase& c : Cases) {
        SCOPED_TRACE(testing::Message() << c.second << " on " << c.day << "." << c.month);
        EXPECT_EQ(DaylightShiftAt(rule, c.second, c.day, c.month, 2024), c.shift);
    }
}

TEST(DaylightShiftAt, SouthernRuleIsNeverInForce) {
    // Daylight time from October to March would span the year's end.
    const TzRule rule = ParsedRule("AES-10AED,10,1,0,7200,3,1,0,10800,3600");
    // The start in October lies after the end in March, so no moment of the year is both past the
    // start and before the end.
    ForEachMoment(2024, [&](LONG second, USHORT day, USHORT month) {
        EXPECT_EQ(DaylightShiftAt(rule, second, day, month, 2024), 0) << day << "." << month;
    });
}

TEST(DaylightShiftAt, ZeroShiftIsZeroInsideTheWindow) {
    // The rule is complete and its shift is 0, so the answer is 0 and not the -1 of a missing
    // rule.
    const TzRule rule = ParsedRule("CET-1CES,3,-1,0,7200,10,-1,0,10800,0");
    ForEachMoment(2024, [&](LONG second, USHORT day, USHORT month) {
        EXPECT_EQ(DaylightShiftAt(rule, second, day, month, 2024), 0) << day << "." << month;
    });
}

TEST(DaylightShiftAt, ReadsTzAfreshAndGivesMinus1WithoutRules) {
    ScopedEnvironmentVariable tz("TZ", std::nullopt);
    EXPECT_EQ(DaylightShiftAt(43200, 15, 7, 2024), -1);
    tz.Set("CET-1CES");
    EXPECT_EQ(DaylightShiftAt(43200, 15, 7, 2024), -1);
    // Only the last number, the shift, is missing, and that already makes the rule unusable.
    tz.Set("CET-1CES,3,-1,0,7200,10,-1,0,10800");
    EXPECT_EQ(DaylightShiftAt(43200, 15, 7, 2024), -1);
    tz.Set("CET-1CES,3,-1,0,7200,10,-1,0,10800,3600");
    EXPECT_EQ(DaylightShiftAt(43200, 15, 7, 2024), 3600);
    EXPECT_EQ(DaylightShiftAt(43200, 15, 1, 2024), 0);
    tz.Set("CET-1CES,3,-1,0,7200,10,-1,0,10800,1800");
    EXPECT_EQ(DaylightShiftAt(43200, 15, 7, 2024), 1800);
}

} // namespace
