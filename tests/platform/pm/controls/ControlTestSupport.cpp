/*
 * Builds the dialogs the control tests load and records the WM_CONTROL messages that reach them.
 * ControlTest::SetUp registers what ControlTestResources makes; LoadControlsDialog can then open
 * dialog 700 with RecordingDialogProc, which appends to one vector shared by the whole test
 * program. Tests read it through Notifications and CodesFrom. Because the vector outlives a test,
 * it is cleared before and after each one, and again once the dialog has been shown.
 */
#include "ControlTestSupport.h"

namespace {

std::vector<Notification> notifications;

// Every control kind the settings pages use, laid out on 420 x 300 pixels.
std::vector<DialogItemTemplate> AllControls() {
    // Item order makes the groups: an item with WS_GROUP starts one that lasts until the next such
    // item. So A, B and C belong to the first group box, D, the label and E to the second, and the
    // automatic check box starts a third. Four items have WS_TABSTOP, and the tab walk through a
    // notebook page expects exactly those.
    return {
        Control(WC_ENTRYFIELD, "", ES_AUTOSCROLL | ES_MARGIN | ES_LEFT | WS_TABSTOP, entryFieldId,
                10, 260, 200, 24),
        Control(WC_SPINBUTTON, "", SPBS_NUMERICONLY | SPBS_MASTER | SPBS_JUSTCENTER | WS_TABSTOP,
                spinId, 10, 225, 60, 24),
        Control(WC_SPINBUTTON, "", SPBS_NUMERICONLY | SPBS_SERVANT | SPBS_PADWITHZEROS,
                servantSpinId, 80, 225, 40, 24),
        Control(WC_SPINBUTTON, "", SPBS_MASTER | SPBS_READONLY | SPBS_FASTSPIN, arraySpinId, 130,
                225, 110, 24),
        Control(WC_COMBOBOX, "", CBS_SIMPLE | WS_TABSTOP, simpleComboId, 250, 100, 160, 190),
        Control(WC_COMBOBOX, "", CBS_DROPDOWN | WS_TABSTOP, dropDownComboId, 10, 90, 200, 120),
        Control(WC_COMBOBOX, "", CBS_DROPDOWNLIST, dropDownListComboId, 10, 55, 200, 120),
        Control(WC_STATIC, "Rahmenstil", SS_GROUPBOX | WS_GROUP, firstGroupBoxId, 250, 10, 160, 85),
        Control(WC_BUTTON, "ohne", BS_AUTORADIOBUTTON, radioAId, 258, 60, 140, 20),
        Control(WC_BUTTON, "schmal", BS_AUTORADIOBUTTON, radioBId, 258, 40, 140, 20),
        Control(WC_BUTTON, "Dialograhmen", BS_AUTORADIOBUTTON, radioCId, 258, 20, 140, 20),
        Control(WC_STATIC, "Ausrichtung", SS_GROUPBOX | WS_GROUP, secondGroupBoxId, 10, 10, 230,
                40),
        Control(WC_BUTTON, "", BS_AUTORADIOBUTTON, radioDId, 18, 18, 20, 20),
        Control(WC_STATIC, "05. Juli 2000 17:14", SS_TEXT | DT_CENTER | DT_VCENTER, labelId, 40, 18,
                160, 20),
        Control(WC_BUTTON, "", BS_AUTORADIOBUTTON, radioEId, 210, 18, 20, 20),
        Control(WC_BUTTON, "nicht Verschiebbar", BS_AUTOCHECKBOX | WS_GROUP, autoCheckId, 10, 190,
                160, 20),
        Control(WC_BUTTON, "automatisch", BS_CHECKBOX, plainCheckId, 10, 170, 160, 20),
        Control(WC_BUTTON, "von Hand", BS_RADIOBUTTON, plainRadioId, 10, 150, 160, 20),
        Control(WC_BUTTON, "~Hilfe", BS_PUSHBUTTON | BS_HELP | BS_NOPOINTERFOCUS, helpButtonId, 170,
                150, 70, 28),
    };
}

DialogTemplate NotebookDialog(ULONG id, ULONG notebookStyle, LONG cx, LONG cy) {
    DialogTemplate dialog;
    dialog.id = id;
    // The notebook is sized from the dialog, with 5 pixels left at the sides and top and 45 at the
    // bottom for the buttons: a dialog of 620 x 420 gives a notebook of 610 x 370.
    dialog.frame = DialogItemTemplate{
        .windowClass = WC_FRAME,
        .text = "Kavoli - Einstellungen",
        .style = FS_DLGBORDER,
        .createFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER,
        .x = 50,
        .y = 50,
        .cx = cx,
        .cy = cy,
        .presParams = {FontPresParam("10.Helv")},
        .children = {
            DialogItemTemplate{.windowClass = WC_NOTEBOOK,
                               .style = notebookStyle | WS_VISIBLE | WS_TABSTOP,
                               .id = static_cast<USHORT>(notebookControlId),
                               .x = 5,
                               .y = 45,
                               .cx = cx - 10,
                               .cy = cy - 50,
                               .presParams = {ColorPresParam(PP_FOREGROUNDCOLOR, 0, 0, 0),
                                              ColorPresParam(PP_BACKGROUNDCOLOR, 204, 204, 204),
                                              FontPresParam("10.Helv")}},
            Control(WC_BUTTON, "~Setzen", BS_PUSHBUTTON | WS_TABSTOP, 1, 10, 8, 90, 28),
            Control(WC_BUTTON, "~Beenden", BS_PUSHBUTTON | WS_TABSTOP, 2, 110, 8, 90, 28),
            Control(WC_BUTTON, "~Hilfe", BS_PUSHBUTTON | BS_HELP | BS_NOPOINTERFOCUS | WS_DISABLED,
                    10002, 210, 8, 90, 28),
        }};
    return dialog;
}

} // namespace

DialogItemTemplate Control(PCSZ windowClass, std::string text, ULONG style, ULONG id, LONG x,
                           LONG y, LONG cx, LONG cy) {
    // WS_VISIBLE is added here, so the item lists needn't repeat it. The id is cut to 16 bits and
    // must not exceed 65535.
    return DialogItemTemplate{.windowClass = windowClass,
                              .text = std::move(text),
                              .style = style | WS_VISIBLE,
                              .id = static_cast<USHORT>(id),
                              .x = x,
                              .y = y,
                              .cx = cx,
                              .cy = cy};
}

// The reference gives tests the record itself, so they can clear it between cases. CodesFrom
// returns a copy that later messages don't change.
std::vector<Notification>& Notifications() {
    return notifications;
}

std::vector<USHORT> CodesFrom(USHORT id) {
    std::vector<USHORT> codes;
    for (const Notification& n : notifications) {
        if (n.id == id) {
            codes.push_back(n.code);
        }
    }
    return codes;
}

MRESULT RecordingDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CONTROL:
        // The low half of mp1 holds the control's id, the high half the notification code.
        notifications.push_back(Notification{SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), mp2});
        return 0;
    // Passed on, this message would make WinDefDlgProc dismiss the dialog in the middle of a test.
    case WM_COMMAND: return 0;
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

ProgramResources ControlTestResources() {
    ProgramResources resources = TestResources();
    DialogTemplate controls;
    controls.id = controlsDialogId;
    controls.frame = DialogItemTemplate{.windowClass = WC_FRAME,
                                        .text = "Steuerelemente",
                                        .style = FS_DLGBORDER,
                                        .createFlags = FCF_TITLEBAR | FCF_DLGBORDER,
                                        .x = 80,
                                        .y = 80,
                                        .cx = 420,
                                        .cy = 300,
                                        .presParams = {FontPresParam("10.Helv")},
                                        .children = AllControls()};
    resources.dialogs.push_back(controls);

    // The page repeats the controls under the same ids but has no title, creation flags or
    // position, since it is loaded as a child of a notebook.
    DialogTemplate page;
    page.id = allControlsPageId;
    page.frame = DialogItemTemplate{
        .windowClass = WC_FRAME, .cx = 420, .cy = 300, .children = AllControls()};
    resources.dialogs.push_back(page);
    resources.dialogs.push_back(NotebookDialog(
        spiralNotebookDialogId,
        BKS_BACKPAGESBR | BKS_MAJORTABRIGHT | BKS_ROUNDEDTABS | BKS_SPIRALBIND, 620, 420));
    resources.dialogs.push_back(NotebookDialog(
        tabbedNotebookDialogId,
        BKS_TABBEDDIALOG | BKS_MAJORTABTOP | BKS_ROUNDEDTABS | BKS_TABTEXTCENTER | BKS_BACKPAGESBR,
        480, 420));
    return resources;
}

void ControlTest::SetUp() {
    PmTest::SetUp();
    RegisterProgramResources(ControlTestResources());
    notifications.clear();
}

void ControlTest::TearDown() {
    // The windows go while the base fixture is still set up, and the dispatch then handles what
    // their destruction left queued before the record is emptied. A test that destroys a dialog
    // itself must also take it out of dialogs, or it would be destroyed twice.
    for (HWND dialog : dialogs) {
        WinDestroyWindow(dialog);
    }
    dialogs.clear();
    DispatchPending();
    notifications.clear();
    PmTest::TearDown();
}

HWND ControlTest::LoadControlsDialog() {
    const HWND dialog =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDialogProc, 0, controlsDialogId, nullptr);
    // ASSERT_NE returns without a value on failure, which a function returning HWND can't do, so
    // this is an EXPECT.
    EXPECT_NE(dialog, 0u);
    dialogs.push_back(dialog);
    WinShowWindow(dialog, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, dialog);
    // Notifications caused by showing and activating are dispatched first and then dropped, so
    // that a test expecting an empty record sees only what it caused itself.
    DispatchPending();
    notifications.clear();
    return dialog;
}
