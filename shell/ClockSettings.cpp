/*
 * Loads the stored settings into the shared ClockState and the text window. One open profile
 * serves all the reads and is closed at the end. The state is filled first, because ShowClockText
 * builds the text from its displayFormat and dstState.
 */
#include "shell/ClockSettings.h"

#include "platform/cp/DosDateTime.h"
#include "platform/pm/PmPresParams.h"
#include "platform/pm/PmQueue.h"
#include "platform/pm/PmTimers.h"
#include "platform/prf/ProfileAccess.h"
#include "resources/Kavoli_Dlg.h"
#include "settings/ClockFormatSetting.h"
#include "settings/ProfileKeys.h"
#include "settings/SettingsProfile.h"
#include "shell/ClockLayout.h"
#include "shell/ClockState.h"
#include "shell/ClockTick.h"
#include "shell/DaylightSwitch.h"

#include <string>
#include <string_view>

namespace {

// The key names are literals, so their data() ends in a zero.
const char* const settings = SettingsApplication.data();

// A stored colour (blue, green, red) goes on the text window; without one the colour stays.
void ApplyStoredColour(HINI profile, std::string_view key, ULONG presParam, HWND textWindow) {
    if (const auto colour = QueryProfileBytes<3>(profile, settings, key.data())) {
        // Setting the colour comes back through ApplyPresParamChange, which finds the same bytes
        // stored and writes nothing.
        WinSetPresParam(textWindow, presParam, static_cast<ULONG>(colour->size()), colour->data());
    }
}

} // namespace

void ApplyClockSettings(HWND textWindow) {
    ClockState& clock = CurrentClockState();
    ResumeDaylightSwitch();
    const HAB hab = WinQueryAnchorBlock(textWindow);
    const HINI profile = OpenSettingsProfile(hab, SettingsFileName.data());

    clock.dstState = QueryDstState(profile);

    const std::string font = QueryProfileText(profile, settings, FontNameSizeKey.data())
                                 .value_or(std::string(DefaultClockFont));
    // The length counts the closing zero: "10.Helv" is passed as 8 bytes.
    WinSetPresParam(textWindow, PP_FONTNAMESIZE, static_cast<ULONG>(font.size() + 1), font.c_str());
    ApplyStoredColour(profile, FGColorKey, PP_FOREGROUNDCOLOR, textWindow);
    ApplyStoredColour(profile, BGColorKey, PP_BACKGROUNDCOLOR, textWindow);

    // A missing key gives 0 here and below: no stacking kept, and the clock can be dragged.
    clock.stackingMode = QueryProfileLong(profile, settings, PositionKey.data()).value_or(0);
    clock.notMovable = QueryProfileLong(profile, settings, VerschiebbarKey.data()).value_or(0);

    DATETIME today;
    DosGetDateTime(&today);
    clock.displayFormat = QueryDisplayFormat(profile, today.day, today.month);

    // Uses the time just read, since at start-up no tick has filled currentDateTime yet.
    ShowClockText(SettingsTextCapacity, today);
    PostLayoutRequest(textWindow);
    WinStartTimer(hab, textWindow, ClockTickTimerId, ClockTickMilliseconds);
    PrfCloseProfile(profile);
}
