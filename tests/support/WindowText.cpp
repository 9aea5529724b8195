/*
 * Sizes the buffer from the window's text length plus one for the closing zero, so a long text is
 * not cut.
 */
#include "tests/support/WindowText.h"

#include <vector>

std::string WindowTextOf(HWND window) {
    std::vector<char> text(static_cast<std::size_t>(WinQueryWindowTextLength(window)) + 1, '\0');
    WinQueryWindowText(window, static_cast<LONG>(text.size()), text.data());
    return text.data();
}

std::string ControlTextOf(HWND dialog, USHORT controlId) {
    return WindowTextOf(WinWindowFromID(dialog, controlId));
}
