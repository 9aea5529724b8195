// Expansion of the display format into the clock text.
#pragma once

#include "platform/cp/DosDateTime.h"

#include <string>
#include <string_view>

// The clock text for a format with % codes, a date-time and the daylight-saving state (greater
// than 0: daylight time in force). The text holds at most capacity characters; the format ends at
// its end or at an embedded NUL. A code whose text does not fit, a letter that is no code and a
// failed drive query drop the "%" and show the letter instead.
std::string FormatClockText(USHORT capacity, std::string_view format, DATETIME dateTime,
                            LONG dstState);
