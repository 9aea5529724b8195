// A user holiday of today put into the display format in place of its %F codes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The greatest number of characters of the display format. The display page limits a typed
// format to it; a holiday text put in can carry the format beyond, and is then cut.
inline constexpr std::size_t DisplayFormatCharacters = 79;

// The stored format with each "%F" replaced by the holiday text; every other character, and
// every other code, stays for FormatClockText. "%%" stays a literal percent sign, so "%%F" is
// kept as it is and shows as "%F". The result is cut after DisplayFormatCharacters characters.
std::string SubstituteUserHoliday(std::string_view storedFormat, std::string_view holidayText);
