// Names of the applications and keys of the settings profile "Kavoli.ini".
#pragma once

#include <string_view>

inline constexpr std::string_view SettingsFileName = "Kavoli.ini";

// The clock's and the pages' settings.
inline constexpr std::string_view SettingsApplication = "Einstellung";
// The user's holidays, keyed by UserHolidayKey.
inline constexpr std::string_view HolidaysApplication = "Feiertage";

// Keys of "Einstellung".
inline constexpr std::string_view InitStrKey = "InitStr";           // display format, string
inline constexpr std::string_view FontNameSizeKey = "FontNameSize"; // "10.Helv", string
inline constexpr std::string_view FGColorKey = "FGColor";           // 3 bytes: blue, green, red
inline constexpr std::string_view BGColorKey = "BGColor";           // 3 bytes: blue, green, red
inline constexpr std::string_view RahmenstilKey = "Rahmenstil";     // frame style, 4 bytes
inline constexpr std::string_view AbstandTextKey = "AbstandText";   // x and y spacing, 8 bytes
inline constexpr std::string_view PositionKey = "Position";         // stacking mode, 4 bytes
inline constexpr std::string_view VerschiebbarKey = "Verschiebbar"; // not movable, 4 bytes
inline constexpr std::string_view AusrichtungKey = "Ausrichtung";   // right edge or 0, 4 bytes
inline constexpr std::string_view PlatzKey = "Platz";               // x and y, 8 bytes
inline constexpr std::string_view SommerzeitKey = "Sommerzeit";     // dstState, 4 bytes
