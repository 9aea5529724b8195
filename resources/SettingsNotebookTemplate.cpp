/*
 * Lays out the settings notebook dialog from the bottom up: a row of three push buttons, the
 * notebook control above it and a margin around both. The frame's size is computed from the
 * notebook size the caller passes, so the caller never gives a dialog size. Children are added in
 * tab order, the notebook first and then the buttons from left to right.
 */
#include "resources/SettingsNotebookTemplate.h"

#include "platform/pm/PmButtons.h"
#include "platform/pm/PmFrames.h"
#include "platform/pm/PmPresParams.h"
#include "platform/pm/PmWindows.h"
#include "resources/DialogControls.h"
#include "resources/Kavoli_Dlg.h"

namespace {

constexpr const char* dialogFont = "10.Helv";
constexpr LONG margin = 8;
constexpr LONG buttonWidth = 104;
constexpr LONG buttonHeight = 30;
constexpr LONG buttonGap = 10;
constexpr LONG buttonRowBottom = 10;
// 10 + 30 + 10 = 50: the button row with a gap of 10 pixels below and above it.
constexpr LONG notebookBottom = buttonRowBottom + buttonHeight + 10;

// Black text on the notebook's grey (204, 204, 204), also highlighted and disabled.
std::vector<PresParamTemplate> NotebookPresParams() {
    return {ColorPresParam(PP_FOREGROUNDCOLOR, 0, 0, 0),
            ColorPresParam(PP_HILITEFOREGROUNDCOLOR, 0, 0, 0),
            ColorPresParam(PP_DISABLEDFOREGROUNDCOLOR, 0, 0, 0),
            ColorPresParam(PP_BACKGROUNDCOLOR, 204, 204, 204),
            ColorPresParam(PP_HILITEBACKGROUNDCOLOR, 204, 204, 204),
            ColorPresParam(PP_DISABLEDBACKGROUNDCOLOR, 204, 204, 204),
            FontPresParam(dialogFont)};
}

} // namespace

DialogTemplate SettingsNotebookTemplate(ULONG dialogId, ULONG notebookStyle, LONG notebookWidth,
                                        LONG notebookHeight) {
    DialogItemTemplate frame;
    frame.windowClass = WC_FRAME;
    frame.text = "Kavoli - Einstellungen";
    frame.style = WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER | FS_SYSMODAL;
    frame.createFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
    // The frame's id has 16 bits, so dialogId must not exceed 65535; the DialogTemplate returned
    // below carries the full value.
    frame.id = static_cast<USHORT>(dialogId);
    frame.cx = margin + notebookWidth + margin;
    // A notebook 300 high gives a frame of 50 + 300 + 8 = 358.
    frame.cy = notebookBottom + notebookHeight + margin;
    frame.presParams = {FontPresParam(dialogFont)};
    frame.openPlace = true;

    // The caller's style holds just the notebook's own look; the window style bits are added here.
    DialogItemTemplate notebook =
        DialogControl(WC_NOTEBOOK, "", notebookStyle | WS_GROUP | WS_TABSTOP | WS_VISIBLE,
                      NotebookControlId, margin, notebookBottom, notebookWidth, notebookHeight);
    notebook.presParams = NotebookPresParams();
    frame.children.push_back(std::move(notebook));

    // The push buttons side by side, centred under the notebook.
    const LONG left = (frame.cx - 3 * buttonWidth - 2 * buttonGap) / 2;
    // WS_GROUP ends the notebook's group and starts one for the three buttons, so the later two
    // must not set it. The row takes 3 * 104 + 2 * 10 = 332 pixels: with a notebook 400 wide the
    // frame is 416 wide and the row starts at (416 - 332) / 2 = 42. A notebook narrower than 316
    // would make that start negative.
    frame.children.push_back(
        DialogControl(WC_BUTTON, "~Setzen", BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE,
                      NotebookApplyButtonId, left, buttonRowBottom, buttonWidth, buttonHeight));
    frame.children.push_back(DialogControl(
        WC_BUTTON, "~Beenden", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, NotebookCloseButtonId,
        left + buttonWidth + buttonGap, buttonRowBottom, buttonWidth, buttonHeight));
    // BS_HELP makes the button send WM_HELP instead of WM_COMMAND, and BS_NOPOINTERFOCUS leaves
    // the focus where it was when the button is clicked. It starts disabled and does nothing until
    // it is enabled.
    frame.children.push_back(DialogControl(
        WC_BUTTON, "~Hilfe",
        BS_PUSHBUTTON | BS_HELP | BS_NOPOINTERFOCUS | WS_TABSTOP | WS_VISIBLE | WS_DISABLED,
        NotebookHelpButtonId, left + 2 * (buttonWidth + buttonGap), buttonRowBottom, buttonWidth,
        buttonHeight));
    return DialogTemplate{dialogId, std::move(frame)};
}
