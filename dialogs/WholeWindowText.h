// A window's text read whole, however long (a plain WinQueryWindowText cuts at its buffer).
#pragma once

#include "platform/pm/PmWindows.h"

#include <cstddef>
#include <string>

inline std::string QueryWholeWindowText(HWND window) {
    std::string text(static_cast<std::size_t>(WinQueryWindowTextLength(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        WinQueryWindowText(window, static_cast<LONG>(text.size()), text.data())));
    return text;
}
