// The boot drive's config.sys, read at start-up as the system's boot would read it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// config.sys beyond this size is not read (at start-up and by the TZ rewrite).
inline constexpr std::size_t BootConfigReadLimit = std::size_t{8} << 20;

// The TZ value of the last line that begins with "SET TZ=" in the text, without line end.
std::optional<std::string> FindBootTzValue(std::string_view configText);

// Puts the TZ value of config.sys on the boot drive into the process environment; without such
// a line (or without the file, or when it is not a regular file or larger than the limit) the
// inherited TZ stays. Temporary files a killed rewrite left beside it are removed.
void ApplyBootConfigTz();
