// What the clock's command line asks for before any window opens: --help, --version and
// --autostart on|off, and the check that a window system the clock can keep its place on is there.
#pragma once

#include <optional>
#include <string>

struct CommandLineResult {
    int status = 0;
    std::string out; // for standard output
    std::string err; // for standard error
};

// The answer to a request of the first argument (--help, -h, --version, --autostart on|off), or
// nothing when the clock is to start (no argument, NOLOGO, anything else). exePath is the
// executable for the autostart entry.
std::optional<CommandLineResult> RunCommandLineRequest(int argc, const char* const* argv,
                                                       const std::string& exePath);

// The German message for a Wayland session without an X display (DISPLAY unset, WAYLAND_DISPLAY
// set or XDG_SESSION_TYPE=wayland), or a Qt platform chosen as wayland: the clock would run as a
// native Wayland window, whose place and stacking it cannot set. Nothing when the clock may start.
std::optional<std::string> RefuseNativeWayland();
