// The program information dialog 8100: its place, what closes it and what does not, the
// start-up picture and the argument that asks for it.
#include "platform/cp/MachineSeam.h"
#include "resources/Kavoli_Dlg.h"
#include "shell/ClockProgram.h"
#include "shell/ClockState.h"
#include "shell/ProgramInfoDialog.h"
#include "shell/StartupPicture.h"
#include "tests/dialogs/DialogTestSupport.h"

#include <initializer_list>
#include <vector>

namespace {

// Checks the program information dialog both when loaded directly and when shown as the start-up
// picture. Direct tests load it without running its loop, send it input, and then look at its
// visibility and result. The start-up tests go through ShowStartupPicture or the whole program and
// use the machine's recorded sleeps as the sign that the picture was shown. A dismissed dialog is
// only hidden, so the tests that hold its handle destroy it themselves.
class ProgramInfoTest : public DialogTest {
protected:
    HWND LoadProgramInfo() { return LoadDialog(ProgramInfoDialogId, DialogProInfo); }

    // A desktop point in the middle of the dialog.
    static POINTL Inside(HWND dialog) {
        SWP position;
        WinQueryWindowPos(dialog, &position);
        return {position.x + position.cx / 2, position.y + position.cy / 2};
    }
};

struct PlaceCase {
    LONG screenWidth;
    LONG screenHeight;
    LONG x;
    LONG y;
};

TEST_F(ProgramInfoTest, CentredOnTheScreenWithThePicturesSize) {
    // Screen and picture are halved separately: 768 / 2 - 271 / 2 = 384 - 135 = 249, where (768 -
    // 271) / 2 would give 248. On the smallest screen 150 - 200 = -50 and 100 - 135 = -35.
    constexpr PlaceCase cases[] = {
        {1024, 768, 312, 249},
        {1025, 769, 312, 249}, // the halves drop their remainders
        {1920, 1080, 760, 405},
        {300, 200, -50, -35}, // smaller than the picture: nothing clamps the corner
    };
    for (const PlaceCase& place : cases) {
        SCOPED_TRACE(testing::Message() << place.screenWidth << " x " << place.screenHeight);
        // The screen size has to stand before the load, which already places the dialog.
        systemValues[SV_CXSCREEN] = place.screenWidth;
        systemValues[SV_CYSCREEN] = place.screenHeight;
        const HWND dialog = LoadProgramInfo();
        ASSERT_NE(dialog, 0u);
        SWP position;
        WinQueryWindowPos(dialog, &position);
        EXPECT_EQ(position.x, place.x);
        EXPECT_EQ(position.y, place.y);
        EXPECT_EQ(position.cx, 400);
        EXPECT_EQ(position.cy, 271);
        EXPECT_NE(WinIsWindowVisible(dialog), FALSE);
        WinDestroyWindow(dialog);
    }
}

TEST_F(ProgramInfoTest, ShowsBitmap8106OverTheWholeDialog) {
    const HWND dialog = LoadProgramInfo();
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(ShownBitmapId(dialog, ProgramInfoPictureId), InformationBitmapId);
    SWP picture;
    WinQueryWindowPos(WinWindowFromID(dialog, ProgramInfoPictureId), &picture);
    EXPECT_EQ(picture.x, 0);
    EXPECT_EQ(picture.y, 0);
}

struct CloseCase {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing and get the window and the point as
    // arguments.
    void (*act)(HWND dialog, POINTL inside);
    bool closes;
};

TEST_F(ProgramInfoTest, AKeyPressOrButtonOneOrTwoClosesItWithResultOne) {
    // What closes the dialog is a press, not a release: a key held down while it opens sends it a
    // release that must not count. Shift shows that the key need not produce a character.
    const CloseCase cases[] = {
        {"release of a key pressed before",
         [](HWND dialog, POINTL) { InjectKey(dialog, 0, 'k', 0, true); }, false},
        {"button 3",
         [](HWND dialog, POINTL inside) {
             InjectMouseButton(WinWindowFromID(dialog, ProgramInfoPictureId), PointerButton::Middle,
                               true, inside);
             InjectMouseButton(WinWindowFromID(dialog, ProgramInfoPictureId), PointerButton::Middle,
                               false, inside);
         },
         false},
        {"help request",
         [](HWND dialog, POINTL) {
             EXPECT_EQ(WinSendMsg(dialog, WM_HELP, MPFROMSHORT(ProgramInfoPictureId),
                                  MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE)),
                       MRESULT{TRUE});
         },
         false},
        {"key press", [](HWND dialog, POINTL) { InjectKey(dialog, 0, 'k', 0, false); }, true},
        {"shift alone",
         [](HWND dialog, POINTL) { InjectKey(dialog, VK_SHIFT, 0, KC_SHIFT, false); }, true},
        {"button 1 on the picture",
         [](HWND dialog, POINTL inside) {
             // The picture covers the dialog and gets the button message first, so the press has
             // to reach the dialog through this child window. No release follows; the press alone
             // is enough.
             InjectMouseButton(WinWindowFromID(dialog, ProgramInfoPictureId), PointerButton::Left,
                               true, inside);
         },
         true},
        {"button 2 on the picture",
         [](HWND dialog, POINTL inside) {
             InjectMouseButton(WinWindowFromID(dialog, ProgramInfoPictureId), PointerButton::Right,
                               true, inside);
         },
         true},
    };
    for (const CloseCase& input : cases) {
        SCOPED_TRACE(input.what);
        const HWND dialog = LoadProgramInfo();
        ASSERT_NE(dialog, 0u);
        input.act(dialog, Inside(dialog));
        DispatchPending();
        if (input.closes) {
            EXPECT_EQ(WinIsWindowVisible(dialog), FALSE);
            // WinProcessDlg returns at once only because the dialog is already dismissed. On an
            // open one it would wait for input, so the other branch does not call it.
            EXPECT_EQ(WinProcessDlg(dialog), 1u) << "the loop ends at once with the result";
        } else {
            EXPECT_NE(WinIsWindowVisible(dialog), FALSE);
        }
        WinDestroyWindow(dialog);
    }
}

TEST_F(ProgramInfoTest, StartupPictureStandsDuringTheWaitAndIsHiddenAfter) {
    MessageSpy spy;
    // ShowStartupPicture hands back no window, so the dialog is found by the first WM_INITDLG the
    // spy has seen; 0 means none was loaded.
    const auto loadedDialog = [&spy]() -> HWND {
        for (const SpiedMessage& message : spy.Messages()) {
            if (message.msg == WM_INITDLG) {
                return message.hwnd;
            }
        }
        return 0;
    };
    HWND dialog = 0;
    bool visibleDuringWait = false;
    ULONG bitmapDuringWait = 0;
    SWP placeDuringWait{};
    MachineSeam seam = CurrentMachineSeam();
    // The replaced sleep does not wait but looks at the dialog at the moment the program would be
    // waiting. It also has to record the duration itself, for the check of the single wait of 3000
    // below.
    seam.sleep = [&](ULONG milliseconds) {
        machine.sleeps.push_back(milliseconds);
        dialog = loadedDialog();
        visibleDuringWait = WinIsWindowVisible(dialog) != FALSE;
        bitmapDuringWait = ShownBitmapId(dialog, ProgramInfoPictureId);
        WinQueryWindowPos(dialog, &placeDuringWait);
    };
    {
        const MachineSeamOverride during(std::move(seam));
        ShowStartupPicture(hab);
    }
    ASSERT_NE(dialog, 0u) << "a dialog was loaded before the wait";
    EXPECT_EQ(WinQueryWindowUShort(dialog, QWS_ID), ProgramInfoDialogId);
    EXPECT_EQ(machine.sleeps, std::vector<ULONG>{3000});
    EXPECT_TRUE(visibleDuringWait);
    EXPECT_EQ(bitmapDuringWait, InformationBitmapId);
    EXPECT_EQ(placeDuringWait.x, 312);
    EXPECT_EQ(placeDuringWait.y, 249);
    EXPECT_EQ(WinIsWindowVisible(dialog), FALSE) << "dismissed after the wait";
    WinDestroyWindow(dialog);
}

struct ArgumentCase {
    std::vector<const char*> arguments;
    bool showsPicture;
};

// The picture comes with the argument NOLOGO (and only with it, as the first argument).
TEST_F(ProgramInfoTest, StartupPictureOnlyWithNologoAsFirstArgument) {
    WinDestroyMsgQueue(hmq); // the program makes its own queue
    hmq = 0;
    // Closes the program from within, through its own menu command, as soon as it reads the clock;
    // otherwise its message loop would not end and RunClockProgram would not return.
    machine.onClockRead = [] {
        WinPostMsg(CurrentClockState().textWindow, WM_COMMAND, MPFROMSHORT(MenuCloseId),
                   MPFROM2SHORT(CMDSRC_MENU, FALSE));
    };
    // The argument must match exactly: other case, a trailing space or a leading dash all fail.
    // Further arguments after it do no harm.
    const ArgumentCase cases[] = {
        {{"NOLOGO"}, true},
        {{"NOLOGO", "more"}, true},
        {{}, false},
        {{"nologo"}, false},
        {{"NOLOGO "}, false},
        {{"-NOLOGO"}, false},
        {{"x", "NOLOGO"}, false},
        {{""}, false},
    };
    for (const ArgumentCase& run : cases) {
        std::vector<const char*> argv{"kavoli"};
        argv.insert(argv.end(), run.arguments.begin(), run.arguments.end());
        // Without arguments argv holds the program name alone, so argv[1] must not be touched.
        SCOPED_TRACE(testing::Message() << (run.arguments.empty() ? "(none)" : argv[1]));
        machine.sleeps.clear();
        EXPECT_EQ(RunClockProgram(static_cast<int>(argv.size()), argv.data(), nullptr), 0);
        EXPECT_EQ(machine.sleeps,
                  run.showsPicture ? std::vector<ULONG>{3000} : std::vector<ULONG>{});
    }
}

} // namespace
