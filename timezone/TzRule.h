// The TZ environment variable: its record, its grammar for reading and writing, and the n-th
// weekday of a month that its rules name.
#pragma once

#include "platform/cp/Os2Types.h"

#include <array>
#include <string>
#include <string_view>

// Names are up to three characters of UTF-8 each. The nine rule numbers run from startMonth to
// shiftSeconds in this order; the offset fields serve only to rebuild the zone text.
struct TzRule {
    std::string stdName, dstName;
    LONG offsetHours = 0, offsetMinutes = 0, offsetSeconds = 0, startMonth = 0, startWeek = 0,
         startDay = 0, startSecond = 0, endMonth = 0, endWeek = 0, endDay = 0, endSecond = 0,
         shiftSeconds = 0;
};

inline constexpr std::size_t TzRuleNumberCount = 9;
using TzRuleNumbers = std::array<LONG, TzRuleNumberCount>;

// Parses a TZ value into the record, which is cleared first. Returns 1 when all nine rule numbers
// were found, 0 otherwise; on 0 the record keeps what was read up to the first missing comma.
// Numbers are read like strtol (blanks, sign, digits; no digits read as 0); a number beyond the
// range of LONG saturates to LONG's smallest or largest value.
int ParseTzRule(std::string_view value, TzRule& rule);

// Reads the variable "TZ" afresh and parses it. Not set: 0 and an all-zero record.
int ReadTzRule(TzRule& rule);

// The nine rule numbers of the record in TZ order.
TzRuleNumbers ListRuleNumbers(const TzRule& rule);

// Standard name, offset ("%02d", then ":%02d" for minutes and seconds as needed; a zero offset is
// left out) and daylight name: CET-1CES, EST05EDT, GMTBST. The text is never cut.
std::string FormatZoneText(const TzRule& rule);

// The zone text unchanged, then ",%d" for each rule number in order.
std::string FormatTzString(std::string_view zoneText, const TzRuleNumbers& ruleNumbers);

// Day of the month of the week-th weekday (0 = Sunday) of the month: week 1..4 counts from the
// first occurrence, -1..-4 from the last. Other weeks give days outside the month, limited to the
// range of SHORT; week 0 and months outside 1..12 give 0, which no date matches.
SHORT NthWeekdayOfMonth(LONG week, LONG weekday, LONG month, LONG year);
