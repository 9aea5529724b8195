// The program's one pair of name tables for weekdays and months, UTF-8.
#pragma once

#include <array>
#include <string_view>

// Indexed by the Sunday-based weekday of DATETIME: 0 = Sunday ... 6 = Saturday.
inline constexpr std::array<std::string_view, 7> WeekdayNames = {
    "Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};

// Indexed by month - 1.
inline constexpr std::array<std::string_view, 12> MonthNames = {
    "Januar", "Februar", "März",      "April",   "Mai",      "Juni",
    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
