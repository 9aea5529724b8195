/*
 * Tests a moment against the two ends of the rule's daylight window separately and yields the
 * shift only when both tests pass. Months decide first; day and second count only within a start
 * or end month.
 */
#include "timezone/DaylightShift.h"

namespace {

// The day of the month a rule instant falls on: a fixed day when week is 0, else the week-th
// weekday.
LONG RuleDayOfMonth(LONG week, LONG day, USHORT month, USHORT year) {
    // Week 5 can give a day such as 35, which no date passes; a start there opens the window only
    // with the next month.
    return week == 0 ? day : NthWeekdayOfMonth(week, day, month, year);
}

} // namespace

LONG DaylightShiftAt(const TzRule& rule, LONG secondOfDay, USHORT day, USHORT month, USHORT year) {
    const LONG d = day;
    const LONG m = month;

    bool afterStart = rule.startMonth < m;
    if (rule.startMonth == m) {
        const LONG startDay = RuleDayOfMonth(rule.startWeek, rule.startDay, month, year);
        afterStart = d > startDay || (d == startDay && secondOfDay > rule.startSecond);
    }

    bool beforeEnd = true;
    if (rule.endMonth < m) {
        beforeEnd = false;
    }
    if (rule.endMonth == m) {
        const LONG endDay = RuleDayOfMonth(rule.endWeek, rule.endDay, month, year);
        beforeEnd = !(d > endDay || (d == endDay && secondOfDay > rule.endSecond));
    }

    return afterStart && beforeEnd ? rule.shiftSeconds : 0;
}

LONG DaylightShiftAt(LONG secondOfDay, USHORT day, USHORT month, USHORT year) {
    TzRule rule;
    // An incomplete rule may be partly filled, so it is not evaluated.
    if (ReadTzRule(rule) == 0) {
        return -1;
    }
    return DaylightShiftAt(rule, secondOfDay, day, month, year);
}
