/*
 * Builds clicks and typed text out of single press and release events. Points are given relative
 * to the window and mapped to the desktop before they are injected.
 */
#include "tests/support/UserInput.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <array>
#include <string>

namespace {

bool IsCheckOrRadioButton(HWND window) {
    std::array<char, 16> windowClass{};
    WinQueryClassName(window, static_cast<LONG>(windowClass.size()), windowClass.data());
    if (std::string_view(windowClass.data()) != WC_BUTTON) {
        return false;
    }
    // The mask leaves only the button's kind, so other style bits cannot upset the comparisons.
    const ULONG kind = WinQueryWindowULong(window, QWL_STYLE) & BS_PRIMARYSTYLES;
    return kind != BS_PUSHBUTTON && kind != BS_USERBUTTON;
}

} // namespace

void InjectClick(HWND window, LONG x, LONG y, PointerButton button) {
    POINTL point{x, y};
    WinMapWindowPoints(window, HWND_DESKTOP, &point, 1);
    InjectMouseButton(window, button, true, point);
    InjectMouseButton(window, button, false, point);
}

POINTL ClickPointOf(HWND window) {
    SWP position;
    WinQueryWindowPos(window, &position);
    // Check and radio buttons are hit near the left edge, others in the middle: at a width of 100
    // that is 8 against 50, and a check box only 10 wide gets 5.
    const LONG x =
        IsCheckOrRadioButton(window) ? std::min<LONG>(8, position.cx / 2) : position.cx / 2;
    return POINTL{x, position.cy / 2};
}

void InjectKeyStroke(HWND window, USHORT virtualKey, ULONG character, USHORT modifiers) {
    InjectKey(window, virtualKey, character, modifiers, false);
    InjectKey(window, virtualKey, character, modifiers, true);
}

void InjectText(HWND window, std::string_view text) {
    const QString characters = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // UTF-32 gives one stroke per code point, where UTF-16 would split some characters in two.
    for (const char32_t code : characters.toUcs4()) {
        InjectKeyStroke(window, 0, code);
    }
}
