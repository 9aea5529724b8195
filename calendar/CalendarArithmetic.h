// Gregorian calendar arithmetic on day, month and four-digit year: leap years, weekdays, day of
// the year in both directions, Easter Sunday and the ISO 8601 week number. Pure functions without
// state; they expect valid dates and give a safe, documented result for invalid ones. The small
// ones are constexpr here, so that callers inline them and fold constant arguments.
#pragma once

#include "platform/cp/Os2Types.h"

#include <algorithm>
#include <array>

// Lengths of January to December, indexed by the month number 1-12 (index 0 is unused). February
// gets IsLeapYear(year) added before use.
inline constexpr std::array<USHORT, 13> MonthLengths = {0,  31, 28, 31, 30, 31, 30,
                                                        31, 31, 30, 31, 30, 31};

struct CalendarDate {
    SHORT day;
    SHORT month;
    SHORT year;
};

namespace calendar_detail {

// Days of the months before each month of a common year, indexed by the month number 1-12.
inline constexpr std::array<USHORT, 13> DaysBeforeMonth = [] {
    std::array<USHORT, 13> before{};
    for (std::size_t month = 2; month < before.size(); ++month) {
        before[month] = static_cast<USHORT>(before[month - 1] + MonthLengths[month - 1]);
    }
    return before;
}();

// Zeller's congruence on a month m of 3-14 (January and February as 13 and 14) of the year y
// they count to: 0 = Sunday ... 6 = Saturday. With four-digit years every term fits 16 bits.
// Years before 0 count as 0, so that no term turns negative.
constexpr USHORT ZellerWeekday(unsigned day, unsigned m, int y) {
    const auto year = static_cast<unsigned>(std::max(y, 0));
    const unsigned s = 5 * year / 4 + 13 * (m + 1) / 5 + year / 400 + day - year / 100 - 1;
    return static_cast<USHORT>(s % 7);
}

} // namespace calendar_detail

// 1 for a leap year, else 0.
constexpr USHORT IsLeapYear(USHORT year) {
    return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 1 : 0;
}

// Sunday-based weekday (0 = Sunday ... 6 = Saturday) by Zeller's congruence with the month as a
// float 1.0-12.0. A month outside that range is taken as the nearest of January or December.
constexpr USHORT DayOfWeek(SHORT day, float month, SHORT year) {
    // Out-of-range months (and NaN) would divide by zero or index past December in Zeller's
    // terms.
    const float clampedMonth = month >= 1.0F ? std::min(month, 12.0F) : 1.0F;
    // a is 1 for January (1.6) and February (1.1), 0 for March (0.933) to December (0.683).
    const int a = static_cast<int>(1.0F / clampedMonth + 0.6F);
    const int m = static_cast<int>(clampedMonth + static_cast<float>(12 * a));
    return calendar_detail::ZellerWeekday(static_cast<unsigned>(std::max<SHORT>(day, 0)),
                                          static_cast<unsigned>(m), year - a);
}

// Monday-based weekday: 0 = Monday ... 6 = Sunday. Months outside 1-12 as for DayOfWeek.
constexpr USHORT DayOfWeekFromMonday(USHORT day, USHORT month, USHORT year) {
    // DayOfWeek's float terms, exact for whole months: January and February count as months 13
    // and 14 of the previous year.
    const unsigned wholeMonth = std::clamp<USHORT>(month, 1, 12);
    const unsigned a = wholeMonth <= 2 ? 1 : 0;
    const auto sundayBased =
        calendar_detail::ZellerWeekday(day, wholeMonth + 12 * a, year - static_cast<int>(a));
    // Sunday, 0 - 1 as an unsigned 16-bit value, becomes 6.
    const auto w = static_cast<USHORT>(sundayBased - 1);
    return w > 6 ? 6 : w;
}

// Day of the year of Easter Sunday (1 January = 1), by Gauss's rule.
USHORT EasterDayOfYear(USHORT year);

// The date of a day of the year. A day of the year below 1 gives 1 January, one beyond the
// year's length 31 December.
CalendarDate DateFromDayOfYear(SHORT dayOfYear, SHORT year);

// Day of the year, 1-366. A month outside 1-12 is taken as the nearest of January or December.
constexpr USHORT DayOfYear(USHORT day, USHORT month, USHORT year) {
    const USHORT wholeMonth = std::clamp<USHORT>(month, 1, 12);
    const USHORT leapDay = wholeMonth > 2 ? IsLeapYear(year) : 0;
    return static_cast<USHORT>(day + calendar_detail::DaysBeforeMonth[wholeMonth] + leapDay);
}

// ISO 8601 week number, 1-53: weeks run Monday to Sunday, week 1 holds the year's first Thursday.
USHORT WeekOfYear(USHORT day, USHORT month, USHORT year);
