#include "platform/pm/PmEntryField.h"
#include "platform/pm/PmFrames.h"
#include "platform/pm/PmStatics.h"
#include "platform/pm/PmWindows.h"
#include "resources/DialogControls.h"
#include "resources/Kavoli_Dlg.h"
#include "resources/ResourceParts.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace {

// One line of the legend: the code and what it stands for, each a static of its own.
struct LegendLine {
    USHORT codeId;
    std::string_view code;
    USHORT meaningId;
    std::string_view meaning;
};

// The date codes stand in the left column, the day, month and time codes in the right one, each
// from the top down.
constexpr std::array<LegendLine, 10> dateColumn = {{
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

constexpr std::array<LegendLine, 9> timeColumn = {{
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

// Pixels, y upwards from the bottom of the page. The entry field spans the page; the legend's
// two columns share the width below it.
constexpr LONG margin = 12;
constexpr LONG fieldHeight = 24;
constexpr LONG fieldY = SettingsPageHeight - margin - fieldHeight;
constexpr LONG lineHeight = 18;
constexpr LONG firstLineY = fieldY - 10 - lineHeight;
constexpr LONG codeWidth = 40;
constexpr LONG columnWidth = (SettingsPageWidth - 2 * margin) / 2;
constexpr LONG meaningWidth = columnWidth - codeWidth - 8;

void AddLegendColumn(DialogItemTemplate& page, const auto& column, LONG x) {
    constexpr ULONG legendStyle = SS_TEXT | DT_LEFT | DT_VCENTER | WS_GROUP | WS_VISIBLE;
    for (std::size_t line = 0; line < column.size(); ++line) {
        const LONG y = firstLineY - static_cast<LONG>(line) * lineHeight;
        page.children.push_back(DialogControl(WC_STATIC, std::string(column[line].code),
                                              legendStyle, column[line].codeId, x, y, codeWidth,
                                              lineHeight));
        page.children.push_back(DialogControl(WC_STATIC, std::string(column[line].meaning),
                                              legendStyle, column[line].meaningId, x + codeWidth, y,
                                              meaningWidth, lineHeight));
    }
}

} // namespace

DialogTemplate DisplayPageTemplate() {
    DialogItemTemplate page;
    page.windowClass = WC_FRAME;
    page.text = "Einstellungen - Anzeige";
    page.style = WS_CLIPSIBLINGS | WS_SAVEBITS;
    page.id = static_cast<USHORT>(DisplayPageDialogId);
    page.cx = SettingsPageWidth;
    page.cy = SettingsPageHeight;
    page.presParams = {FontPresParam("10.Helv")};

    page.children.push_back(DialogControl(
        WC_ENTRYFIELD, "", ES_LEFT | ES_AUTOSCROLL | ES_MARGIN | WS_TABSTOP | WS_GROUP | WS_VISIBLE,
        DisplayFormatFieldId, margin, fieldY, SettingsPageWidth - 2 * margin, fieldHeight));
    AddLegendColumn(page, dateColumn, margin + 4);
    AddLegendColumn(page, timeColumn, margin + columnWidth + 4);
    return DialogTemplate{DisplayPageDialogId, std::move(page)};
}
