#include "calendar/HolidayTable.h"

#include "calendar/CalendarArithmetic.h"

#include <array>
#include <gtest/gtest.h>
#include <string_view>

namespace {

struct HolidayCase {
    USHORT day;
    USHORT month;
    USHORT year;
    std::string_view name;
};

// The weekday of DATETIME for the date.
USHORT WeekdayOf(const HolidayCase& c) {
    return DayOfWeek(static_cast<SHORT>(c.day), static_cast<float>(c.month),
                     static_cast<SHORT>(c.year));
}

void ExpectHolidays(const auto& cases) {
    for (const HolidayCase& c : cases) {
        EXPECT_EQ(HolidayName(c.day, c.month, c.year, WeekdayOf(c)), c.name)
            << c.day << '.' << c.month << '.' << c.year;
    }
}

TEST(HolidayTable, EveryRowOnItsDay) {
    constexpr std::array<HolidayCase, 28> cases = {{
        {1, 1, 2023, "Neujahr"},
        {6, 1, 2023, "Heilige Drei Könige"},
        {14, 2, 2024, "Valentinstag"},
        {29, 3, 2024, "Karfreitag"},
        {31, 3, 2024, "Ostersonntag"},
        {1, 4, 2024, "Ostermontag"},
        {1, 5, 2024, "Tag der Arbeit"},
        {12, 5, 2024, "Muttertag"},
        {9, 5, 2024, "Christi Himmelfahrt"},
        {19, 5, 2024, "Pfingstsonntag"},
        {20, 5, 2024, "Pfingsmontag"},
        {30, 5, 2024, "Fronleichnam"},
        {15, 8, 2024, "Mariä Himmelfahrt"},
        {3, 10, 2024, "Tag der Deutschen Einheit"},
        {31, 10, 2023, "Reformationstag"},
        {1, 11, 2024, "Allerheiligen"},
        {6, 12, 2024, "Nikolaus"},
        {19, 11, 2023, "Volkstrauertag"},
        {22, 11, 2023, "Buß- und Bettag"},
        {26, 11, 2023, "Totensonntag"},
        {3, 12, 2023, "1. Advent"},
        {10, 12, 2023, "2. Advent"},
        {17, 12, 2023, "3. Advent"},
        {24, 12, 2023, "4. Advent"}, // a Sunday: 4. Advent wins over Heiligabend
        {24, 12, 2024, "Heiligabend"},
        {25, 12, 2024, "1. Weihnachtstag"},
        {26, 12, 2024, "2. Weihnachtstag"},
        {31, 12, 2024, "Silvester"},
    }};
    ExpectHolidays(cases);
}

TEST(HolidayTable, EarlierRowWinsWhereTwoFallOnOneDay) {
    constexpr std::array<HolidayCase, 8> cases = {{
        {24, 12, 2017, "4. Advent"},
        {24, 12, 2020, "Heiligabend"},
        {6, 12, 2020, "Nikolaus"},      // also 2. Advent
        {1, 5, 2008, "Tag der Arbeit"}, // also Christi Himmelfahrt
        {1, 5, 1913, "Tag der Arbeit"}, // also Christi Himmelfahrt
        {11, 5, 2008, "Muttertag"},     // also Pfingstsonntag
        {13, 5, 2035, "Muttertag"},     // also Pfingstsonntag
        {12, 5, 2008, "Pfingsmontag"},
    }};
    ExpectHolidays(cases);
}

TEST(HolidayTable, MovableDaysAreSundaysAndWednesdaysWhereTheyBelong) {
    constexpr std::array<std::pair<std::string_view, USHORT>, 9> expectedWeekdays = {{
        {"Muttertag", 0},
        {"Volkstrauertag", 0},
        {"Buß- und Bettag", 3},
        {"Totensonntag", 0},
        {"1. Advent", 0},
        {"2. Advent", 0},
        {"3. Advent", 0},
        {"4. Advent", 0},
        {"Ostersonntag", 0},
    }};
    for (USHORT year = 1901; year <= 2099; ++year) {
        for (USHORT dayOfYear = 1; dayOfYear <= 365 + IsLeapYear(year); ++dayOfYear) {
            const CalendarDate date =
                DateFromDayOfYear(static_cast<SHORT>(dayOfYear), static_cast<SHORT>(year));
            const auto day = static_cast<USHORT>(date.day);
            const auto month = static_cast<USHORT>(date.month);
            const USHORT weekday = DayOfWeek(date.day, static_cast<float>(month), date.year);
            const std::string_view name = HolidayName(day, month, year, weekday);
            for (const auto& [holiday, expected] : expectedWeekdays) {
                if (name == holiday) {
                    ASSERT_EQ(weekday, expected)
                        << name << ' ' << day << '.' << month << '.' << year;
                }
            }
        }
    }
}

TEST(HolidayTable, OtherDaysGiveTheWeekdayName) {
    EXPECT_EQ(HolidayName(2, 1, 2024, 2), "Dienstag");
    EXPECT_EQ(HolidayName(7, 1, 2024, 0), "Sonntag");
    EXPECT_EQ(HolidayName(6, 1, 2024, 6), "Heilige Drei Könige");
    // A weekday outside 0-6 is taken from the date.
    EXPECT_EQ(HolidayName(2, 1, 2024, 9), "Dienstag");
}

} // namespace
