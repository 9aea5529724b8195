/*
 * Splits the shifted time into whole days and a second of the day, then carries the days through a
 * day-of-year count that is brought back into range year by year. Weekday and date are recomputed
 * only when the day changes.
 */
#include "timezone/DateTimeShift.h"

#include "calendar/CalendarArithmetic.h"

#include <cstdint>

namespace {

constexpr std::int64_t secondsPerDay = 86400;
constexpr std::int64_t firstYear = 1;
constexpr std::int64_t lastYear = 9999;

std::int64_t YearLength(std::int64_t year) {
    return 365 + IsLeapYear(static_cast<USHORT>(year));
}

// Rounds down for a positive divisor, where plain division rounds towards zero. One second before
// midnight gives -1 / 86400 = 0, corrected to -1 day, which leaves second 86399, or 23:59:59.
std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

} // namespace

std::optional<DATETIME> ShiftDateTime(const DATETIME& dateTime, LONG seconds) {
    const std::int64_t total =
        (std::int64_t{dateTime.hours} * 60 + dateTime.minutes) * 60 + dateTime.seconds + seconds;
    const std::int64_t days = FloorDivide(total, secondsPerDay);
    const std::int64_t secondOfDay = total - days * secondsPerDay;

    DATETIME moved = dateTime;
    moved.hours = static_cast<UCHAR>(secondOfDay / 3600);
    moved.minutes = static_cast<UCHAR>(secondOfDay % 3600 / 60);
    moved.seconds = static_cast<UCHAR>(secondOfDay % 60);
    if (days == 0) {
        return moved;
    }

    std::int64_t year = dateTime.year;
    std::int64_t dayOfYear = DayOfYear(dateTime.day, dateTime.month, dateTime.year) + days;
    // The year steps back before its length is added: 1 January minus one day gives 0, and 0 + 365
    // is 31 December of a common previous year.
    while (dayOfYear < 1) {
        if (--year < firstYear) {
            return std::nullopt;
        }
        dayOfYear += YearLength(year);
    }
    // Here the length of the year being left is subtracted first. Afterwards dayOfYear is within 1
    // to 366, so the cast to SHORT loses nothing.
    while (dayOfYear > YearLength(year)) {
        dayOfYear -= YearLength(year);
        if (++year > lastYear) {
            return std::nullopt;
        }
    }
    const CalendarDate date =
        DateFromDayOfYear(static_cast<SHORT>(dayOfYear), static_cast<SHORT>(year));
    moved.day = static_cast<UCHAR>(date.day);
    moved.month = static_cast<UCHAR>(date.month);
    moved.year = static_cast<USHORT>(date.year);
    moved.weekday =
        static_cast<UCHAR>(DayOfWeek(date.day, static_cast<float>(date.month), date.year));
    return moved;
}
