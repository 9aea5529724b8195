// Dialogs from templates and message boxes: the nested loop keeps the other windows running and
// ends at WinDismissDlg with its result.
#include "PmTestSupport.h"

#include <array>
#include <filesystem>
#include <random>
#include <string>

namespace {

// Runs dialogs from templates and message boxes through to their end and checks what ends them and
// with which result. Window procedures get no context argument, so they share the global logged:
// the procedures note there what they see, and a test sets dismissAtTick and result there before
// the nested loop starts. The fixture clears the log and makes an outer window whose timer ticks
// inside that loop, which lets a test act while WinDlgBox or WinMessageBox has not yet returned.
// Message boxes are also reached through the PmSeam hooks.
struct DialogLog {
    HWND dialog = 0;
    MPARAM createParams = 0;
    HWND initialFocus = 0;
    std::vector<ULONG> messages;
    int outerTicks = 0;
    // The count of outerTicks at which OuterWindow dismisses the dialog; with 0 it leaves the
    // dialog alone.
    ULONG dismissAtTick = 0;
    // What OuterWindow passes to WinDismissDlg, not what a dialog gave back.
    ULONG result = 0;
};

DialogLog logged;

// Notes each message before acting on it, so a test can look for one whether or not it is handled
// here. Keys and clicks do not reach WinDefDlgProc, so this dialog ends with 7 and not with the id
// of a button.
MRESULT RecordingDialog(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    logged.messages.push_back(msg);
    switch (msg) {
    case WM_INITDLG:
        logged.dialog = hwnd;
        logged.initialFocus = HWNDFROMMP(mp1);
        logged.createParams = mp2;
        return FALSE;
    // Answered here, so the request does not go on to WinDefDlgProc and from there to the help
    // hook.
    case WM_HELP: return TRUE;
    case WM_BUTTON1DOWN:
    case WM_CHAR:
        // Key flags are in mp1 for WM_CHAR only. For a mouse button mp1 holds the pointer
        // position, which may happen to have the same bit set, so a click is let through whatever
        // mp1 says.
        if ((SHORT1FROMMP(mp1) & KC_KEYUP) == 0 || msg == WM_BUTTON1DOWN) {
            WinDismissDlg(hwnd, 7);
        }
        return FALSE;
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

// The window outside the dialog: its timer keeps ticking while the dialog runs.
MRESULT OuterWindow(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_TIMER && SHORT1FROMMP(mp1) == 1001) {
        ++logged.outerTicks;
        // Compared for equality, so the dismissal happens once and later ticks do not repeat it.
        if (logged.dismissAtTick != 0 &&
            static_cast<ULONG>(logged.outerTicks) == logged.dismissAtTick) {
            // The handle is known by now: WM_INITDLG comes before the nested loop that delivers
            // the ticks.
            WinDismissDlg(logged.dialog, logged.result);
        }
        return 0;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class DialogTest : public PmTest {
protected:
    void SetUp() override {
        PmTest::SetUp();
        // The log is global and outlives the fixture, so what the previous test left has to go.
        logged = DialogLog{};
        outer = WinCreateWindow(HWND_OBJECT, testWindowClass, nullptr, 0, 0, 0, 0, 0, 0, HWND_TOP,
                                0, nullptr, nullptr);
        WinSubclassWindow(outer, OuterWindow);
    }

    HWND outer = 0;
};

TEST_F(DialogTest, TheNestedLoopRunsOtherTimersAndEndsWithTheDismissResult) {
    WinStartTimer(hab, outer, 1001, 10);
    // The third tick dismisses the dialog with 42, which WinDlgBox must return. The count then
    // stands at exactly 3, since no loop is left to deliver more ticks.
    logged.dismissAtTick = 3;
    logged.result = 42;
    int marker = 0;
    const ULONG result =
        WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, RecordingDialog, 0, testDialogId, &marker);
    EXPECT_EQ(result, 42u);
    EXPECT_EQ(logged.outerTicks, 3);
    EXPECT_EQ(logged.createParams, MPFROMP(&marker));
    EXPECT_EQ(logged.messages.front(), WM_INITDLG);
    EXPECT_FALSE(WinIsWindow(hab, logged.dialog)); // WinDlgBox destroys it
}

TEST_F(DialogTest, TheTemplateMakesTheControlsAndLeavesOutUnknownClasses) {
    // WinLoadDlg returns without running a loop, so the dialog stays open for the checks and has
    // to be destroyed at the end.
    const HWND dialog =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDialog, 0, testDialogId, nullptr);
    ASSERT_NE(dialog, 0u);
    EXPECT_TRUE(WinIsWindowVisible(dialog));
    const HWND button = WinWindowFromID(dialog, 1);
    EXPECT_EQ(logged.initialFocus, button); // the first tab stop
    std::array<char, 50> text{};
    WinQueryWindowText(WinWindowFromID(dialog, 10), 50, text.data());
    EXPECT_STREQ(text.data(), "Text");
    WinQueryWindowText(dialog, 50, text.data());
    EXPECT_STREQ(text.data(), "Prüfdialog");
    EXPECT_EQ(WinWindowFromID(dialog, 99), 0u);
    std::array<char, 20> font{};
    // QPF_NOINHERIT keeps a font set further up from answering, so the value must be the dialog's
    // own.
    EXPECT_NE(
        WinQueryPresParam(dialog, PP_FONTNAMESIZE, 0, nullptr, 20, font.data(), QPF_NOINHERIT), 0u);
    EXPECT_STREQ(font.data(), "10.Helv");
    EXPECT_EQ(WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDialog, 0, 4711, nullptr), 0u);
    WinDestroyWindow(dialog);
}

struct EndCase {
    const char* name;
    std::function<void(HWND dialog)> act;
    ULONG result;
};

TEST_F(DialogTest, ButtonsEscapeAndCloseEndTheDialogWithTheirIds) {
    const std::vector<EndCase> cases{
        {"push button", [](HWND d) { WinSendDlgItemMsg(d, 1, BM_CLICK, 0, 0); }, 1},
        {"Enter presses the default button",
         [](HWND d) {
             // The flags in mp1 mark a virtual key, whose code goes in the high half of mp2; the
             // low half, the character, is 0.
             WinSendMsg(d, WM_CHAR, MPFROMSHORT(KC_VIRTUALKEY), MPFROM2SHORT(0, VK_NEWLINE));
         },
         1},
        {"close", [](HWND d) { WinPostMsg(d, WM_CLOSE, 0, 0); }, DID_CANCEL},
        {"escape",
         [](HWND d) {
             WinSendMsg(d, WM_CHAR, MPFROMSHORT(KC_VIRTUALKEY), MPFROM2SHORT(0, VK_ESC));
         },
         DID_CANCEL},
    };
    for (const EndCase& c : cases) {
        const HWND dialog =
            WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, 0, testDialogId, nullptr);
        ASSERT_NE(dialog, 0u);
        // Acts before the loop runs. The posted WM_CLOSE waits until WinProcessDlg dispatches it,
        // while a sent message has been handled by then, so the result must come out right either
        // way.
        c.act(dialog);
        EXPECT_EQ(WinProcessDlg(dialog), c.result) << c.name;
        // Dismissing hides the dialog but does not destroy it; that is left to whoever loaded it.
        EXPECT_FALSE(WinIsWindowVisible(dialog)) << c.name;
        WinDestroyWindow(dialog);
    }
}

TEST_F(DialogTest, AHelpButtonAndF1AskForHelpAndDoNotEndTheDialog) {
    const HWND dialog =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDialog, 0, testDialogId, nullptr);
    WinSendDlgItemMsg(dialog, 3, BM_CLICK, 0, 0);
    InjectKey(dialog, VK_F1, 0, 0, false);
    DispatchPending();
    int helps = 0;
    for (ULONG msg : logged.messages) {
        // One request comes from the help button, the other from F1.
        helps += msg == WM_HELP ? 1 : 0;
    }
    EXPECT_EQ(helps, 2);
    EXPECT_TRUE(WinIsWindowVisible(dialog));
    WinDestroyWindow(dialog);
}

TEST_F(DialogTest, APictureDialogEndsAtAClickOnThePictureOrAKeyButNotAtARelease) {
    struct Case {
        const char* name;
        std::function<void(HWND dialog)> act;
        bool ends;
    };
    const std::vector<Case> cases{
        {"click on the picture",
         [](HWND d) {
             SWP swp;
             WinQueryWindowPos(d, &swp);
             // The click goes to the picture control and not to the dialog, which still has to
             // end. The point is 5 to the right of and 5 above the lower left corner of the
             // dialog.
             InjectMouseButton(WinWindowFromID(d, 8106), PointerButton::Left, true,
                               POINTL{swp.x + 5, swp.y + 5});
         },
         true},
        {"key press", [](HWND d) { InjectKey(d, 0, 'x', 0, false); }, true},
        {"key release", [](HWND d) { InjectKey(d, 0, 'x', 0, true); }, false},
    };
    for (const Case& c : cases) {
        logged = DialogLog{};
        const HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDialog, 0,
                                       testPictureDialogId, nullptr);
        ASSERT_NE(dialog, 0u);
        c.act(dialog);
        DispatchPending();
        // No WinProcessDlg runs here, so there is no result to read; being hidden is the sign that
        // the dialog was dismissed.
        EXPECT_EQ(!WinIsWindowVisible(dialog), c.ends) << c.name;
        WinDestroyWindow(dialog);
    }
}

TEST_F(DialogTest, QuitDuringADialogEndsItAndReachesTheOuterLoop) {
    WinPostMsg(0, WM_QUIT, 0, 0);
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, RecordingDialog, 0, testDialogId, nullptr),
              DID_CANCEL);
    QMSG message;
    // WinGetMsg returns FALSE for WM_QUIT alone, so the nested loop must have passed the message
    // on after ending with DID_CANCEL.
    EXPECT_FALSE(WinGetMsg(hab, &message, 0, 0, 0));
}

struct BoxCase {
    ULONG style;
    USHORT key;     // pressed in the box after two outer ticks
    ULONG expected; // its answer
};

// Shared with BoxDriver, which as a window procedure cannot capture anything. It is 0 until the
// loop of the box has started.
HWND openBox = 0;
USHORT boxKey = 0;

MRESULT BoxDriver(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_TIMER && SHORT1FROMMP(mp1) == 1001) {
        if (++logged.outerTicks == 2 && openBox != 0) {
            InjectKey(openBox, boxKey, 0, 0, false);
        }
        // At 10 ms a tick this is about three seconds after the box was asked for.
        if (logged.outerTicks == 300 && openBox != 0) {
            WinDismissDlg(openBox, 0); // the key did not end the box: fail instead of hanging
        }
        return 0;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(DialogTest, AMessageBoxRunsTheLoopAndAnswersByItsButtons) {
    WinSubclassWindow(outer, BoxDriver);
    WinStartTimer(hab, outer, 1001, 10);
    // WinMessageBox does not give out the handle of its window while it runs, so the hook catches
    // it as the loop starts.
    PmSeamOverride watch(PmSeam{.modalLoopStarted = [](HWND box) { openBox = box; }});
    // Enter takes the default button, which MB_DEFBUTTON2 moves from Yes to No. Escape takes
    // Cancel if there is one, else No in a yes/no box and OK where that is the only button.
    const std::array cases{
        BoxCase{MB_OK | MB_ICONHAND, VK_NEWLINE, MBID_OK},
        BoxCase{MB_OK | MB_ICONHAND, VK_ESC, MBID_OK},
        BoxCase{MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE, VK_NEWLINE, MBID_YES},
        BoxCase{MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, VK_NEWLINE, MBID_NO},
        BoxCase{MB_YESNO | MB_ICONQUESTION, VK_ESC, MBID_NO},
        BoxCase{MB_OKCANCEL | MB_ICONEXCLAMATION, VK_ESC, MBID_CANCEL},
    };
    for (const BoxCase& c : cases) {
        logged.outerTicks = 0;
        // Without this, a tick before the next box is up could send the key to the box that is
        // already gone.
        openBox = 0;
        boxKey = c.key;
        EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Hilfe ist nicht verfügbar", nullptr, 0,
                                c.style),
                  c.expected)
            << c.style << " " << c.key;
        // The key is injected at the second tick, and more ticks may pass before the box has
        // handled it.
        EXPECT_GE(logged.outerTicks, 2);
        EXPECT_FALSE(WinIsWindow(hab, openBox));
    }
}

TEST_F(DialogTest, AnAnswerPutInPlaceShowsNoBox) {
    std::string seenText;
    std::string seenCaption;
    // The lambda writes to the two strings by reference, so they are declared first and outlive
    // the override.
    PmSeamOverride answer(
        PmSeam{.messageBoxAnswer = [&](std::string_view text, std::string_view caption, ULONG) {
            seenText = text;
            seenCaption = caption;
            return std::optional<ULONG>(MBID_YES);
        }});
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Config.sys aktualiersieren?", "Kavoli", 0,
                            MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE),
              MBID_YES);
    EXPECT_EQ(seenText, "Config.sys aktualiersieren?");
    EXPECT_EQ(seenCaption, "Kavoli");
    // A null caption reaches the hook as the default title.
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "x", nullptr, 0, MB_OK);
    EXPECT_EQ(seenCaption, "Fehler");
}

std::vector<std::pair<HWND, USHORT>> helpRequests;

BOOL RecordHelp(HWND dialog, USHORT id) {
    helpRequests.emplace_back(dialog, id);
    return TRUE;
}

TEST_F(DialogTest, HelpLeftToDefaultProcessingGoesToTheHelpHook) {
    helpRequests.clear();
    // The hook is global. The one found here is put back below, or RecordHelp would stay in place
    // for later tests.
    const PFNHELPHOOK before = WinSetHelpHook(RecordHelp);
    // Needs WinDefDlgProc as the procedure, since RecordingDialog answers WM_HELP itself and the
    // hook would not be asked.
    const HWND dialog =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, 0, testDialogId, nullptr);
    WinSendDlgItemMsg(dialog, 3, BM_CLICK, 0, 0); // the help button
    InjectKey(dialog, VK_F1, 0, 0, false);        // F1 with the focus on the first tab stop
    DispatchPending();
    EXPECT_EQ(helpRequests, (std::vector<std::pair<HWND, USHORT>>{{dialog, 3}, {dialog, 1}}));
    EXPECT_TRUE(WinIsWindowVisible(dialog));
    EXPECT_EQ(WinSetHelpHook(before), &RecordHelp);
    EXPECT_EQ(WinDefDlgProc(dialog, WM_HELP, MPFROMSHORT(1), 0), 0u); // no hook: no help
    WinDestroyWindow(dialog);
}

TEST_F(DialogTest, AWindowsPictureIsSavedAsPng) {
    const HWND dialog =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDialog, 0, testPictureDialogId, nullptr);
    // The random number keeps test runs at the same time from writing to the same file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("kavoli-pm-" + std::to_string(std::random_device{}()) + ".png");
    ASSERT_TRUE(WinSaveWindowImage(dialog, file.string().c_str()));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    std::filesystem::remove(file);
    EXPECT_FALSE(WinSaveWindowImage(0x4711, file.string().c_str()));
    EXPECT_FALSE(WinSaveWindowImage(dialog, "/nonexistent-dir/x.png"));
    WinDestroyWindow(dialog);
}

} // namespace
