// The pointer and the keyboard in dialogs: the stacking of a dialog's items and statics that let
// the pointer through; Tab and Shift+Tab through the tab stops, also into a notebook's top page;
// one stop per radio group at its checked button; mnemonics; Enter and Esc.
#include "ControlTestSupport.h"
#include "PmDialogLoad.h"

#include <array>
#include <string>
#include <vector>

namespace {

// Controls of the keyboard dialog, in template order.
constexpr USHORT nameFieldId = 41;
constexpr USHORT frameGroupId = 42;
constexpr USHORT noFrameId = 43;
constexpr USHORT thinFrameId = 44;
constexpr USHORT dialogFrameId = 45;
constexpr USHORT fixedCheckId = 46;
constexpr USHORT placeLabelId = 47;
constexpr USHORT placeFieldId = 48;
constexpr USHORT applyId = 1;
constexpr USHORT closeId = 2;
constexpr USHORT offId = 49;
constexpr USHORT helpId = 10002;

// A dialog laid out as the settings pages are: a group box before the radio buttons it frames.
DialogTemplate KeyboardDialog() {
    DialogTemplate dialog;
    dialog.id = 730;
    dialog.frame = DialogItemTemplate{
        .windowClass = WC_FRAME,
        .text = "Tastatur",
        .style = FS_DLGBORDER,
        .createFlags = FCF_TITLEBAR | FCF_DLGBORDER,
        .x = 60,
        .y = 60,
        .cx = 400,
        .cy = 300,
        .presParams = {FontPresParam("10.Helv")},
        .children = {
            Control(WC_ENTRYFIELD, "", ES_MARGIN | WS_TABSTOP, nameFieldId, 10, 260, 200, 24),
            Control(WC_STATIC, "~Rahmenstil", SS_GROUPBOX | WS_GROUP, frameGroupId, 10, 150, 200,
                    100),
            Control(WC_BUTTON, "ohne", BS_AUTORADIOBUTTON | WS_TABSTOP, noFrameId, 20, 210, 180,
                    20),
            Control(WC_BUTTON, "schmal", BS_AUTORADIOBUTTON, thinFrameId, 20, 185, 180, 20),
            Control(WC_BUTTON, "~Dialograhmen", BS_AUTORADIOBUTTON, dialogFrameId, 20, 160, 180,
                    20),
            Control(WC_BUTTON, "nicht ~Verschiebbar", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP,
                    fixedCheckId, 220, 220, 170, 20),
            Control(WC_STATIC, "~Platz", SS_TEXT | DT_MNEMONIC | WS_GROUP, placeLabelId, 220, 180,
                    50, 20),
            Control(WC_ENTRYFIELD, "", ES_MARGIN | WS_TABSTOP, placeFieldId, 280, 180, 100, 24),
            Control(WC_BUTTON, "~Setzen", BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, applyId, 10, 10,
                    90, 28),
            Control(WC_BUTTON, "~Beenden", BS_PUSHBUTTON | WS_TABSTOP, closeId, 110, 10, 90, 28),
            Control(WC_BUTTON, "~Aus", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, offId, 210, 10, 60,
                    28),
            Control(WC_BUTTON, "~Hilfe", BS_PUSHBUTTON | BS_HELP | BS_NOPOINTERFOCUS | WS_TABSTOP,
                    helpId, 280, 10, 90, 28),
        }};
    return dialog;
}

struct InputLog {
    std::vector<USHORT> commands;
    std::vector<USHORT> helps;
};
InputLog logged;

MRESULT KeyboardDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_COMMAND: logged.commands.push_back(SHORT1FROMMP(mp1)); return 0;
    case WM_HELP: logged.helps.push_back(SHORT1FROMMP(mp1)); return TRUE;
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

class DialogInputTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        logged = InputLog{};
    }

    HWND LoadKeyboardDialog() {
        const HWND dialog = LoadDialogFromTemplate(KeyboardDialog(), HWND_DESKTOP, HWND_DESKTOP,
                                                   KeyboardDialogProc, nullptr);
        EXPECT_NE(dialog, 0u);
        dialogs.push_back(dialog);
        WinShowWindow(dialog, TRUE);
        WinSetActiveWindow(HWND_DESKTOP, dialog);
        DispatchPending();
        return dialog;
    }

    // A key pressed and released where the focus is.
    void Press(HWND dialog, USHORT virtualKey, ULONG character = 0, USHORT modifiers = 0) {
        InjectKeyStroke(dialog, virtualKey, character, modifiers);
        DispatchPending();
    }

    USHORT FocusId() { return WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID); }

    // The ids of the windows the focus visits with count presses of the key.
    std::vector<USHORT> Walk(HWND dialog, USHORT virtualKey, int count, USHORT modifiers = 0) {
        std::vector<USHORT> visited;
        for (int i = 0; i < count; ++i) {
            Press(dialog, virtualKey, 0, modifiers);
            visited.push_back(FocusId());
        }
        return visited;
    }

    static POINTL Centre(HWND control) {
        SWP place;
        WinQueryWindowPos(control, &place);
        return POINTL{place.x + place.cx / 2, place.y + place.cy / 2};
    }
};

TEST_F(DialogInputTest, TheFirstItemLiesOnTopAndStaticsLetThePointerThrough) {
    const HWND dialog = LoadKeyboardDialog();
    EXPECT_EQ(WinQueryWindow(dialog, QW_TOP), WinWindowFromID(dialog, nameFieldId));
    EXPECT_EQ(WinQueryWindow(dialog, QW_BOTTOM), WinWindowFromID(dialog, helpId));
    // Every radio button inside the group box, listed after it, takes the pointer itself.
    for (const USHORT id : {noFrameId, thinFrameId, dialogFrameId}) {
        const POINTL point = Centre(WinWindowFromID(dialog, id));
        EXPECT_EQ(WinQueryWindowUShort(WinWindowFromPoint(dialog, &point, TRUE), QWS_ID), id);
    }
    // On the group box's own frame and on a label the click reaches the dialog beneath.
    const POINTL frameEdge{12, 200};
    EXPECT_EQ(WinWindowFromPoint(dialog, &frameEdge, TRUE), dialog);
    const POINTL label = Centre(WinWindowFromID(dialog, placeLabelId));
    EXPECT_EQ(WinWindowFromPoint(dialog, &label, TRUE), dialog);
    const POINTL outside{500, 10};
    EXPECT_EQ(WinWindowFromPoint(dialog, &outside, TRUE), 0u);
}

TEST_F(DialogInputTest, TabVisitsTheStopsInTemplateOrderAndShiftTabGoesBack) {
    const HWND dialog = LoadKeyboardDialog();
    EXPECT_EQ(FocusId(), nameFieldId); // the first tab stop
    // The disabled button is no stop; the help button is one, it only keeps the pointer out.
    const std::vector<USHORT> forward{noFrameId, fixedCheckId, placeFieldId, applyId,
                                      closeId,   helpId,       nameFieldId};
    EXPECT_EQ(Walk(dialog, VK_TAB, 7), forward);
    const std::vector<USHORT> back{helpId,       closeId,   applyId,    placeFieldId,
                                   fixedCheckId, noFrameId, nameFieldId};
    EXPECT_EQ(Walk(dialog, VK_BACKTAB, 7, KC_SHIFT), back);
    EXPECT_TRUE(logged.commands.empty());
}

TEST_F(DialogInputTest, ARadioGroupIsOneStopAtItsCheckedButtonAndTheArrowsMoveInside) {
    const HWND dialog = LoadKeyboardDialog();
    WinSendDlgItemMsg(dialog, dialogFrameId, BM_SETCHECK, MPFROMSHORT(1), 0);
    EXPECT_EQ(Walk(dialog, VK_TAB, 2), (std::vector<USHORT>{dialogFrameId, fixedCheckId}));
    EXPECT_EQ(Walk(dialog, VK_BACKTAB, 1, KC_SHIFT), (std::vector<USHORT>{dialogFrameId}));
    // Down from the last wraps to the first and checks it; Up goes back.
    EXPECT_EQ(Walk(dialog, VK_DOWN, 2), (std::vector<USHORT>{noFrameId, thinFrameId}));
    EXPECT_NE(WinSendDlgItemMsg(dialog, thinFrameId, BM_QUERYCHECK, 0, 0), 0);
    EXPECT_EQ(WinSendDlgItemMsg(dialog, dialogFrameId, BM_QUERYCHECK, 0, 0), 0);
    EXPECT_EQ(Walk(dialog, VK_UP, 1), (std::vector<USHORT>{noFrameId}));
    // The stop follows the check: Tab away and back lands on "ohne".
    EXPECT_EQ(Walk(dialog, VK_TAB, 1), (std::vector<USHORT>{fixedCheckId}));
    EXPECT_EQ(Walk(dialog, VK_BACKTAB, 1, KC_SHIFT), (std::vector<USHORT>{noFrameId}));
    // The arrows move among the push buttons of their group too, leaving the disabled one out.
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, closeId));
    EXPECT_EQ(Walk(dialog, VK_RIGHT, 2), (std::vector<USHORT>{helpId, applyId}));
    EXPECT_TRUE(logged.commands.empty());
}

TEST_F(DialogInputTest, AltAndAMnemonicChooseTheControlThatMarksIt) {
    const HWND dialog = LoadKeyboardDialog();
    struct MnemonicCase {
        ULONG character;
        USHORT focusAfter;
        std::vector<USHORT> commands;
    };
    const std::array cases{
        // A push button is pressed; the focus stays.
        MnemonicCase{'s', nameFieldId, {applyId}},
        MnemonicCase{'B', nameFieldId, {closeId}},
        // A radio button takes the focus and is checked, a check box is clicked.
        MnemonicCase{'d', dialogFrameId, {}},
        MnemonicCase{'v', fixedCheckId, {}},
        // A group box's or label's mnemonic goes to the next tab stop after it.
        MnemonicCase{'r', dialogFrameId, {}},
        MnemonicCase{'p', placeFieldId, {}},
        // Disabled and unknown mnemonics do nothing.
        MnemonicCase{'a', placeFieldId, {}},
        MnemonicCase{'x', placeFieldId, {}},
    };
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, nameFieldId));
    for (const MnemonicCase& c : cases) {
        logged.commands.clear();
        Press(dialog, 0, c.character, KC_ALT);
        EXPECT_EQ(FocusId(), c.focusAfter) << static_cast<char>(c.character);
        EXPECT_EQ(logged.commands, c.commands) << static_cast<char>(c.character);
    }
    EXPECT_NE(WinSendDlgItemMsg(dialog, dialogFrameId, BM_QUERYCHECK, 0, 0), 0);
    EXPECT_NE(WinSendDlgItemMsg(dialog, fixedCheckId, BM_QUERYCHECK, 0, 0), 0);
    // Typed into a field without Alt, the letter is text.
    Press(dialog, 0, 's');
    EXPECT_TRUE(logged.commands.empty());
    std::array<char, 8> typed{};
    WinQueryDlgItemText(dialog, placeFieldId, static_cast<LONG>(typed.size()), typed.data());
    EXPECT_EQ(std::string(typed.data()), "s");
    // The help button's mnemonic asks for help on the control that has the focus.
    Press(dialog, 0, 'h', KC_ALT);
    EXPECT_EQ(logged.helps, std::vector<USHORT>{helpId});
    EXPECT_EQ(FocusId(), placeFieldId);
}

TEST_F(DialogInputTest, EnterPressesTheFocusedOrDefaultButtonAndEscCancels) {
    const HWND dialog = LoadKeyboardDialog();
    Press(dialog, VK_NEWLINE); // the focus is in a field and there is no default button
    EXPECT_TRUE(logged.commands.empty());
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, closeId));
    Press(dialog, VK_NEWLINE);
    EXPECT_EQ(logged.commands, std::vector<USHORT>{closeId});
    WinSendDlgItemMsg(dialog, applyId, BM_SETDEFAULT, MPFROMSHORT(TRUE), 0);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, nameFieldId));
    logged.commands.clear();
    Press(dialog, VK_ENTER);
    EXPECT_EQ(logged.commands, std::vector<USHORT>{applyId});
    logged.commands.clear();
    Press(dialog, VK_ESC);
    EXPECT_EQ(logged.commands, std::vector<USHORT>{DID_CANCEL});
}

MRESULT SwallowingPageProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return msg == WM_COMMAND ? 0 : WinDefDlgProc(hwnd, msg, mp1, mp2);
}

TEST_F(DialogInputTest, TabRunsThroughTheTopPageOfANotebookAndEscClosesTheNotebook) {
    for (const ULONG look : {tabbedNotebookDialogId, spiralNotebookDialogId}) {
        const HWND dialog =
            WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, KeyboardDialogProc, 0, look, nullptr);
        dialogs.push_back(dialog);
        const HWND book = WinWindowFromID(dialog, notebookControlId);
        std::vector<HWND> pages;
        for (int i = 0; i < 2; ++i) {
            const ULONG id = LONGFROMMR(WinSendMsg(
                book, BKM_INSERTPAGE, 0, MPFROM2SHORT(BKA_MAJOR | BKA_AUTOPAGESIZE, BKA_LAST)));
            const HWND page =
                WinLoadDlg(book, book, SwallowingPageProc, 0, allControlsPageId, nullptr);
            WinSendMsg(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(id), MPFROMHWND(page));
            WinSetOwner(page, book);
            pages.push_back(page);
        }
        WinShowWindow(dialog, TRUE);
        WinSetActiveWindow(HWND_DESKTOP, dialog);
        WinSetFocus(HWND_DESKTOP, book);
        DispatchPending();
        logged = InputLog{};
        // The notebook, the stops of the top page (never those of the hidden one), the buttons;
        // the disabled help button is left out.
        const std::vector<USHORT> forward{entryFieldId, spinId,  simpleComboId,    dropDownComboId,
                                          applyId,      closeId, notebookControlId};
        EXPECT_EQ(Walk(dialog, VK_TAB, 7), forward) << look;
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), book) << look; // back on the notebook itself
        Press(dialog, VK_TAB);
        EXPECT_EQ(WinQueryWindow(WinQueryFocus(HWND_DESKTOP), QW_PARENT), pages.front()) << look;
        EXPECT_EQ(Walk(dialog, VK_BACKTAB, 2, KC_SHIFT),
                  (std::vector<USHORT>{notebookControlId, closeId}))
            << look;
        // Alt and a mnemonic from inside the page press the notebook's button; Esc in the page
        // is the notebook's cancel.
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(pages.front(), entryFieldId));
        Press(dialog, 0, 's', KC_ALT);
        Press(dialog, VK_ESC);
        EXPECT_EQ(logged.commands, (std::vector<USHORT>{applyId, DID_CANCEL})) << look;
        WinDestroyWindow(dialog);
        dialogs.clear();
    }
}

} // namespace
