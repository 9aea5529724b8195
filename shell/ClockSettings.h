// The clock's settings load: on start-up, at midnight and after each "~Setzen" (WM_USER).
#pragma once

#include "platform/cp/Os2Types.h"
#include "platform/pm/PmTypes.h"
#include "settings/ClockFormatSetting.h"

#include <string_view>

inline constexpr std::string_view DefaultClockFont = "10.Helv";

// Capacity of the clock text set here, in characters.
inline constexpr USHORT SettingsTextCapacity = 260;

// Reloads every setting of the clock window from "Kavoli.ini": daylight-saving state, font and
// colours, stacking, movability and the display format with today's user holiday; sets the text,
// asks for a layout and (re)starts the one-second tick. Also ends the daylight-saving switch's
// rest after a refused clock setting.
void ApplyClockSettings(HWND textWindow);
