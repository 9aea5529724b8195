// The clock goes on while a dialog of its menu is open: the dialog runs modally in a nested loop
// on the clock's thread, which dispatches the clock's tick and its posted redraws.
#include "resources/Kavoli_Dlg.h"
#include "shell/ClockState.h"
#include "tests/dialogs/DialogTestSupport.h"

#include <array>
#include <chrono>
#include <string>

namespace {

// The test's own messages to the open dialog, through a procedure put in front of the dialog's.
constexpr ULONG checkClockMessage = WM_USER + 77;
constexpr ULONG safetyTimerId = 77;
constexpr int checksAtMost = 50;

struct ModalRun {
    PFNWP dialogProcedure = nullptr;
    std::string textBefore;
    std::string textSeen;
    int checks = 0;
    bool timedOut = false;
    MPARAM closeCommand = 0; // what the user does to close the dialog (WM_CHAR or WM_COMMAND)
    ULONG closeMessage = 0;
};

ModalRun run;

std::string TextOf(HWND window) {
    std::array<char, 300> text{};
    WinQueryWindowText(window, static_cast<LONG>(text.size()), text.data());
    return text.data();
}

// Looks at the clock text; once it has changed (or after many looks) closes the dialog the way
// a user would. Posted to itself, so that the clock's own posted messages come first.
MRESULT CheckingProcedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == checkClockMessage) {
        run.textSeen = TextOf(CurrentClockState().textWindow);
        if (run.textSeen != run.textBefore || ++run.checks >= checksAtMost) {
            WinPostMsg(hwnd, run.closeMessage, run.closeCommand, 0);
        } else {
            WinPostMsg(hwnd, checkClockMessage, 0, 0);
        }
        return 0;
    }
    if (msg == WM_TIMER && SHORT1FROMMP(mp1) == safetyTimerId) {
        run.timedOut = true;
        WinDismissDlg(hwnd, DID_ERROR);
        return 0;
    }
    return run.dialogProcedure(hwnd, msg, mp1, mp2);
}

struct MenuDialogCase {
    USHORT command;
    ULONG dialogId;
    ULONG closeMessage;
    MPARAM closeCommand;
};

using ModalDialogTest = DialogTest;

TEST_F(ModalDialogTest, ClockTicksOnWhileAMenuDialogIsOpen) {
    const MenuDialogCase cases[] = {
        {MenuProgramInfoId, ProgramInfoDialogId, WM_CHAR, MPFROMSHORT(KC_CHAR)}, // a key press
        {MenuMoonPhasesId, MoonPhasesDialogId, WM_COMMAND, MPFROMSHORT(MoonCloseButtonId)},
    };
    StartClock();
    for (const MenuDialogCase& menuDialog : cases) {
        SCOPED_TRACE(testing::Message() << "command " << menuDialog.command);
        SetClockBeforeTick(LocalTime(2024, 6, 12, 10, 16, 0));
        Tick(); // 10:16:00
        SetClockBeforeTick(LocalTime(2024, 6, 12, 10, 17, 0));
        run = ModalRun{};
        run.textBefore = ClockText();
        run.closeMessage = menuDialog.closeMessage;
        run.closeCommand = menuDialog.closeCommand;
        HWND opened = 0;
        ULONG openedId = 0;
        CurrentPmSeam().modalLoopStarted = [&](HWND dialog) {
            opened = dialog;
            openedId = WinQueryWindowUShort(dialog, QWS_ID);
            run.dialogProcedure = WinSubclassWindow(dialog, CheckingProcedure);
            WinStartTimer(hab, dialog, safetyTimerId, 10000);
            // The platform's timer fires: the clock has moved on to 10:17:00.
            machine.now += std::chrono::seconds(1);
            WinPostMsg(Text(), WM_TIMER, MPFROMSHORT(ClockTickTimerId), 0);
            WinPostMsg(dialog, checkClockMessage, 0, 0);
        };
        WinPostMsg(Text(), WM_COMMAND, MPFROMSHORT(menuDialog.command),
                   MPFROM2SHORT(CMDSRC_MENU, FALSE));
        DispatchPending(); // returns when the command, and with it the modal loop, has ended
        CurrentPmSeam().modalLoopStarted = nullptr;

        ASSERT_NE(opened, 0u) << "the command ran a modal dialog";
        EXPECT_EQ(openedId, menuDialog.dialogId);
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(WinIsWindow(hab, opened), FALSE) << "closed and destroyed";
        EXPECT_NE(run.textSeen, run.textBefore) << "redrawn inside the dialog's loop";
        EXPECT_NE(run.textSeen.find("10:17"), std::string::npos) << run.textSeen;
        EXPECT_EQ(ClockText(), run.textSeen);
        EXPECT_FALSE(quitPosted);
    }
}

} // namespace
