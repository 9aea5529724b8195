#include "platform/pm/PmComboBox.h"
#include "platform/pm/PmFrames.h"
#include "platform/pm/PmSpinButton.h"
#include "platform/pm/PmStatics.h"
#include "platform/pm/PmWindows.h"
#include "resources/DialogControls.h"
#include "resources/Kavoli_Dlg.h"
#include "resources/ResourceParts.h"

namespace {

// Pixels, y upwards from the bottom of the page: the date at the top left, the list of names in
// the rest of the page to its right.
constexpr LONG margin = 12;
constexpr LONG groupTitle = 18; // room for a group box's title above its contents
constexpr LONG controlHeight = 24;

constexpr LONG dateX = margin;
constexpr LONG dateWidth = 250;
constexpr LONG dateHeight = 76;
constexpr LONG dateY = SettingsPageHeight - margin - dateHeight;
constexpr LONG dateRowY = dateY + 14;
constexpr LONG labelWidth = 38;
constexpr LONG spinWidth = 66;
constexpr LONG dayLabelX = dateX + 12;
constexpr LONG daySpinX = dayLabelX + labelWidth + 4;
constexpr LONG monthLabelX = daySpinX + spinWidth + 14;
constexpr LONG monthSpinX = monthLabelX + labelWidth + 4;

constexpr LONG nameX = dateX + dateWidth + 16;
constexpr LONG nameWidth = SettingsPageWidth - margin - nameX;
constexpr LONG nameY = margin;
constexpr LONG nameHeight = SettingsPageHeight - 2 * margin;

constexpr ULONG spinStyle =
    SPBS_MASTER | SPBS_NUMERICONLY | SPBS_JUSTCENTER | WS_TABSTOP | WS_GROUP | WS_VISIBLE;
constexpr ULONG labelStyle = SS_TEXT | DT_RIGHT | DT_VCENTER | WS_GROUP | WS_VISIBLE;
constexpr ULONG groupStyle = SS_GROUPBOX | WS_GROUP | WS_VISIBLE;

} // namespace

DialogTemplate HolidaysPageTemplate() {
    DialogItemTemplate page = SettingsPageFrame(HolidaysPageDialogId, "Feiertage", 0);
    page.presParams = {FontPresParam("10.Helv")};

    // Each group box comes before what it frames, so it lies beneath it. The day spin button
    // comes before the group box "Feiertag" that repeats its id.
    page.children = {
        DialogControl(WC_STATIC, "Datum", groupStyle, DateGroupBoxId, dateX, dateY, dateWidth,
                      dateHeight),
        DialogControl(WC_STATIC, "Tag", labelStyle, DateDayLabelId, dayLabelX, dateRowY, labelWidth,
                      controlHeight),
        DialogControl(WC_SPINBUTTON, "", spinStyle, HolidayDaySpinId, daySpinX, dateRowY, spinWidth,
                      controlHeight),
        DialogControl(WC_STATIC, "Mon.", labelStyle, DateMonthLabelId, monthLabelX, dateRowY,
                      labelWidth, controlHeight),
        DialogControl(WC_SPINBUTTON, "", spinStyle, HolidayMonthSpinId, monthSpinX, dateRowY,
                      spinWidth, controlHeight),
        DialogControl(WC_STATIC, "Feiertag", groupStyle, HolidayNameGroupBoxId, nameX, nameY,
                      nameWidth, nameHeight),
        DialogControl(WC_COMBOBOX, "", CBS_SIMPLE | WS_TABSTOP | WS_GROUP | WS_VISIBLE,
                      HolidayNameComboId, nameX + 12, nameY + 12, nameWidth - 24,
                      nameHeight - 12 - groupTitle - 4),
    };
    return DialogTemplate{HolidaysPageDialogId, std::move(page)};
}
