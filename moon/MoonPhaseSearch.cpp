/*
 * Steps through the calendar day by day, testing each day for new moon and the three quarters
 * until one matches. StartMoonSearch has to fill the position before the first FindNextPhaseDay,
 * which changes it in place and returns a copy of its date record.
 */
#include "moon/MoonPhaseSearch.h"

#include "calendar/CalendarArithmetic.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<double, MoonPhase>, 3> QuarterTargets = {{
    {FirstQuarterAge, FirstQuarter},
    {FullMoonAge, FullMoon},
    {LastQuarterAge, LastQuarter},
}};

} // namespace

void StartMoonSearch(MoonSearchPosition& position, const DATETIME& today) {
    position.dateTime = today;
    position.dayOfYear = DayOfYear(today.day, today.month, today.year);
}

std::optional<MoonPhase> FindPhaseOfDay(LONG dayOfYear, LONG year) {
    std::optional<MoonPhase> phase;
    if (IsNewMoonDay(dayOfYear, year) != 0) {
        phase = NewMoon;
    }
    for (const auto& [target, quarter] : QuarterTargets) {
        if (IsPhaseDay(dayOfYear, year, target) != 0) {
            phase = quarter;
        }
    }
    return phase;
}

MoonPhaseDay FindNextPhaseDay(MoonSearchPosition& position) {
    for (;;) {
        DATETIME& dateTime = position.dateTime;
        // Day 366 of a year with 365 days becomes day 1 of the next; the loop then starts over
        // with the new year.
        if (position.dayOfYear > DayOfYear(31, 12, dateTime.year)) {
            position.dayOfYear = 1;
            ++dateTime.year;
            continue;
        }
        // Advancing before the test leaves the position on the following day whether the search
        // goes on or returns.
        const USHORT dayOfYear = position.dayOfYear++;
        const std::optional<MoonPhase> phase = FindPhaseOfDay(dayOfYear, dateTime.year);
        if (!phase) {
            continue;
        }
        const CalendarDate date =
            DateFromDayOfYear(static_cast<SHORT>(dayOfYear), static_cast<SHORT>(dateTime.year));
        dateTime.day = static_cast<UCHAR>(date.day);
        dateTime.month = static_cast<UCHAR>(date.month);
        dateTime.weekday = static_cast<UCHAR>(
            DayOfWeek(date.day, static_cast<float>(date.month), static_cast<SHORT>(dateTime.year)));
        return {*phase, dateTime};
    }
}
