// Local dates and times on a timeline of whole seconds, for fake clocks and tables of moments,
// and their DATETIME form as the system services give it.
#pragma once

#include "platform/cp/DosDateTime.h"

#include <chrono>
#include <string>

using LocalSeconds = std::chrono::sys_seconds;
LocalSeconds LocalTime(int year, unsigned month, unsigned day, int hours, int minutes, int seconds);
DATETIME DateTimeAt(LocalSeconds moment);
LocalSeconds MomentOf(const DATETIME& dateTime);
std::string DescribeDateTime(const DATETIME& dateTime); // "2024-03-31 02:00:01 (weekday 0)"
