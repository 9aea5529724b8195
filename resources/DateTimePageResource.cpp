/*
 * Lays out the date-and-time page as two equal rows of three labelled spin buttons. The constants
 * derive from one another at compile time, so a changed width or height moves everything that
 * depends on it and the boxes stay centred. AddGroup turns one row of ids and labels into controls
 * and appends them to the page, and the template function calls it once per row.
 */
#include "platform/pm/PmFrames.h"
#include "platform/pm/PmSpinButton.h"
#include "platform/pm/PmStatics.h"
#include "platform/pm/PmWindows.h"
#include "resources/DialogControls.h"
#include "resources/Kavoli_Dlg.h"
#include "resources/ResourceParts.h"

#include <array>

namespace {

// Two group boxes one above the other, "Uhrzeit" over "Datum", each a row of three labelled spin
// buttons; centred on the page. Pixels, y upwards from the page's bottom.
constexpr LONG rowHeight = 26;
constexpr LONG labelWidth = 40;
constexpr LONG labelGap = 6;
constexpr LONG spinWidth = 76;
constexpr LONG pairGap = 28;
constexpr LONG groupPadding = 18;
constexpr LONG groupTitleHeight = 22;
constexpr LONG groupBottomPadding = 14;
constexpr LONG groupGap = 20;
constexpr LONG pairWidth = labelWidth + labelGap + spinWidth;
// Each pair is 40 + 6 + 76 = 122 wide, so the group is 36 + 366 + 56 = 458 and starts at x = (680
// - 458) / 2 = 111.
constexpr LONG groupWidth = 2 * groupPadding + 3 * pairWidth + 2 * pairGap;
constexpr LONG groupHeight = groupBottomPadding + rowHeight + groupTitleHeight;
constexpr LONG groupLeft = (SettingsPageWidth - groupWidth) / 2;
// With groups 62 high this is (240 - 124 - 20) / 2 = 48, which puts the time group at 130 and
// leaves 48 above it too.
constexpr LONG dateGroupBottom = (SettingsPageHeight - 2 * groupHeight - groupGap) / 2;
constexpr LONG timeGroupBottom = dateGroupBottom + groupHeight + groupGap;

constexpr ULONG spinStyle =
    SPBS_MASTER | SPBS_NUMERICONLY | SPBS_JUSTCENTER | WS_TABSTOP | WS_VISIBLE;
constexpr ULONG labelStyle = SS_TEXT | DT_LEFT | DT_VCENTER | WS_VISIBLE;

struct LabelledSpin {
    USHORT labelId;
    const char* label;
    USHORT spinId;
};

// A group box with its row of labels and spin buttons; the first spin button opens a tab group.
void AddGroup(DialogItemTemplate& page, USHORT groupId, const char* title, LONG bottom,
              const std::array<LabelledSpin, 3>& row) {
    page.children.push_back(DialogControl(WC_STATIC, title, SS_GROUPBOX | WS_GROUP | WS_VISIBLE,
                                          groupId, groupLeft, bottom, groupWidth, groupHeight));
    const LONG y = bottom + groupBottomPadding;
    LONG x = groupLeft + groupPadding;
    bool first = true;
    // The label at x = 129 has its spin button at 175; the next pairs start at 279 and 429.
    for (const LabelledSpin& pair : row) {
        page.children.push_back(DialogControl(WC_STATIC, pair.label, labelStyle, pair.labelId, x, y,
                                              labelWidth, rowHeight));
        // WS_GROUP on a later spin button, or on a label between them, would split the row into
        // several groups.
        page.children.push_back(DialogControl(WC_SPINBUTTON, "", spinStyle | (first ? WS_GROUP : 0),
                                              pair.spinId, x + labelWidth + labelGap, y, spinWidth,
                                              rowHeight));
        x += pairWidth + pairGap;
        first = false;
    }
}

} // namespace

DialogTemplate DateTimePageTemplate() {
    DialogItemTemplate page =
        SettingsPageFrame(DateTimePageDialogId, "Datum & Zeit", FS_NOBYTEALIGN);

    // The upper row is added first because the order of the children is the tab order.
    AddGroup(page, TimeGroupBoxId, "Uhrzeit", timeGroupBottom,
             {{{TimeHoursLabelId, "Std.", TimeHoursSpinId},
               {TimeMinutesLabelId, "Min.", TimeMinutesSpinId},
               {TimeSecondsLabelId, "Sek.", TimeSecondsSpinId}}});
    AddGroup(page, DateGroupBoxId, "Datum", dateGroupBottom,
             {{{DateDayLabelId, "Tag", DateDaySpinId},
               {DateMonthLabelId, "Mon.", DateMonthSpinId},
               {DateYearLabelId, "Jahr", DateYearSpinId}}});
    return DialogTemplate{DateTimePageDialogId, std::move(page)};
}
