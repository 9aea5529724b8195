/*
 * Formats whatever numbers it gets, unchecked: day 0 and month 13 give "0.13".
 */
#include "settings/UserHolidayKey.h"

std::string UserHolidayKey(USHORT day, USHORT month) {
    return std::to_string(day) + '.' + std::to_string(month);
}
