// The built-in table of German holidays and observances, fixed and movable.
#pragma once

#include "platform/cp/Os2Types.h"

#include <string_view>

// The name of the first holiday of the table that falls on the date, else the full name of the
// weekday (0 = Sunday). A weekday outside 0-6 is taken from the date instead.
std::string_view HolidayName(USHORT day, USHORT month, USHORT year, USHORT weekday);
