// What assistive technology (screen readers, AT-SPI) is told about the windows of the layer: each
// control's name, role and state. Names come by themselves from the window text ('~' left out)
// or, for entry fields, spin buttons, combination boxes and buttons without text, from the static
// text created just before the control (its label in the dialog template); a window without
// either can be named here.
#pragma once

#include "platform/pm/PmTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Gives the window the name assistive technology reads, in place of the one it would take from
// its text or label ("" gives that back). FALSE for an unknown window.
BOOL SetAccessibleName(HWND hwnd, std::string_view name);

// What assistive technology sees of one window or part of it, for tests and diagnostics. role is
// the AT-SPI role name ("push button", "radio button", "check box", "spin button", "text",
// "list", "page tab", "page tab list", "label", "panel", "dialog", "frame", "combo box", ...);
// states the AT-SPI state names that hold among "checked", "focused", "enabled", "selected",
// "focusable", "showing", "editable", "default".
struct AccessibleSummary {
    std::string role;
    std::string name;
    std::vector<std::string> states;
    std::vector<AccessibleSummary> children; // as assistive technology walks them
};

// The summary of a window and everything below it; nothing for an unknown window.
std::optional<AccessibleSummary> QueryAccessibleSummary(HWND hwnd);
