#include "timezone/DaylightSwitch.h"

#include "platform/cp/DosSystem.h"
#include "platform/pm/PmMessageBox.h"
#include "platform/pm/PmQueue.h"
#include "platform/prf/PrfProfile.h"
#include "platform/prf/ProfileAccess.h"
#include "settings/ProfileKeys.h"
#include "settings/SettingsProfile.h"
#include "shell/ClockState.h"
#include "timezone/DateTimeShift.h"
#include "timezone/DaylightShift.h"
#include "timezone/TzRule.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr ULONG forwardBeepHertz = 1440;
constexpr ULONG backwardBeepHertz = 440;
constexpr ULONG beepMilliseconds = 200;

bool resting = false;      // the clock refused to be set: no more tries until the next reload
bool refusalShown = false; // the message box about it is open

LONG ClampedSum(LONG first, LONG second) {
    const std::int64_t sum = std::int64_t{first} + second;
    return static_cast<LONG>(std::clamp<std::int64_t>(sum, std::numeric_limits<LONG>::min(),
                                                      std::numeric_limits<LONG>::max()));
}

// The box runs a nested loop in which the tick goes on; resting is set before it opens, so the
// ticks inside it try nothing, and a second refusal while it is open shows no second box.
void ReportRefusedSetting(HWND window) {
    resting = true;
    if (refusalShown) {
        return;
    }
    refusalShown = true;
    const std::string text(DaylightSwitchRefusedText);
    WinMessageBox(HWND_DESKTOP, window, text.c_str(), "Kavoli", 0,
                  MB_OK | MB_WARNING | MB_MOVEABLE);
    refusalShown = false;
}

// Sets the system clock to currentDateTime moved by seconds. Only when that succeeds is
// currentDateTime changed, the new state stored and the beep sounded.
void MoveSystemClock(HWND window, DATETIME& currentDateTime, std::int64_t seconds, LONG newState,
                     ULONG beepHertz) {
    const auto moved =
        seconds >= std::numeric_limits<LONG>::min() && seconds <= std::numeric_limits<LONG>::max()
            ? ShiftDateTime(currentDateTime, static_cast<LONG>(seconds))
            : std::nullopt;
    if (!moved || DosSetDateTime(&*moved) != NO_ERROR) {
        ReportRefusedSetting(window);
        return;
    }
    currentDateTime = *moved;
    ClockState& clock = CurrentClockState();
    clock.dstState = newState;
    const HINI profile = OpenSettingsProfile(WinQueryAnchorBlock(window), SettingsFileName.data());
    WriteProfileLong(profile, SettingsApplication.data(), SommerzeitKey.data(), clock.dstState);
    PrfCloseProfile(profile);
    DosBeep(beepHertz, beepMilliseconds);
}

} // namespace

void CheckDaylightSwitch(HWND window, DATETIME& currentDateTime) {
    ClockState& clock = CurrentClockState();
    if (clock.dstState < 0 || resting) {
        return;
    }
    const LONG second =
        (LONG{currentDateTime.hours} * 60 + currentDateTime.minutes) * 60 + currentDateTime.seconds;
    const LONG shiftNow =
        DaylightShiftAt(second, currentDateTime.day, currentDateTime.month, currentDateTime.year);
    const LONG shiftAfterMove = DaylightShiftAt(ClampedSum(second, shiftNow), currentDateTime.day,
                                                currentDateTime.month, currentDateTime.year);
    // Act only when the shift in force now is also in force at the time the move would give:
    // no move forward in the last shift-length before the end, none in the repeated hour.
    if (shiftNow != shiftAfterMove) {
        return;
    }
    if (clock.dstState == 0 && shiftNow > 0) {
        MoveSystemClock(window, currentDateTime, shiftNow, shiftNow, forwardBeepHertz);
    }
    if (clock.dstState > 0 && shiftNow == 0) {
        // The shift of the rule now, not the one kept in dstState.
        TzRule rule;
        ReadTzRule(rule);
        MoveSystemClock(window, currentDateTime, -std::int64_t{rule.shiftSeconds}, 0,
                        backwardBeepHertz);
    }
}

void ResumeDaylightSwitch() {
    resting = false;
}

bool IsDaylightSwitchResting() {
    return resting;
}
