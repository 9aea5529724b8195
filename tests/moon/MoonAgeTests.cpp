#include "calendar/CalendarArithmetic.h"
#include "moon/MoonAge.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double DegreesPerDay = 12.191;

struct AgeCase {
    LONG dayOfYear, year;
    double elongation; // whole degrees
    double roundedAge;
};

constexpr AgeCase KnownAges[] = {
    {1, 2000, 303, 24.8544},   // 1 January 2000, J2000.0 itself
    {1, 1990, 53, 4.3475},     // negative longitudes keep their sign in the remainder
    {365, 2024, 355, 29.1198}, // 30 December 2024
    {366, 2024, 7, 0.5742},    // 31 December 2024
    {160, 1999, 301, 24.6903}, // 9 June 1999: moon longitude below 0, sun's above
    {321, 2028, 359, 29.4480}, // 16 November 2028, the largest age
    {322, 2028, 13, 1.0664},
};

TEST(MoonAge, KnownDaysGiveTheirElongationAndAge) {
    for (const AgeCase& c : KnownAges) {
        SCOPED_TRACE(testing::Message() << c.dayOfYear << "/" << c.year);
        const double age = MoonAge(c.dayOfYear, c.year);
        EXPECT_DOUBLE_EQ(age, c.elongation / DegreesPerDay);
        EXPECT_NEAR(age, c.roundedAge, 0.00005);
    }
}

TEST(MoonAge, ElongationIsAlwaysWholeDegrees0To359) {
    // In 1999 the Moon's longitude turns negative months before the Sun's does; the elongation
    // then needs two turns of 360 degrees to become positive.
    for (LONG year = 1900; year <= 2100; ++year) {
        const LONG days = DayOfYear(31, 12, static_cast<USHORT>(year));
        for (LONG dayOfYear = 1; dayOfYear <= days; ++dayOfYear) {
            const double elongation = MoonAge(dayOfYear, year) * DegreesPerDay;
            ASSERT_GE(elongation, -1e-9) << dayOfYear << "/" << year;
            ASSERT_LE(elongation, 359 + 1e-9) << dayOfYear << "/" << year;
            ASSERT_NEAR(elongation, std::round(elongation), 1e-9) << dayOfYear << "/" << year;
        }
    }
}

struct BracketCase {
    double lower, target, upper;
    int result;
};

constexpr BracketCase BracketCases[] = {
    {1.0, 0.5, 3.0, -1},      {1.0, 3.5, 3.0, -1}, // outside
    {1.0, 1.4, 3.0, 0},       {1.0, 2.6, 3.0, 1},  // nearer to one end
    {1.0, 2.0, 3.0, 0},                            // halfway goes to the lower, earlier day
    {1.0, 1.0, 3.0, 0},       {1.0, 3.0, 3.0, 1},  // on an end
    {-0.072, 0.0, 1.0664, 0}, {-0.9, 0.0, 0.5742, 1},
};

TEST(PhaseBracket, SaysWhichEndTheTargetIsNearer) {
    for (const BracketCase& c : BracketCases) {
        EXPECT_EQ(PhaseBracket(c.lower, c.target, c.upper), c.result)
            << c.lower << " " << c.target << " " << c.upper;
    }
}

struct PhaseDayCase {
    LONG dayOfYear, year;
    int newMoon, firstQuarter, fullMoon, lastQuarter;
};

constexpr PhaseDayCase PhaseDays[] = {
    {365, 2024, 1, 0, 0, 0}, // 30 December 2024 new moon...
    {366, 2024, 0, 0, 0, 0},
    {1, 2025, 0, 0, 0, 0}, // ...not the two days after it
    // 16 November 2028: the age falls from 29.448 to 1.0664; the next noon's age is already
    // above 1, and the new moon still lies nearer to this day.
    {320, 2028, 0, 0, 0, 0},
    {321, 2028, 1, 0, 0, 0},
    {322, 2028, 0, 0, 0, 0},
    {298, 2003, 1, 0, 0, 0}, // 25 October 2003, the same case
    // Phases on the first and last day of a year need the neighbouring year's days.
    {365, 2005, 1, 0, 0, 0},
    {365, 2007, 0, 0, 0, 1},
    {365, 2009, 0, 0, 1, 0},
    {1, 2012, 0, 1, 0, 0},
    {1, 2014, 1, 0, 0, 0},
    {366, 2028, 0, 0, 1, 0},
    {365, 2030, 0, 1, 0, 0},
    {1, 2035, 0, 0, 0, 1},
    {1, 2006, 0, 0, 0, 0},   // the day after 31 December 2005
    {365, 2013, 0, 0, 0, 0}, // the day before 1 January 2014
};

TEST(PhaseDays, NewMoonAndQuartersOfSingleDays) {
    for (const PhaseDayCase& c : PhaseDays) {
        SCOPED_TRACE(testing::Message() << c.dayOfYear << "/" << c.year);
        EXPECT_EQ(IsNewMoonDay(c.dayOfYear, c.year), c.newMoon);
        EXPECT_EQ(IsPhaseDay(c.dayOfYear, c.year, FirstQuarterAge), c.firstQuarter);
        EXPECT_EQ(IsPhaseDay(c.dayOfYear, c.year, FullMoonAge), c.fullMoon);
        EXPECT_EQ(IsPhaseDay(c.dayOfYear, c.year, LastQuarterAge), c.lastQuarter);
    }
}

} // namespace
