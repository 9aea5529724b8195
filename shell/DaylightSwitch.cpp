#include "shell/DaylightSwitch.h"

#include "platform/cp/DosSystem.h"
#include "platform/pm/PmMessageBox.h"
#include "platform/pm/PmQueue.h"
#include "platform/prf/PrfProfile.h"
#include "platform/prf/ProfileAccess.h"
#include "settings/ProfileKeys.h"
#include "settings/SettingsProfile.h"
#include "shell/ClockState.h"
#include "timezone/DaylightMove.h"
#include "timezone/TzRule.h"

#include <string>

namespace {

bool resting = false;       // the clock refused to be set: no more tries until the next reload
bool refusalShown = false;  // the message box about it is open
bool pending = false;       // a clock setting waits for its answer
unsigned requestNumber = 0; // answers to a forgotten request are ignored

// The box runs a nested loop in which the tick goes on; resting is set before it opens, so the
// ticks inside it try nothing, and a second refusal while it is open shows no second box.
void ReportRefusedSetting(HWND window, APIRET result) {
    resting = true;
    if (refusalShown) {
        return;
    }
    refusalShown = true;
    const std::string text(result == ERROR_TS_SYNCHRONISED ? DaylightSwitchSynchronisedText
                                                           : DaylightSwitchRefusedText);
    WinMessageBox(HWND_DESKTOP, window, text.c_str(), "Kavoli", 0,
                  MB_OK | MB_WARNING | MB_MOVEABLE);
    refusalShown = false;
}

void StoreState(HWND window, LONG newState, ULONG beepHertz) {
    ClockState& clock = CurrentClockState();
    clock.dstState = newState;
    const HINI profile = OpenSettingsProfile(WinQueryAnchorBlock(window), SettingsFileName.data());
    WriteProfileLong(profile, SettingsApplication.data(), SommerzeitKey.data(), clock.dstState);
    PrfCloseProfile(profile);
    DosBeep(beepHertz, SwitchBeepMilliseconds);
}

// The answer to a clock setting. The clock now shows the moved time (a setting through the time
// service is relative, so after a long wait it is later than the target), which the record
// takes over. A state changed meanwhile by the settings is left alone.
void FinishMove(HWND window, unsigned request, LONG stateBefore, const DaylightMove& move,
                APIRET result) {
    if (request != requestNumber || !pending) {
        return;
    }
    pending = false;
    if (result != NO_ERROR) {
        ReportRefusedSetting(window, result);
        return;
    }
    ClockState& clock = CurrentClockState();
    DosGetDateTime(&clock.currentDateTime);
    if (clock.dstState != stateBefore) {
        return;
    }
    StoreState(window, move.newState, move.beepHertz);
}

} // namespace

void CheckDaylightSwitch(HWND window, DATETIME& currentDateTime) {
    ClockState& clock = CurrentClockState();
    if (clock.dstState < 0 || resting || pending) {
        return;
    }
    TzRule rule;
    if (ReadTzRule(rule) == 0) {
        return;
    }
    const std::optional<DaylightMove> move =
        DecideDaylightMove(rule, clock.dstState, currentDateTime, DosQuerySystemDaylight());
    if (!move) {
        return;
    }
    if (!move->setClockTo) {
        StoreState(window, move->newState, move->beepHertz);
        return;
    }
    pending = true;
    const unsigned request = ++requestNumber;
    const LONG stateBefore = clock.dstState;
    const DaylightMove made = *move;
    DosSetDateTimeAsync(&*made.setClockTo, [window, request, stateBefore, made](APIRET result) {
        FinishMove(window, request, stateBefore, made, result);
    });
}

void ResumeDaylightSwitch() {
    resting = false;
}

bool IsDaylightSwitchResting() {
    return resting;
}

bool IsDaylightMovePending() {
    return pending;
}

void ResetDaylightSwitch() {
    resting = false;
    pending = false;
    ++requestNumber;
}
