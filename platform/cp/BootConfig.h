// The boot drive's config.sys, read at start-up as the system's boot would read it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The TZ value of the last line that begins with "SET TZ=" in the text, without line end.
std::optional<std::string> FindBootTzValue(std::string_view configText);

// Puts the TZ value of config.sys on the boot drive into the process environment; without such
// a line (or without the file) the inherited TZ stays.
void ApplyBootConfigTz();
