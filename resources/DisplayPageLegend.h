// The legend of the display page 3100: each format code beside what it stands for, as the page
// shows them. The page's template builds its statics from these tables; its tests read them too.
#pragma once

#include "platform/cp/Os2Types.h"

#include <array>
#include <string_view>

// One line of the legend: the code and what it stands for, each a static of its own.
struct LegendLine {
    USHORT codeId;
    std::string_view code;
    USHORT meaningId;
    std::string_view meaning;
};

// The date codes stand in the left column, the day, month and time codes in the right one, each
// from the top down. The drive code %L has no line.
inline constexpr std::array<LegendLine, 10> LegendDateColumn = {{
    {3102, "%A", 3116, " - Wochentag"},
    {3101, "%a", 3115, " - Wochentag in gekürzter Form"},
    {3131, "%F", 3133, " - Feiertag"},
    {3104, "%B", 3118, " - Monat"},
    {3103, "%b", 3117, " - Monat in gekürzter Form"},
    {3112, "%W", 3126, " - Woche des Jahres   [1 - 53]"},
    {3113, "%Y", 3136, " - Tag des Jahres [0 - 366]"},
    {3108, "%J", 3121, " - Jahr mit Jahrhundert"},
    {3107, "%j", 3142, " - Jahr ohne Jahrhundert"},
    {3127, "%T", 3141, " - Name der Zeitzone"},
}};

inline constexpr std::array<LegendLine, 9> LegendTimeColumn = {{
    {3105, "%t", 3119, " - Tag    [0 - 31]"},
    {3106, "%m", 3120, " - Monat  [0 - 12]"},
    {3109, "%H", 3123, " - Stunde    [0 - 24]"},
    {3134, "%h", 3135, " - Stunde    [0 - 12]"},
    {3139, "%P", 3140, " - AM / PM"},
    {3137, "%p", 3138, " - am / pm"},
    {3110, "%M", 3124, " - Minute    [0 - 59]"},
    {3111, "%S", 3125, " - Sekunde   [0 - 59]"},
    {3114, "%%%", 3128, " - Liefert das Zeichen '%'"},
}};
