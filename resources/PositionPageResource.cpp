/*
 * Builds the notebook page with the movability check box, the stacking choice and the anchoring
 * choice. The constants form a chain: the check box hangs from the page's top, the stacking box
 * from the check box, and the anchoring box takes over the stacking box's height and bottom edge.
 * A change to one value therefore moves what is derived from it. The children's order matters as
 * much as their places, because it decides which radio buttons belong together.
 */
#include "platform/pm/PmButtons.h"
#include "platform/pm/PmFrames.h"
#include "platform/pm/PmPresParams.h"
#include "platform/pm/PmStatics.h"
#include "platform/pm/PmWindows.h"
#include "resources/DialogControls.h"
#include "resources/Kavoli_Dlg.h"
#include "resources/ResourceParts.h"

namespace {

// Pixels, y upwards from the bottom of the page. Movability at the top; below it the stacking
// choice and, beside it, the anchoring: a sample clock with a radio button at either end.
constexpr LONG margin = 12;
constexpr LONG groupTitle = 18; // room for a group box's title above its contents
constexpr LONG controlHeight = 24;
constexpr LONG rowHeight = 26;

constexpr LONG leftWidth = 320;
constexpr LONG checkY = SettingsPageHeight - margin - controlHeight;
// Three rows, the title and 8 pixels of padding at the bottom: 3 * 26 + 18 + 8 = 104.
constexpr LONG stackingHeight = 3 * rowHeight + groupTitle + 8;
constexpr LONG stackingY = checkY - 12 - stackingHeight;

constexpr LONG rightX = margin + leftWidth + 20;
constexpr LONG rightWidth = SettingsPageWidth - margin - rightX;
constexpr LONG anchorHeight = stackingHeight; // beside the stacking, as high
constexpr LONG anchorY = stackingY;
constexpr LONG sampleWidth = 190;
constexpr LONG sampleHeight = 28;
// Centred in the anchoring box, with the radio buttons 6 pixels off either end. In a box 300 wide
// the sample starts (300 - 190) / 2 = 55 pixels in and the left button at 55 - 6 - 20 = 29.
constexpr LONG sampleX = rightX + (rightWidth - sampleWidth) / 2;
// Centred in the space below the title only: (104 - 18 - 28) / 2 = 29 pixels above the box's
// bottom.
constexpr LONG sampleY = anchorY + (anchorHeight - groupTitle - sampleHeight) / 2;
constexpr LONG anchorButtonSize = 20;
constexpr LONG anchorButtonY = sampleY + (sampleHeight - anchorButtonSize) / 2;

constexpr ULONG groupStyle = SS_GROUPBOX | WS_GROUP | WS_VISIBLE;
// Has neither WS_TABSTOP nor WS_GROUP: the first button of each choice adds the tab stop, and the
// group is opened by a static control before it.
constexpr ULONG radioStyle = BS_AUTORADIOBUTTON | WS_VISIBLE;

// Row 0 is the top one. Above stackingY the rows lie at 60, 34 and 8, so the last one ends on the
// bottom padding; the controls are 24 high in rows of 26, which leaves 2 pixels between them.
LONG StackingRowY(LONG row) {
    return stackingY + stackingHeight - groupTitle - (row + 1) * rowHeight;
}

} // namespace

DialogTemplate PositionPageTemplate() {
    DialogItemTemplate page = SettingsPageFrame(PositionPageDialogId, "", 0);
    page.presParams = {FontPresParam("10.Helv")};

    // The sample shows the clock as it stands on the desktop: blue text on green.
    DialogItemTemplate sample = DialogControl(
        WC_STATIC, "05. Juli 2000 17:14", SS_TEXT | DT_CENTER | DT_VCENTER | WS_GROUP | WS_VISIBLE,
        AnchorSampleId, sampleX, sampleY, sampleWidth, sampleHeight);
    sample.presParams = {ColorPresParam(PP_FOREGROUNDCOLOR, 0, 0, 255),
                         ColorPresParam(PP_BACKGROUNDCOLOR, 0, 255, 0)};

    const LONG radioX = margin + 14;
    const LONG radioWidth = leftWidth - 28;
    // A group runs from one WS_GROUP control to the next, and an automatic radio button unchecks
    // the others in its group. The stacking buttons therefore follow their group box directly, and
    // the sample, which has WS_GROUP itself, must stay right before the two anchoring buttons.
    page.children = {
        DialogControl(WC_BUTTON, "nicht Verschiebbar",
                      BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP | WS_VISIBLE, NotMovableCheckId,
                      margin, checkY, leftWidth, controlHeight),
        DialogControl(WC_STATIC, "Position auf der Oberfläche", groupStyle, StackingGroupBoxId,
                      margin, stackingY, leftWidth, stackingHeight),
        DialogControl(WC_BUTTON, "immer im Vordergrund", radioStyle | WS_TABSTOP, StackTopButtonId,
                      radioX, StackingRowY(0), radioWidth, controlHeight),
        DialogControl(WC_BUTTON, "immer im Hintergrund", radioStyle, StackBottomButtonId, radioX,
                      StackingRowY(1), radioWidth, controlHeight),
        DialogControl(WC_BUTTON, "keines", radioStyle, StackNoneButtonId, radioX, StackingRowY(2),
                      radioWidth, controlHeight),
        DialogControl(WC_STATIC, "Ausrichtung", groupStyle, AnchorGroupBoxId, rightX, anchorY,
                      rightWidth, anchorHeight),
        std::move(sample),
        DialogControl(WC_BUTTON, "", radioStyle | WS_TABSTOP, AnchorLeftButtonId,
                      sampleX - 6 - anchorButtonSize, anchorButtonY, anchorButtonSize,
                      anchorButtonSize),
        DialogControl(WC_BUTTON, "", radioStyle, AnchorRightButtonId, sampleX + sampleWidth + 6,
                      anchorButtonY, anchorButtonSize, anchorButtonSize),
    };
    return DialogTemplate{PositionPageDialogId, std::move(page)};
}
