// Whether daylight time is in force at a local date and second of the day, by the TZ rule.
#pragma once

#include "platform/cp/Os2Types.h"
#include "timezone/TzRule.h"

// The rule's shift when the moment lies in its daylight window, else 0. The window opens just after
// the start instant (at startSecond itself it is still closed) and closes after the end instant
// (endSecond itself is still inside); both lie in one calendar year, so a rule that ends in an
// earlier month than it starts is never in force. secondOfDay may exceed 86399; it is compared
// with the same day's instants.
LONG DaylightShiftAt(const TzRule& rule, LONG secondOfDay, USHORT day, USHORT month, USHORT year);

// The same with the rule read afresh from TZ; -1 when TZ is not set or lacks rule numbers.
LONG DaylightShiftAt(LONG secondOfDay, USHORT day, USHORT month, USHORT year);
