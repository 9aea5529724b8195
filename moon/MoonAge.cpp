#include "moon/MoonAge.h"

#include "calendar/CalendarArithmetic.h"

#include <array>
#include <cmath>

namespace {

// Rounded as the almanac formulas below were fitted with, instead of the exact pi / 180.
constexpr double DegreeToRadian = 0.0174532926;
constexpr double J2000JulianDate = 2451545.0; // 2000 January 1, 12:00 UT
constexpr double DaysPerJulianCentury = 36525.0;
constexpr double ElongationPerDay = 12.191; // mean daily elongation of the Moon, degrees
constexpr double SynodicMonth = 29.52;

// A periodic term of the Moon's longitude: amplitude x sin(phase + rate x T), degrees, with the
// term's sign in the amplitude and the argument's sign in the rate.
struct LongitudeTerm {
    double amplitude;
    double phase;
    double rate;
};

constexpr std::array<LongitudeTerm, 6> MoonLongitudeTerms = {{
    {6.29, 134.9, 477198.85},
    {-1.27, 259.2, -413335.38},
    {0.66, 235.7, 890534.23},
    {0.21, 269.9, 954397.7},
    {-0.19, 357.5, 35999.05},
    {-0.11, 186.6, 966404.05},
}};

// Julian date of 12:00 UT of a Gregorian date.
double NoonJulianDate(LONG day, LONG month, LONG year) {
    LONG y = year;
    LONG m = month;
    if (month < 3) {
        y = year - 1;
        m = month + 12;
    }
    const LONG a = y / 100;
    const LONG b = a / 4;
    return std::trunc(365.25 * y) + std::trunc(30.6001 * (m + 1)) + 1720996 + 2 - a + b + (day - 1);
}

// A longitude cut to whole degrees, with the remainder by 360 taking the sign of the dividend.
double WholeDegrees(double longitude) {
    return std::fmod(std::trunc(longitude), 360.0);
}

struct DayAddress {
    LONG dayOfYear;
    LONG year;
};

LONG DaysInYear(LONG year) {
    return DayOfYear(31, 12, static_cast<USHORT>(year));
}

DayAddress PreviousDay(LONG dayOfYear, LONG year) {
    if (dayOfYear > 1) {
        return {dayOfYear - 1, year};
    }
    return {DaysInYear(year - 1), year - 1};
}

DayAddress NextDay(LONG dayOfYear, LONG year) {
    if (dayOfYear < DaysInYear(year)) {
        return {dayOfYear + 1, year};
    }
    return {1, year + 1};
}

double MoonAgeOf(DayAddress day) {
    return MoonAge(day.dayOfYear, day.year);
}

} // namespace

double MoonAge(LONG dayOfYear, LONG year) {
    const CalendarDate date =
        DateFromDayOfYear(static_cast<SHORT>(dayOfYear), static_cast<SHORT>(year));
    const double d = NoonJulianDate(date.day, date.month, year) - J2000JulianDate;
    const double t = d / DaysPerJulianCentury;

    double moonLongitude = 218.32 + 481267.883 * t;
    for (const LongitudeTerm& term : MoonLongitudeTerms) {
        moonLongitude +=
            term.amplitude * std::sin(term.phase * DegreeToRadian + term.rate * DegreeToRadian * t);
    }

    const double sunAnomaly = 357.528 + 0.9856003 * d; // the Sun's terms run on days, not T
    const double sunLongitude = 280.46 + 0.9856474 * d +
                                1.915 * std::sin(sunAnomaly * DegreeToRadian) +
                                0.02 * std::sin(sunAnomaly * (2 * DegreeToRadian));

    // Both whole-degree longitudes lie strictly between -360 and 360, so their difference lies
    // between -720 and 720; bring it into 0..359 (far from 2000 one turn is not enough).
    double elongation = std::fmod(WholeDegrees(moonLongitude) - WholeDegrees(sunLongitude), 360.0);
    if (elongation < 0) {
        elongation += 360.0;
    }
    return elongation / ElongationPerDay;
}

int PhaseBracket(double lower, double target, double upper) {
    if (lower > target || target > upper) {
        return -1;
    }
    return upper - target < target - lower ? 1 : 0;
}

int IsPhaseDay(LONG dayOfYear, LONG year, double target) {
    const double age = MoonAge(dayOfYear, year);
    if (PhaseBracket(age, target, MoonAgeOf(NextDay(dayOfYear, year))) == 0) {
        return 1;
    }
    if (PhaseBracket(MoonAgeOf(PreviousDay(dayOfYear, year)), target, age) == 1) {
        return 1;
    }
    return 0;
}

// The age falls from one noon to the next only where a new moon lies between them; the earlier
// age is then shifted down by a synodic month so that the target 0 lies between the two.
int IsNewMoonDay(LONG dayOfYear, LONG year) {
    const double age = MoonAge(dayOfYear, year);
    const double nextAge = MoonAgeOf(NextDay(dayOfYear, year));
    if (nextAge < age && PhaseBracket(age - SynodicMonth, 0.0, nextAge) == 0) {
        return 1;
    }
    const double previousAge = MoonAgeOf(PreviousDay(dayOfYear, year));
    if (age < previousAge && PhaseBracket(previousAge - SynodicMonth, 0.0, age) == 1) {
        return 1;
    }
    return 0;
}
