#include "tools/text/SwitchYear.h"

#include "calendar/CalendarArithmetic.h"
#include "timezone/DateTimeShift.h"
#include "timezone/DaylightMove.h"

#include <cstdint>
#include <optional>

namespace {

// Far more ticks than any year has, moves that repeat an hour included.
constexpr std::int64_t tickLimit = 4LL * 366 * 86400;

// Moves dateTime on by one second in place, the weekday following the date; FALSE after
// 31.12.9999. Most seconds change only the seconds field.
bool AdvanceSecond(DATETIME& dateTime) {
    if (dateTime.seconds < 59) {
        ++dateTime.seconds;
        return true;
    }
    const std::optional<DATETIME> next = ShiftDateTime(dateTime, 1);
    if (!next) {
        return false;
    }
    dateTime = *next;
    return true;
}

} // namespace

bool SimulateSwitchYear(const TzRule& rule, USHORT year, LONG state,
                        const std::function<void(const SimulatedMove&)>& onMove) {
    if (state < 0) {
        return true;
    }
    DATETIME now;
    now.day = 1;
    now.month = 1;
    now.year = year;
    now.weekday = static_cast<UCHAR>(DayOfWeek(1, 1.0F, static_cast<SHORT>(year)));
    for (std::int64_t ticks = 0; ticks < tickLimit; ++ticks) {
        if (const auto move = DecideDaylightMove(rule, state, now, SystemDaylight::KeptOffset)) {
            onMove({now, *move->setClockTo, move->newState});
            state = move->newState;
            now = *move->setClockTo;
        }
        if (!AdvanceSecond(now) || now.year > year) {
            return true;
        }
    }
    return false;
}
