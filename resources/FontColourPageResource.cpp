/*
 * Builds the font-and-colour page: hints and palette buttons on the left, frame style and spacing
 * on the right. Both halves are measured down from the page's top edge, and the spacing box takes
 * whatever height the frame style box leaves. The namespace constants fix the boxes and rows,
 * while the template function works out the horizontal places inside the right half. The order of
 * the children matters as well as their coordinates, since the group flags act on the controls
 * that follow.
 */
#include "platform/pm/PmButtons.h"
#include "platform/pm/PmFrames.h"
#include "platform/pm/PmSpinButton.h"
#include "platform/pm/PmStatics.h"
#include "platform/pm/PmWindows.h"
#include "resources/DialogControls.h"
#include "resources/Kavoli_Dlg.h"
#include "resources/ResourceParts.h"

namespace {

// Pixels, y upwards from the bottom of the page. Left: the two hints and, below them, the
// buttons that open the palettes. Right: the frame style above the spacing.
constexpr LONG margin = 12;
constexpr LONG groupTitle = 18; // room for a group box's title above its contents
constexpr LONG controlHeight = 24;
constexpr LONG rowHeight = 26;

constexpr LONG leftWidth = 330;
constexpr LONG hintHeight = 40; // two lines
constexpr LONG dragHintY = SettingsPageHeight - margin - hintHeight;
constexpr LONG buttonsHintY = dragHintY - 10 - hintHeight;
constexpr LONG buttonWidth = 156;
constexpr LONG buttonHeight = 30;
// Stacked from the top: the hints stand at 188 and 138, the buttons at 138 - 16 - 30 = 92.
constexpr LONG buttonY = buttonsHintY - 16 - buttonHeight;

constexpr LONG rightX = margin + leftWidth + 20;
// rightX is 12 + 330 + 20 = 362, so 680 - 12 - 362 = 306 pixels remain; a wider left half narrows
// both group boxes.
constexpr LONG rightWidth = SettingsPageWidth - margin - rightX;
// Three radio rows, the title and 8 pixels below the last row: 78 + 18 + 8 = 104.
constexpr LONG frameHeight = 3 * rowHeight + groupTitle + 8;
constexpr LONG frameY = SettingsPageHeight - margin - frameHeight;
constexpr LONG spacingY = margin;
// The frame box starts at 124, so 124 - 10 - 12 = 102 remain. A further radio row would take its
// 26 pixels from here.
constexpr LONG spacingHeight = frameY - 10 - spacingY;
// Centres the row in the space below the title: 12 + (102 - 18 - 24) / 2 = 42.
constexpr LONG spacingRowY = spacingY + (spacingHeight - groupTitle - controlHeight) / 2;
constexpr LONG spacingLabelWidth = 40;
constexpr LONG spinWidth = 76;

constexpr ULONG hintStyle = SS_TEXT | DT_LEFT | DT_TOP | DT_WORDBREAK | WS_GROUP | WS_VISIBLE;
constexpr ULONG groupStyle = SS_GROUPBOX | WS_GROUP | WS_VISIBLE;
// No WS_GROUP here: the radio buttons must stay in one group, or choosing one would not clear the
// others.
constexpr ULONG radioStyle = BS_AUTORADIOBUTTON | WS_VISIBLE;
constexpr ULONG spinStyle =
    SPBS_MASTER | SPBS_NUMERICONLY | SPBS_JUSTCENTER | WS_TABSTOP | WS_GROUP | WS_VISIBLE;
constexpr ULONG labelStyle = SS_TEXT | DT_RIGHT | DT_VCENTER | WS_GROUP | WS_VISIBLE;

// Rows count from 0 at the top although y grows upwards, so rows 0, 1 and 2 give 184, 158 and 132.
LONG FrameRowY(LONG row) {
    return frameY + frameHeight - groupTitle - (row + 1) * rowHeight;
}

} // namespace

DialogTemplate FontColourPageTemplate() {
    DialogItemTemplate page = SettingsPageFrame(FontColourPageDialogId, "Schrift und Farbe", 0);
    page.presParams = {FontPresParam("10.Helv")};

    const LONG radioX = rightX + 14;
    const LONG radioWidth = rightWidth - 28;
    // The two labelled spin buttons side by side, centred in their group box.
    constexpr LONG pairGap = 24;
    // 2 * (40 + 6 + 76) + 24 = 268. The gap of 6 between label and spin button is repeated in the
    // positions below and has to change with them.
    constexpr LONG spacingRowWidth = 2 * (spacingLabelWidth + 6 + spinWidth) + pairGap;
    // 362 + (306 - 268) / 2 = 381, and the last spin button ends at 649, so 19 pixels stay free on
    // either side.
    const LONG horizontalLabelX = rightX + (rightWidth - spacingRowWidth) / 2;
    const LONG horizontalSpinX = horizontalLabelX + spacingLabelWidth + 6;
    const LONG verticalLabelX = horizontalSpinX + spinWidth + pairGap;
    const LONG verticalSpinX = verticalLabelX + spacingLabelWidth + 6;
    // The group box "Rahmenstil" opens the group of the three radio buttons and the group box
    // "Abstand" ends it, so a control with WS_GROUP must not come between the radio buttons. The
    // two palette buttons share a group in the same way, as only the first carries the flag.
    page.children = {
        DialogControl(WC_BUTTON, "~Farbpalette", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP | WS_VISIBLE,
                      ColourPaletteButtonId, margin, buttonY, buttonWidth, buttonHeight),
        DialogControl(WC_BUTTON, "~Schriftartpalette", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE,
                      FontPaletteButtonId, margin + leftWidth - buttonWidth, buttonY, buttonWidth,
                      buttonHeight),
        DialogControl(WC_STATIC,
                      "Die Änderung der Schriftart und Farbe werden durch Drag & Drop vorgenommen.",
                      hintStyle, DragDropHintId, margin, dragHintY, leftWidth, hintHeight),
        DialogControl(WC_STATIC,
                      "Zum Öffnen der Schrift und Farbpalette verwenden Sie bitte unteren Buttons.",
                      hintStyle, PaletteButtonsHintId, margin, buttonsHintY, leftWidth, hintHeight),
        DialogControl(WC_STATIC, "Rahmenstil", groupStyle, FrameStyleGroupBoxId, rightX, frameY,
                      rightWidth, frameHeight),
        DialogControl(WC_BUTTON, "ohne", radioStyle | WS_TABSTOP, FrameNoneButtonId, radioX,
                      FrameRowY(0), radioWidth, controlHeight),
        DialogControl(WC_BUTTON, "schmal", radioStyle, FrameThinButtonId, radioX, FrameRowY(1),
                      radioWidth, controlHeight),
        DialogControl(WC_BUTTON, "Dialograhmen", radioStyle, FrameDialogButtonId, radioX,
                      FrameRowY(2), radioWidth, controlHeight),
        DialogControl(WC_STATIC, "Abstand", groupStyle, SpacingGroupBoxId, rightX, spacingY,
                      rightWidth, spacingHeight),
        DialogControl(WC_STATIC, "hor.", labelStyle, HorizontalSpacingLabelId, horizontalLabelX,
                      spacingRowY, spacingLabelWidth, controlHeight),
        DialogControl(WC_SPINBUTTON, "", spinStyle, HorizontalSpacingSpinId, horizontalSpinX,
                      spacingRowY, spinWidth, controlHeight),
        DialogControl(WC_STATIC, "vert.", labelStyle, VerticalSpacingLabelId, verticalLabelX,
                      spacingRowY, spacingLabelWidth, controlHeight),
        DialogControl(WC_SPINBUTTON, "", spinStyle, VerticalSpacingSpinId, verticalSpinX,
                      spacingRowY, spinWidth, controlHeight),
    };
    return DialogTemplate{FontColourPageDialogId, std::move(page)};
}
