#include "calendar/CalendarArithmetic.h"
#include "moon/MoonPhaseSearch.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

DATETIME Today(UCHAR day, UCHAR month, USHORT year) {
    DATETIME today;
    today.hours = 17;
    today.minutes = 5;
    today.seconds = 30;
    today.hundredths = 42;
    today.day = day;
    today.month = month;
    today.year = year;
    today.timezone = -60;
    today.weekday = 6; // deliberately wrong; the search sets the weekday of each phase day
    return today;
}

struct ExpectedPhaseDay {
    MoonPhase phase;
    UCHAR day, month;
    USHORT year;
    UCHAR weekday; // 0 = Sunday
};

struct SearchCase {
    UCHAR day, month;
    USHORT year;
    std::vector<ExpectedPhaseDay> phaseDays;
};

const SearchCase SearchCases[] = {
    {1,
     1,
     2000,
     {{NewMoon, 6, 1, 2000, 4},
      {FirstQuarter, 14, 1, 2000, 5},
      {FullMoon, 21, 1, 2000, 5},
      {LastQuarter, 28, 1, 2000, 5},
      {NewMoon, 5, 2, 2000, 6}}},
    // The dialog opened on a phase day, then "~Weiter": ten rows across the year's end.
    {23,
     12,
     2003,
     {{NewMoon, 23, 12, 2003, 2},
      {FirstQuarter, 30, 12, 2003, 2},
      {FullMoon, 7, 1, 2004, 3},
      {LastQuarter, 15, 1, 2004, 4},
      {NewMoon, 21, 1, 2004, 3},
      {FirstQuarter, 29, 1, 2004, 4},
      {FullMoon, 6, 2, 2004, 5},
      {LastQuarter, 13, 2, 2004, 5},
      {NewMoon, 20, 2, 2004, 5},
      {FirstQuarter, 28, 2, 2004, 6}}},
    {3,
     12,
     2024,
     {{FirstQuarter, 8, 12, 2024, 0},
      {FullMoon, 15, 12, 2024, 0},
      {LastQuarter, 22, 12, 2024, 0},
      {NewMoon, 30, 12, 2024, 1},
      {FirstQuarter, 6, 1, 2025, 1}}},
    // The new moon of 16 November 2028 is found.
    {10, 11, 2028, {{NewMoon, 16, 11, 2028, 4}, {FirstQuarter, 23, 11, 2028, 4}}},
    // A full moon on the last day of a leap year.
    {25, 12, 2028, {{FullMoon, 31, 12, 2028, 0}, {LastQuarter, 7, 1, 2029, 0}}},
};

TEST(FindNextPhaseDay, FindsThePhasesDayByDayAcrossYearEnds) {
    for (const SearchCase& c : SearchCases) {
        SCOPED_TRACE(testing::Message()
                     << "from " << int{c.day} << "." << int{c.month} << "." << c.year);
        MoonSearchPosition position;
        const DATETIME today = Today(c.day, c.month, c.year);
        StartMoonSearch(position, today);
        for (const ExpectedPhaseDay& expected : c.phaseDays) {
            const MoonPhaseDay found = FindNextPhaseDay(position);
            EXPECT_EQ(found.phase, expected.phase);
            EXPECT_EQ(found.dateTime.day, expected.day);
            EXPECT_EQ(found.dateTime.month, expected.month);
            EXPECT_EQ(found.dateTime.year, expected.year);
            EXPECT_EQ(found.dateTime.weekday, expected.weekday);
            // The time of day stays what the search started with.
            EXPECT_EQ(found.dateTime.hours, today.hours);
            EXPECT_EQ(found.dateTime.minutes, today.minutes);
            EXPECT_EQ(found.dateTime.seconds, today.seconds);
            EXPECT_EQ(found.dateTime.hundredths, today.hundredths);
            EXPECT_EQ(found.dateTime.timezone, today.timezone);
            // The position stands on the day after the phase day.
            EXPECT_EQ(position.dayOfYear,
                      DayOfYear(expected.day, expected.month, expected.year) + 1);
            EXPECT_EQ(position.dateTime.year, expected.year);
        }
    }
}

TEST(FindNextPhaseDay, PositionPastTheYearsEndTurnsToTheNextYear) {
    MoonSearchPosition position;
    StartMoonSearch(position, Today(31, 12, 2028));
    EXPECT_EQ(position.dayOfYear, 366);
    EXPECT_EQ(FindNextPhaseDay(position).dateTime.day, 31);
    EXPECT_EQ(position.dayOfYear, 367);
    EXPECT_EQ(position.dateTime.year, 2028);

    const MoonPhaseDay next = FindNextPhaseDay(position);
    EXPECT_EQ(next.phase, LastQuarter);
    EXPECT_EQ(next.dateTime.day, 7);
    EXPECT_EQ(next.dateTime.month, 1);
    EXPECT_EQ(next.dateTime.year, 2029);
}

// Days from 1 January 1900 to the date.
LONG DayNumber(const DATETIME& date) {
    LONG days = DayOfYear(date.day, date.month, date.year);
    for (USHORT year = 1900; year < date.year; ++year) {
        days += DayOfYear(31, 12, year);
    }
    return days;
}

// The phases follow each other in order, each six to nine days after the one before.
void ExpectUnbrokenPhases(USHORT firstYear, USHORT lastYear) {
    MoonSearchPosition position;
    StartMoonSearch(position, Today(1, 1, firstYear));
    MoonPhaseDay previous = FindNextPhaseDay(position);
    int count = 1;
    for (;;) {
        const MoonPhaseDay found = FindNextPhaseDay(position);
        if (found.dateTime.year > lastYear) {
            break;
        }
        SCOPED_TRACE(testing::Message() << int{found.dateTime.day} << "."
                                        << int{found.dateTime.month} << "." << found.dateTime.year);
        EXPECT_EQ(found.phase, (previous.phase + 1) % 4);
        const LONG gap = DayNumber(found.dateTime) - DayNumber(previous.dateTime);
        EXPECT_GE(gap, 6);
        EXPECT_LE(gap, 9);
        previous = found;
        ++count;
    }
    // About 49.5 phases a year.
    EXPECT_GE(count, (lastYear - firstYear + 1) * 48);
}

TEST(FindNextPhaseDay, NoGapsIn1999) {
    ExpectUnbrokenPhases(1998, 2000);
}

TEST(FindNextPhaseDay, NoGapsFrom2020To2040) {
    ExpectUnbrokenPhases(2020, 2040);
}

TEST(FindPhaseOfDay, GivesTheDaysPhaseOrNone) {
    // Each day matches at most one phase; days between phases match none.
    EXPECT_EQ(FindPhaseOfDay(365, 2024), NewMoon);
    EXPECT_EQ(FindPhaseOfDay(343, 2024), FirstQuarter);
    EXPECT_EQ(FindPhaseOfDay(350, 2024), FullMoon);
    EXPECT_EQ(FindPhaseOfDay(357, 2024), LastQuarter);
    EXPECT_EQ(FindPhaseOfDay(366, 2024), std::nullopt);
}

} // namespace
