// The clock's display format and daylight-saving state as its settings give them, for the clock's
// settings load and for kavoli-text --settings alike.
#pragma once

#include "platform/cp/Os2Types.h"
#include "platform/prf/PrfProfile.h"

#include <string>
#include <string_view>

// The display format shown while none is stored (two blanks before "%W").
inline constexpr std::string_view DefaultClockFormat = " %F, %t. %B %J %H:%M  %W. Woche %Y. Tag ";

// The stored format ("InitStr", else DefaultClockFormat) with the user's holiday of that day and
// month put in for %F when there is one (a key that exists counts, even with an empty text); kept
// to its 79 characters either way.
std::string QueryDisplayFormat(HINI profile, UCHAR day, UCHAR month);

// The stored daylight-saving state ("Sommerzeit"), -1 when none is stored.
LONG QueryDstState(HINI profile);
