// The profile key of a user holiday in application "Feiertage".
#pragma once

#include "platform/cp/Os2Types.h"

#include <string>

// Day and month in decimal without leading zeros, day first, joined by a full stop ("3.10").
std::string UserHolidayKey(USHORT day, USHORT month);
