/*
 * Builds the display page: the format's entry field across the top and, below it, the legend of
 * the format codes in two columns. The legend's texts and ids come from the tables in
 * DisplayPageLegend.h, and each table line becomes two statics side by side. Vertical positions
 * are counted down from the entry field, so its height and place decide where the legend starts.
 */
#include "platform/pm/PmEntryField.h"
#include "platform/pm/PmFrames.h"
#include "platform/pm/PmStatics.h"
#include "platform/pm/PmWindows.h"
#include "resources/DialogControls.h"
#include "resources/DisplayPageLegend.h"
#include "resources/Kavoli_Dlg.h"
#include "resources/ResourceParts.h"

#include <cstddef>
#include <string>

namespace {

// Pixels, y upwards from the bottom of the page. The entry field spans the page; the legend's
// two columns share the width below it.
constexpr LONG margin = 12;
constexpr LONG fieldHeight = 24;
constexpr LONG fieldY = SettingsPageHeight - margin - fieldHeight;
constexpr LONG lineHeight = 18;
// 204 - 10 - 18 = 176 for the first line; the tenth stands at 176 - 9 * 18 = 14, so an eleventh
// would fall below the page's bottom edge.
constexpr LONG firstLineY = fieldY - 10 - lineHeight;
constexpr LONG codeWidth = 40;
constexpr LONG columnWidth = (SettingsPageWidth - 2 * margin) / 2;
constexpr LONG meaningWidth = columnWidth - codeWidth - 8;

// The column type is left open because the two arrays differ in length, ten lines and nine.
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
    DialogItemTemplate page = SettingsPageFrame(DisplayPageDialogId, "Einstellungen - Anzeige", 0);
    page.presParams = {FontPresParam("10.Helv")};

    page.children.push_back(DialogControl(
        WC_ENTRYFIELD, "", ES_LEFT | ES_AUTOSCROLL | ES_MARGIN | WS_TABSTOP | WS_GROUP | WS_VISIBLE,
        DisplayFormatFieldId, margin, fieldY, SettingsPageWidth - 2 * margin, fieldHeight));
    AddLegendColumn(page, LegendDateColumn, margin + 4);
    // The left column ends at 16 + 40 + 280 = 336, which leaves 8 pixels before this one at 344.
    AddLegendColumn(page, LegendTimeColumn, margin + columnWidth + 4);
    return DialogTemplate{DisplayPageDialogId, std::move(page)};
}
