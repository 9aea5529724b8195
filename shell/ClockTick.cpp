/*
 * Drives the clock once a second: the time goes into the shared ClockState, and text, stacking and
 * daylight saving follow from it. Minute redraw and midnight reload are posted, so they run after
 * the tick has returned.
 */
#include "shell/ClockTick.h"

#include "clocktext/ClockText.h"
#include "platform/pm/PmMessages.h"
#include "platform/pm/PmWindows.h"
#include "platform/prf/PrfProfile.h"
#include "resources/Kavoli_Dlg.h"
#include "shell/ClockState.h"
#include "shell/DaylightSwitch.h"

#include <array>
#include <string>
#include <string_view>

void ShowClockText(USHORT capacity, const DATETIME& dateTime) {
    const ClockState& clock = CurrentClockState();
    const std::string text =
        FormatClockText(capacity, clock.displayFormat, dateTime, clock.dstState);
    WinSetWindowText(clock.textWindow, text.c_str());
}

void KeepClockStacking() {
    const ClockState& clock = CurrentClockState();
    const HWND focus = WinQueryFocus(HWND_DESKTOP);
    std::array<char, 50> className{};
    if (focus != 0) {
        WinQueryClassName(focus, static_cast<LONG>(className.size()), className.data());
    }
    // The buffer starts zero-filled, so without a focus window the name is empty and the stacking
    // goes ahead.
    if (std::string_view(className.data()).starts_with("#4")) {
        return;
    }
    // Only the two stacking modes name a place in the z-order; any other stored value keeps it.
    if (clock.stackingMode == static_cast<LONG>(HWND_TOP) ||
        clock.stackingMode == static_cast<LONG>(HWND_BOTTOM)) {
        // The zeros for place and size are ignored, as SWP_ZORDER alone is set.
        WinSetWindowPos(clock.frameWindow, static_cast<HWND>(clock.stackingMode), 0, 0, 0, 0,
                        SWP_ZORDER);
    }
}

void RunClockTick() {
    ClockState& clock = CurrentClockState();
    DosGetDateTime(&clock.currentDateTime);
    const DATETIME& now = clock.currentDateTime;
    if (now.seconds == 0) {
        WinPostMsg(clock.textWindow, WM_TIMER, MPFROMSHORT(MinuteRedrawTimerId), 0);
        if (now.minutes == 0 && now.hours == 0) {
            WinPostMsg(clock.textWindow, WM_USER, 0, 0);
        }
    }
    // A format such as "%H:%M" skips this and changes only with the posted minute redraw.
    if (clock.displayFormat.find("%S") != std::string::npos) {
        ShowClockText(TickTextCapacity, clock.currentDateTime);
    }
    KeepClockStacking();
    // At -1 automatic switching is off; 0 must pass, since standard time may have to move forward.
    if (clock.dstState >= 0) {
        CheckDaylightSwitch(clock.textWindow, clock.currentDateTime);
    }
    SavePendingProfileWrites(); // a change another saver's lock held up
}

void RedrawClockMinute() {
    ShowClockText(TickTextCapacity, CurrentClockState().currentDateTime);
}
