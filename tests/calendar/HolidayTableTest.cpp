/*
 * Checks that HolidayName gives the holiday of a date, or the weekday name when there is none.
 * Tables of known dates go through ExpectHolidays, which derives the weekday argument with
 * WeekdayOf. A sweep over two centuries then compares each date with the list from
 * ReferenceHolidays, which is built from the Easter date and the last Sunday up to Christmas Eve.
 * Where two holidays share a day the earlier row counts, so the order of that list is part of the
 * expectation.
 */
#include "calendar/HolidayTable.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarNames.h"
#include "tests/calendar/ReferenceCalendar.h"

#include <array>
#include <chrono>
#include <gtest/gtest.h>
#include <string_view>
#include <utility>
#include <vector>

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

// The auto parameter makes this a template, so tables of different lengths can share it.
void ExpectHolidays(const auto& cases) {
    for (const HolidayCase& c : cases) {
        EXPECT_EQ(HolidayName(c.day, c.month, c.year, WeekdayOf(c)), c.name)
            << c.day << '.' << c.month << '.' << c.year;
    }
}

TEST(HolidayTable, EveryRowOnItsDay) {
    // One row for each name in the table. The movable days of 2024 follow from Easter on 31 March,
    // for example Christi Himmelfahrt 39 days later on 9 May. The Advent rows use 2023, when 24
    // December is itself a Sunday.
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
    // Easter on 23 March 2008 puts Christi Himmelfahrt 39 days later on 1 May and Pfingstsonntag
    // 49 days later on 11 May, which is also the second Sunday of May.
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

// The table's holidays of a year, in its order, each dated with std::chrono's calendar.
std::vector<std::pair<std::chrono::sys_days, std::string_view>> ReferenceHolidays(int y) {
    using namespace std::chrono;
    const year yr{y};
    const sys_days easter{reference::Easter(y)};
    const sys_days christmasEve{yr / December / 24};
    // Subtracting weekdays gives 0 to 6 days, so this is the last Sunday on or before 24 December.
    // In 2020 that day is a Thursday, and 4 days back lead to 20 December; in 2023 it is a Sunday
    // and stays as it is.
    const sys_days fourthAdvent = christmasEve - (weekday{christmasEve} - Sunday);
    // Keep the rows in the order of precedence, because the sweep takes the first one that matches
    // a date. The 32 days of Buß- und Bettag lead from a Sunday back to a Wednesday, eleven days
    // before the first Advent.
    return {
        {sys_days{yr / January / 1}, "Neujahr"},
        {sys_days{yr / January / 6}, "Heilige Drei Könige"},
        {sys_days{yr / February / 14}, "Valentinstag"},
        {easter - days{2}, "Karfreitag"},
        {easter, "Ostersonntag"},
        {easter + days{1}, "Ostermontag"},
        {sys_days{yr / May / 1}, "Tag der Arbeit"},
        {sys_days{yr / May / Sunday[2]}, "Muttertag"},
        {easter + days{39}, "Christi Himmelfahrt"},
        {easter + days{49}, "Pfingstsonntag"},
        {easter + days{50}, "Pfingsmontag"},
        {easter + days{60}, "Fronleichnam"},
        {sys_days{yr / August / 15}, "Mariä Himmelfahrt"},
        {sys_days{yr / October / 3}, "Tag der Deutschen Einheit"},
        {sys_days{yr / October / 31}, "Reformationstag"},
        {sys_days{yr / November / 1}, "Allerheiligen"},
        {sys_days{yr / December / 6}, "Nikolaus"},
        {fourthAdvent - weeks{5}, "Volkstrauertag"},
        {fourthAdvent - days{32}, "Buß- und Bettag"},
        {fourthAdvent - weeks{4}, "Totensonntag"},
        {fourthAdvent - weeks{3}, "1. Advent"},
        {fourthAdvent - weeks{2}, "2. Advent"},
        {fourthAdvent - weeks{1}, "3. Advent"},
        {fourthAdvent, "4. Advent"},
        {christmasEve, "Heiligabend"},
        {sys_days{yr / December / 25}, "1. Weihnachtstag"},
        {sys_days{yr / December / 26}, "2. Weihnachtstag"},
        {sys_days{yr / December / 31}, "Silvester"},
    };
}

TEST(HolidayTable, EveryDateFrom1901To2099MatchesIndependentDates) {
    using namespace std::chrono;
    for (int y = 1901; y <= 2099; ++y) {
        const auto holidays = ReferenceHolidays(y);
        for (sys_days date{year{y} / January / 1}; date <= sys_days{year{y} / December / 31};
             date += days{1}) {
            // The type needs its full name here, since the new variable weekday already hides it
            // within its own initializer.
            const auto weekday = static_cast<USHORT>(std::chrono::weekday{date}.c_encoding());
            std::string_view expected = WeekdayNames[weekday];
            for (const auto& [holidayDate, name] : holidays) {
                // Stopping at the first match settles shared days: on 24 December 2017 the search
                // ends at 4. Advent and does not reach Heiligabend.
                if (holidayDate == date) {
                    expected = name;
                    break;
                }
            }
            const year_month_day ymd{date};
            const auto day = static_cast<USHORT>(static_cast<unsigned>(ymd.day()));
            const auto month = static_cast<USHORT>(static_cast<unsigned>(ymd.month()));
            ASSERT_EQ(HolidayName(day, month, static_cast<USHORT>(y), weekday), expected)
                << day << '.' << month << '.' << y;
        }
    }
}

TEST(HolidayTable, OtherDaysGiveTheWeekdayName) {
    EXPECT_EQ(HolidayName(2, 1, 2024, 2), "Dienstag");
    EXPECT_EQ(HolidayName(7, 1, 2024, 0), "Sonntag");
    // A Saturday, but the holiday goes before the weekday name.
    EXPECT_EQ(HolidayName(6, 1, 2024, 6), "Heilige Drei Könige");
    // A weekday outside 0-6 is taken from the date.
    EXPECT_EQ(HolidayName(2, 1, 2024, 9), "Dienstag");
}

} // namespace
