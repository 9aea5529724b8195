// The daylight-saving switch: once a second the clock moves the system clock forward when the TZ
// rule's daylight window has begun and back when it has ended, stores the state under
// "Sommerzeit" and beeps. On a system whose own zone moves local time itself, the switch only
// follows that zone and never sets the clock. Whether and where to move is decided by
// DecideDaylightMove (timezone/DaylightMove.h); this part carries that out for the running clock.
#pragma once

#include "platform/cp/DosDateTime.h"
#include "platform/pm/PmTypes.h"

#include <string_view>

// Shown once when the system clock refuses to be set for a switch.
inline constexpr std::string_view DaylightSwitchRefusedText =
    "Die Systemzeit konnte für die Sommerzeit-Umstellung nicht geändert werden.\n"
    "Zum Stellen der Uhr fehlt das Recht (CAP_SYS_TIME oder eine Freigabe durch "
    "systemd-timedated), oder die automatische Zeitsynchronisierung ist eingeschaltet.\n"
    "Die automatische Umstellung ruht bis zum nächsten Laden der Einstellungen.";

// Shown instead when the system keeps its clock synchronised, which takes no setting.
inline constexpr std::string_view DaylightSwitchSynchronisedText =
    "Die Systemzeit wurde für die Sommerzeit-Umstellung nicht geändert, weil die automatische "
    "Zeitsynchronisierung (NTP) eingeschaltet ist: Solange sie die Uhr stellt, stellt Kavoli "
    "sie nicht.\n"
    "Die automatische Umstellung ruht bis zum nächsten Laden der Einstellungen.";

// Runs the switch for the clock's dstState (ClockState) at currentDateTime, the time the tick
// has just read. window gives the anchor block and owns the message box. A move sets the system
// clock (without waiting for an authorisation: the ticks go on meanwhile and no second request
// is made), and once the setting has succeeded currentDateTime, dstState and "Sommerzeit"
// follow and the beep sounds (1440 Hz forward, 440 Hz back). When the system clock cannot be
// set nothing of that changes: one message box says so, and the switch rests until
// ResumeDaylightSwitch. On a system that moves local time itself only dstState, "Sommerzeit"
// and the beep follow the system zone.
void CheckDaylightSwitch(HWND window, DATETIME& currentDateTime);

// Ends the rest after a refused clock setting; the clock calls it whenever it reloads its
// settings. A request still waiting for its answer stays.
void ResumeDaylightSwitch();

// TRUE while the switch rests after a refused clock setting.
bool IsDaylightSwitchResting();

// TRUE while a clock setting of the switch waits for its answer.
bool IsDaylightMovePending();

// Forgets the rest and a waiting request, whose answer is then ignored (a fresh clock).
void ResetDaylightSwitch();
