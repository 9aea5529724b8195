/*
 * Builds the time zone page from the top down: each row's bottom edge is derived from the row
 * above it, starting at the page's height. The two rule groups come from one function, which is
 * given a table of control ids and a left edge, so they cannot differ in layout. Children are
 * appended in the order in which the keyboard walks through them, and the WS_GROUP bits on some of
 * them divide that sequence into groups.
 */
#include "platform/pm/PmButtons.h"
#include "platform/pm/PmComboBox.h"
#include "platform/pm/PmFrames.h"
#include "platform/pm/PmSpinButton.h"
#include "platform/pm/PmStatics.h"
#include "platform/pm/PmWindows.h"
#include "resources/DialogControls.h"
#include "resources/Kavoli_Dlg.h"
#include "resources/ResourceParts.h"

namespace {

// Top row: the zone text and the automatic switching. Below, side by side, the start and the end
// of daylight time, each a group box with the week, the weekday (or day) and the month in a
// column of labelled spin buttons and the hour and minute beside them. Bottom row: the shift.
// Pixels, y upwards from the page's bottom.
constexpr LONG margin = 12;
constexpr LONG topMargin = 16;
constexpr LONG rowHeight = 26;
constexpr LONG rowStep = 32;
constexpr LONG labelGap = 6;
constexpr LONG comboListHeight = 160; // the list dropped down below the entry field

constexpr LONG topRowBottom = SettingsPageHeight - topMargin - rowHeight;
constexpr LONG zoneLabelWidth = 130;
constexpr LONG zoneComboWidth = 170;

constexpr LONG groupGap = 12;
// Two equal groups share what the margins and the gap leave: a page 700 wide gives (700 - 24 - 12)
// / 2 = 332 each.
constexpr LONG groupWidth = (SettingsPageWidth - 2 * margin - groupGap) / 2;
constexpr LONG groupTitleHeight = 22;
constexpr LONG groupBottomPadding = 12;
// From the bottom: padding, two row steps, the top row's own height and the title, 12 + 2 * 32 +
// 26 + 22 = 124.
constexpr LONG groupHeight = groupBottomPadding + 2 * rowStep + rowHeight + groupTitleHeight;
constexpr LONG groupBottom = topRowBottom - 14 - groupHeight;
constexpr LONG groupPadding = 12;
constexpr LONG columnLabelWidth = 72; // "Wochentag"
constexpr LONG textSpinWidth = 116;   // "viertletzter", "Donnerstag", "September"
constexpr LONG columnGap = 14;
constexpr LONG timeLabelWidth = 34;
constexpr LONG timeSpinWidth = 50;
// Measured from the group's left edge: 12 + 72 + 6 + 116 + 14 = 220. The check below then needs
// 220 + 34 + 6 + 50 + 4 = 314 pixels of group width, so the page must be at least 664 wide.
// Widening a label or spin button raises that minimum by twice the amount, as there are two
// groups.
constexpr LONG timeColumnLeft =
    groupPadding + columnLabelWidth + labelGap + textSpinWidth + columnGap;
// The hour and minute spin buttons end inside the group box's frame.
static_assert(timeColumnLeft + timeLabelWidth + labelGap + timeSpinWidth + 4 <= groupWidth);

// The check box stands above the end group.
constexpr LONG checkLeft = margin + groupWidth + groupGap;
constexpr LONG checkWidth = SettingsPageWidth - margin - checkLeft;

// Works out to SettingsPageHeight - 222, so a page less than 222 high would push this row below
// its bottom edge.
constexpr LONG shiftRowBottom = groupBottom - 16 - rowHeight;
constexpr LONG shiftLabelWidth = 110;
constexpr LONG shiftHoursWidth = 40;
constexpr LONG colonWidth = 10;

constexpr ULONG labelStyle = SS_TEXT | DT_LEFT | DT_VCENTER | WS_VISIBLE;
// SPBS_MASTER gives the spin button its own arrows. All characters are allowed because the field
// shows words, not numbers. WS_GROUP is left out, since only the first spin button of a rule group
// adds it.
constexpr ULONG textSpinStyle =
    SPBS_MASTER | SPBS_ALLCHARACTERS | SPBS_JUSTLEFT | WS_TABSTOP | WS_VISIBLE;
constexpr ULONG numberSpinStyle = SPBS_MASTER | SPBS_NUMERICONLY | WS_TABSTOP | WS_VISIBLE;
// The shift's hours are spun by the arrows of its minutes (made its master when the page starts).
constexpr ULONG shiftHoursStyle =
    SPBS_SERVANT | SPBS_NUMERICONLY | WS_GROUP | WS_TABSTOP | WS_VISIBLE;

// The ids and title that tell one rule group from the other; the rest of the group is common to
// both.
struct RuleControls {
    USHORT groupId;
    const char* title;
    USHORT weekLabelId, weekSpinId;
    USHORT dayLabelId, daySpinId;
    USHORT monthLabelId, monthSpinId;
    USHORT hourLabelId, hourSpinId;
    USHORT minuteLabelId, minuteSpinId;
};

// Filled by position, in the order of the struct's fields. Most of them are USHORT ids, so two
// swapped entries would still compile and put the wrong id on a control.
constexpr RuleControls startControls = {StartGroupBoxId,   "Sommerzeitbeginn", StartWeekLabelId,
                                        StartWeekSpinId,   StartDayLabelId,    StartDaySpinId,
                                        StartMonthLabelId, StartMonthSpinId,   StartHourLabelId,
                                        StartHourSpinId,   StartMinuteLabelId, StartMinuteSpinId};
constexpr RuleControls endControls = {EndGroupBoxId,   "Sommerzeitende", EndWeekLabelId,
                                      EndWeekSpinId,   EndDayLabelId,    EndDaySpinId,
                                      EndMonthLabelId, EndMonthSpinId,   EndHourLabelId,
                                      EndHourSpinId,   EndMinuteLabelId, EndMinuteSpinId};

// The label is as high as a control row and its text is centred vertically, so passing the
// control's own y lines the two up.
void AddLabel(DialogItemTemplate& page, const char* text, USHORT id, LONG x, LONG y, LONG cx) {
    page.children.push_back(DialogControl(WC_STATIC, text, labelStyle, id, x, y, cx, rowHeight));
}

// Appends one complete rule group whose left edge is at left. The vertical position is fixed by
// groupBottom, so two calls with different left edges put the groups side by side.
void AddRuleGroup(DialogItemTemplate& page, const RuleControls& controls, LONG left) {
    page.children.push_back(DialogControl(WC_STATIC, controls.title,
                                          SS_GROUPBOX | WS_GROUP | WS_VISIBLE, controls.groupId,
                                          left, groupBottom, groupWidth, groupHeight));
    const LONG labelX = left + groupPadding;
    const LONG spinX = labelX + columnLabelWidth + labelGap;
    // The top row; the loop steps down from here. Above groupBottom the rows lie at 76, 44 and 12,
    // the last one resting on the bottom padding.
    const LONG firstRow = groupBottom + groupBottomPadding + 2 * rowStep;
    const struct {
        const char* label;
        USHORT labelId, spinId;
    } column[] = {{"Woche", controls.weekLabelId, controls.weekSpinId},
                  {"Wochentag", controls.dayLabelId, controls.daySpinId},
                  {"Monat", controls.monthLabelId, controls.monthSpinId}};
    LONG y = firstRow;
    for (const auto& row : column) {
        AddLabel(page, row.label, row.labelId, labelX, y, columnLabelWidth);
        // Only the first spin button opens a group. The other two and the hour and minute fields
        // carry no WS_GROUP and so stay in it; the next group box ends it.
        page.children.push_back(DialogControl(WC_SPINBUTTON, "",
                                              textSpinStyle | (y == firstRow ? WS_GROUP : 0),
                                              row.spinId, spinX, y, textSpinWidth, rowHeight));
        y -= rowStep;
    }
    // The second column uses the same row positions as the first: the hour is level with the week
    // and the minute with the weekday.
    const LONG timeLabelX = left + timeColumnLeft;
    const LONG timeSpinX = timeLabelX + timeLabelWidth + labelGap;
    AddLabel(page, "Std.", controls.hourLabelId, timeLabelX, firstRow, timeLabelWidth);
    page.children.push_back(DialogControl(WC_SPINBUTTON, "", numberSpinStyle, controls.hourSpinId,
                                          timeSpinX, firstRow, timeSpinWidth, rowHeight));
    AddLabel(page, "Min.", controls.minuteLabelId, timeLabelX, firstRow - rowStep, timeLabelWidth);
    page.children.push_back(DialogControl(WC_SPINBUTTON, "", numberSpinStyle, controls.minuteSpinId,
                                          timeSpinX, firstRow - rowStep, timeSpinWidth, rowHeight));
}

} // namespace

DialogTemplate TimeZonePageTemplate() {
    DialogItemTemplate page =
        SettingsPageFrame(TimeZonePageDialogId, "Dialog Zeitzone", FS_NOBYTEALIGN);

    AddLabel(page, "Name der Zeitzone", ZoneTextLabelId, margin, topRowBottom, zoneLabelWidth);
    // A drop-down combo box's rectangle includes its list, and y is the bottom edge. The box
    // therefore starts 160 pixels lower and is 160 higher, which keeps the entry field at its top
    // level with the label.
    page.children.push_back(
        DialogControl(WC_COMBOBOX, "", CBS_DROPDOWN | WS_GROUP | WS_TABSTOP | WS_VISIBLE,
                      ZoneTextComboId, margin + zoneLabelWidth + labelGap,
                      topRowBottom - comboListHeight, zoneComboWidth, rowHeight + comboListHeight));
    page.children.push_back(DialogControl(WC_BUTTON, "automatische Zeitumstellung",
                                          BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP | WS_VISIBLE,
                                          AutomaticSwitchCheckId, checkLeft, topRowBottom,
                                          checkWidth, rowHeight));

    // The start group goes in before the end group, so the keyboard reaches it first.
    AddRuleGroup(page, startControls, margin);
    AddRuleGroup(page, endControls, margin + groupWidth + groupGap);

    AddLabel(page, "Zeitverstellung", ShiftLabelId, margin, shiftRowBottom, shiftLabelWidth);
    // The row runs without gaps from here: hours at 12 + 110 + 6 = 128, the colon at 168 and the
    // minutes from 178 to 228.
    const LONG shiftHoursX = margin + shiftLabelWidth + labelGap;
    page.children.push_back(DialogControl(WC_SPINBUTTON, "", shiftHoursStyle, ShiftHoursSpinId,
                                          shiftHoursX, shiftRowBottom, shiftHoursWidth, rowHeight));
    page.children.push_back(
        DialogControl(WC_STATIC, ":", SS_TEXT | DT_CENTER | DT_VCENTER | WS_VISIBLE, ShiftColonId,
                      shiftHoursX + shiftHoursWidth, shiftRowBottom, colonWidth, rowHeight));
    // A master, unlike the hours: its arrows serve both fields.
    page.children.push_back(DialogControl(WC_SPINBUTTON, "", numberSpinStyle, ShiftMinutesSpinId,
                                          shiftHoursX + shiftHoursWidth + colonWidth,
                                          shiftRowBottom, timeSpinWidth, rowHeight));
    return DialogTemplate{TimeZonePageDialogId, std::move(page)};
}
