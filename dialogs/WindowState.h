// A dialog's state while it exists, held in its window word QWL_USER: made when the dialog is
// created (WM_INITDLG), found by every later message, and freed when it is destroyed
// (WM_DESTROY), where the state's destructor lets go of what it holds. One type per dialog
// procedure; a window's word holds nothing else.
#pragma once

#include "platform/pm/PmWindows.h"

#include <memory>

// The window's state; nullptr before its WM_INITDLG and after its WM_DESTROY.
template <typename State>
State* FindWindowState(HWND window) {
    return static_cast<State*>(WinQueryWindowPtr(window, QWL_USER));
}

// Makes the window's state, or finds the one it has (a dialog that fills itself again by sending
// itself WM_INITDLG keeps its state). The window word owns it from here on. nullptr for a window
// that does not exist.
template <typename State>
State* MakeWindowState(HWND window) {
    if (State* existing = FindWindowState<State>(window)) {
        return existing;
    }
    auto state = std::make_unique<State>();
    if (WinSetWindowPtr(window, QWL_USER, state.get()) == FALSE) {
        return nullptr;
    }
    return state.release();
}

// Takes the state back from the window word and frees it; nothing when there is none.
template <typename State>
void FreeWindowState(HWND window) {
    const std::unique_ptr<State> state(FindWindowState<State>(window));
    if (state) {
        WinSetWindowPtr(window, QWL_USER, nullptr);
    }
}
