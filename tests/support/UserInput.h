// A user's hands in a test: clicks, key strokes and typing given to the windows the way the
// platform's input arrives (InjectMouseButton, InjectKey), so that they take a real user's path.
// The Inject procedures leave the dispatching to the caller; UserInputTest gives a fixture the
// user's actions, each followed by the fixture's own DispatchPending().
#pragma once

#include "platform/pm/Pm.h"
#include "platform/pm/PmSeam.h"

#include <string_view>

// Presses and releases the button at a point given in the window's coordinates.
void InjectClick(HWND window, LONG x, LONG y, PointerButton button = PointerButton::Left);
// Where a user clicks the window: a check box or radio button on its box or circle (its text
// starts at the left, so its middle may lie beyond the text), anything else in its middle.
POINTL ClickPointOf(HWND window);
// Presses and releases a key.
void InjectKeyStroke(HWND window, USHORT virtualKey, ULONG character = 0, USHORT modifiers = 0);
// Types the text (UTF-8), one key stroke per Unicode character.
void InjectText(HWND window, std::string_view text);

template <typename Fixture>
class UserInputTest : public Fixture {
protected:
    // A click with the left button where a user clicks the window (ClickPointOf), or at a point
    // given in the window's coordinates.
    void Click(HWND window) {
        const POINTL point = ClickPointOf(window);
        ClickAt(window, point.x, point.y);
    }
    void ClickAt(HWND window, LONG x, LONG y) {
        InjectClick(window, x, y);
        this->DispatchPending();
    }
    void FocusOn(HWND window) {
        WinSetFocus(HWND_DESKTOP, window);
        this->DispatchPending();
    }
    // Gives the control the focus and types the text after what it holds.
    void TypeText(HWND control, std::string_view text) {
        FocusOn(control);
        InjectText(control, text);
        this->DispatchPending();
    }
    // Gives the control the focus and types the text over its whole text (Ctrl+A selects it).
    void TypeOver(HWND control, std::string_view text) {
        FocusOn(control);
        InjectKeyStroke(control, 0, 'a', KC_CTRL);
        InjectText(control, text);
        this->DispatchPending();
    }
    // Gives the window the focus and strokes the key, times times.
    void PressKey(HWND window, USHORT virtualKey, int times = 1) {
        FocusOn(window);
        for (int stroke = 0; stroke < times; ++stroke) {
            InjectKeyStroke(window, virtualKey);
        }
        this->DispatchPending();
    }
    // Empties an entry field (or a combo box's field) with End and Backspace.
    void EraseText(HWND control) {
        PressKey(control, VK_END);
        PressKey(control, VK_BACKSPACE, static_cast<int>(WinQueryWindowTextLength(control)));
    }
};
