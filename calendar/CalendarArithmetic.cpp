#include "calendar/CalendarArithmetic.h"

#include <algorithm>

namespace {

// The month lengths of the given year.
std::array<USHORT, 13> MonthLengthsOf(USHORT year) {
    std::array<USHORT, 13> lengths = MonthLengths;
    lengths[2] = static_cast<USHORT>(lengths[2] + IsLeapYear(year));
    return lengths;
}

} // namespace

USHORT EasterDayOfYear(USHORT year) {
    // Unsigned throughout: no term is negative for any year.
    const unsigned a = year % 19U;
    const unsigned b = year % 4U;
    const unsigned c = year % 7U;
    const unsigned k = year / 100U;
    const unsigned p = (8 * k + 13) / 25;
    const unsigned q = k / 4;
    const unsigned bigM = (15 + k - p - q) % 30;
    const unsigned bigN = (4 + k - q) % 7;
    const unsigned d = (19 * a + bigM) % 30;
    const unsigned e = (2 * b + 4 * c + 6 * d + bigN) % 7;
    const unsigned leap = IsLeapYear(year);
    if (e == 6 && d == 28 && a > 10) {
        return static_cast<USHORT>(108 + leap); // 18 April
    }
    if (e == 6 && d == 29) {
        return static_cast<USHORT>(109 + leap); // 19 April
    }
    return static_cast<USHORT>(81 + d + e + leap); // 22 March + d + e
}

CalendarDate DateFromDayOfYear(SHORT dayOfYear, SHORT year) {
    if (dayOfYear < 1) {
        return {1, 1, year};
    }
    const auto lengths = MonthLengthsOf(static_cast<USHORT>(year));
    int remaining = dayOfYear;
    for (SHORT month = 1; month <= 12; ++month) {
        remaining -= lengths[static_cast<std::size_t>(month)];
        if (remaining <= 0) {
            return {static_cast<SHORT>(remaining + lengths[static_cast<std::size_t>(month)]), month,
                    year};
        }
    }
    return {31, 12, year};
}

USHORT WeekOfYear(USHORT day, USHORT month, USHORT year) {
    // 29-31 December on a Monday to Wednesday belong to week 1 of the next year.
    if (month == 12 && day >= 29 && day <= 31 && DayOfWeekFromMonday(day, month, year) < day - 28) {
        return 1;
    }
    // j: weekday of the previous year's last day; (j + n) / 7 counts the Mondays up to the date.
    const int j = DayOfWeekFromMonday(31, 12, static_cast<USHORT>(year - 1));
    const int n = DayOfYear(day, month, year);
    if (j < 3) {
        return static_cast<USHORT>((j + n) / 7 + 1); // 1 January lies in week 1
    }
    const int r = (j + n) / 7;
    if (r >= 1) {
        return static_cast<USHORT>(r);
    }
    // 1-3 January before the first Monday: the last week of the previous year.
    const int j2 = DayOfWeekFromMonday(31, 12, static_cast<USHORT>(year - 2));
    const int previousLength = DayOfYear(31, 12, static_cast<USHORT>(year - 1));
    return static_cast<USHORT>((j2 + previousLength + day) / 7 + (j2 < 3 ? 1 : 0));
}
