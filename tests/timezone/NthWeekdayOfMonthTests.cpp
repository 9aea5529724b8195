#include "timezone/TzRule.h"

#include <gtest/gtest.h>

namespace {

struct NthWeekdayCase {
    LONG week, weekday, month, year;
    SHORT day;
};

constexpr NthWeekdayCase Cases[] = {
    {-1, 0, 3, 2024, 31}, // last Sunday of March, itself a Sunday
    {1, 0, 4, 2024, 7},   // first Sunday of April; the month starts on a Monday
    {1, 1, 1, 2024, 1},   // the 1st is the weekday itself
    {2, 1, 1, 2024, 8},
    {-1, 0, 10, 2024, 27},
    {-2, 0, 10, 2024, 20},
    {-4, 0, 10, 2024, 6},
    {4, 6, 11, 2028, 25},
    {-1, 0, 12, 2024, 29}, // December has 31 days: the 31st is a Tuesday
    {-1, 2, 12, 2024, 31},
    {-1, 4, 2, 2024, 29}, // February of a leap year has 29 days: the 29th is a Thursday
    {-1, 3, 2, 2024, 28},
    {-1, 3, 2, 2023, 22}, // and 28 in other years
    {-1, 2, 2, 2023, 28},
    {-1, 1, 2, 2100, 22}, // 2100 is no leap year: the 28th is a Sunday
    // Weeks outside -4..4 leave the month; far ones are limited to SHORT's range.
    {5, 0, 3, 2024, 31},
    {6, 0, 3, 2024, 38},
    {-6, 0, 3, 2024, -4},
    {1000000000, 0, 3, 2024, 32767},
    {-1000000000, 0, 3, 2024, -32768},
    // Week 0 and months outside 1..12 match no day.
    {0, 0, 3, 2024, 0},
    {1, 0, 13, 2024, 0},
    {-1, 0, 0, 2024, 0},
};

TEST(NthWeekdayOfMonth, CountsFromTheFirstOrLastOccurrence) {
    for (const NthWeekdayCase& c : Cases) {
        SCOPED_TRACE(testing::Message()
                     << c.week << ", " << c.weekday << ", " << c.month << ", " << c.year);
        EXPECT_EQ(NthWeekdayOfMonth(c.week, c.weekday, c.month, c.year), c.day);
    }
}

} // namespace
