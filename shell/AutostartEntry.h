// The user's XDG autostart entry, so that the clock starts at login:
// $XDG_CONFIG_HOME/autostart/org.kavoli.Kavoli.desktop (default ~/.config/autostart).
#pragma once

#include <string>
#include <string_view>

// The desktop id of the clock, shared by its menu entry, icons, metainfo and autostart entry.
inline constexpr std::string_view ClockDesktopId = "org.kavoli.Kavoli";

// The autostart file's path; empty when neither XDG_CONFIG_HOME nor HOME tells where it goes.
std::string AutostartEntryPath();

// The entry's text for the executable at exePath, quoted as a desktop entry's Exec key needs.
std::string AutostartEntryText(const std::string& exePath);

// The Exec value that runs path with no arguments: the path as it is when it holds no reserved
// character, else in double quotes with ", `, $ and \ escaped; every % doubled.
std::string QuoteExecPath(std::string_view path);

// Writes the entry (made atomically, through a temporary file) or removes it. Returns an empty
// string on success, else a German message naming the problem.
std::string WriteAutostartEntry(const std::string& exePath);
std::string RemoveAutostartEntry();
