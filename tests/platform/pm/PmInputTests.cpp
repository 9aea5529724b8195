// Keys: accelerators to WM_COMMAND, WM_CHAR otherwise; moving a frame with WM_TRACKFRAME.
#include "PmTestSupport.h"

#include <array>

namespace {

// Injects keys and mouse events into a frame with an accelerator table and into its child, then
// reads from a MessageSpy what the windows received. The key tests tell accelerators, which become
// WM_COMMAND for the frame, from keys that arrive as WM_CHAR. The other tests start a move with
// WM_TRACKFRAME and steer it by mouse or keyboard. Moves picks the position changes out of the
// recording, to be compared with where the frame really is. DispatchPending has to run between the
// injected input and the checks.
class InputTest : public PmTest {
protected:
    void SetUp() override {
        PmTest::SetUp();
        frame = CreateFrame(100, 100, 200, 30, FCF_ICON | FCF_ACCELTABLE);
        // Leaves a border of 1 on each side: 1 + 198 + 1 = 200 and 1 + 28 + 1 = 30.
        text = CreateChild(frame, 1, 1, 198, 28, 2);
    }

    HWND frame = 0;
    HWND text = 0;
};

struct KeyCase {
    USHORT virtualKey;
    USHORT modifiers;
    ULONG command; // 0: no command, a WM_CHAR instead
};

TEST_F(InputTest, AcceleratorKeysPostCommandsToTheFrame) {
    // The modifiers have to match exactly: F4 with Alt is a command, but F4 alone or with Alt and
    // Ctrl is not, nor is F1 with Shift.
    const std::array cases{
        KeyCase{VK_F4, KC_ALT, 2600},
        KeyCase{VK_F7, KC_ALT, 2610},
        KeyCase{VK_F10, KC_SHIFT, 2620},
        KeyCase{VK_F1, 0, 2401},
        KeyCase{VK_F4, 0, 0},
        KeyCase{VK_F4, KC_ALT | KC_CTRL, 0},
        KeyCase{VK_F10, 0, 0},
        KeyCase{VK_F1, KC_SHIFT, 0},
    };
    // A key pressed in the child must find the frame's accelerators too, and the command goes to
    // the frame in both cases.
    for (const HWND target : {frame, text}) {
        for (const KeyCase& c : cases) {
            // Made anew for each key, so the counts below do not include messages from the case
            // before.
            MessageSpy spy;
            InjectKey(target, c.virtualKey, 0, c.modifiers, false);
            DispatchPending();
            std::vector<SpiedMessage> commands;
            std::vector<SpiedMessage> chars;
            for (const SpiedMessage& message : spy.Messages()) {
                if (message.msg == WM_COMMAND) {
                    commands.push_back(message);
                }
                if (message.msg == WM_CHAR) {
                    chars.push_back(message);
                }
            }
            if (c.command != 0) {
                ASSERT_EQ(commands.size(), 1u) << c.virtualKey;
                EXPECT_EQ(commands[0].hwnd, frame);
                EXPECT_EQ(SHORT1FROMMP(commands[0].mp1), c.command);
                EXPECT_EQ(SHORT1FROMMP(commands[0].mp2), CMDSRC_ACCELERATOR);
                EXPECT_TRUE(chars.empty());
            } else {
                EXPECT_TRUE(commands.empty()) << c.virtualKey;
                ASSERT_FALSE(chars.empty()) << c.virtualKey;
                // Further WM_CHAR messages are allowed; the first must carry the virtual key in
                // the high half of mp2.
                EXPECT_EQ(SHORT2FROMMP(chars[0].mp2), c.virtualKey);
            }
        }
    }
}

TEST_F(InputTest, KeyReleasesCarryKeyUpAndCharactersTheirCode) {
    MessageSpy spy(text);
    InjectKey(text, 0, 'a', 0, false);
    InjectKey(text, 0, 'a', 0, true);
    DispatchPending();
    ASSERT_EQ(spy.MessageIds(), (std::vector<ULONG>{WM_CHAR, WM_CHAR}));
    const USHORT press = SHORT1FROMMP(spy.Messages()[0].mp1);
    const USHORT release = SHORT1FROMMP(spy.Messages()[1].mp1);
    EXPECT_EQ(press & KC_KEYUP, 0);
    EXPECT_NE(press & KC_CHAR, 0);
    EXPECT_NE(release & KC_KEYUP, 0);
    EXPECT_EQ(SHORT1FROMMP(spy.Messages()[0].mp2), 'a');
}

// As the clock's text window does it: a press of button 1 asks the frame to track.
MRESULT DragStarter(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_BUTTON1DOWN) {
        // Posted and not sent, so the press is fully handled before the tracking starts.
        WinPostMsg(WinQueryWindow(hwnd, QW_PARENT), WM_TRACKFRAME, MPFROMSHORT(TF_MOVE), 0);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

std::vector<SWP> Moves(const MessageSpy& spy) {
    std::vector<SWP> moves;
    for (const SpiedMessage& message : spy.Messages()) {
        if (message.msg == WM_WINDOWPOSCHANGED) {
            // Relies on the spy having stored a position with each WM_WINDOWPOSCHANGED.
            moves.push_back(*message.swp);
        }
    }
    return moves;
}

TEST_F(InputTest, DraggingEndsInOneWindowPosChangedWithTheNewPlace) {
    WinSubclassWindow(text, DragStarter);
    MessageSpy spy(frame);
    InjectMouseButton(text, PointerButton::Left, true, POINTL{150, 110});
    // Has to come before the release below: WM_TRACKFRAME starts no drag once the button is up.
    DispatchPending(); // WM_BUTTON1DOWN, then WM_TRACKFRAME
    for (const POINTL point : {POINTL{155, 115}, POINTL{165, 125}, POINTL{170, 140}}) {
        InjectMouseMove(frame, point);
    }
    InjectMouseButton(frame, PointerButton::Left, false, POINTL{170, 140});
    DispatchPending();
    const std::vector<SWP> moves = Moves(spy);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].fl & (SWP_MOVE | SWP_SIZE), SWP_MOVE);
    // The pointer went from (150, 110) to (170, 140), which is 20 right and 30 up, so the frame
    // goes from (100, 100) to (120, 130). The stops in between add no message of their own.
    EXPECT_EQ(moves[0].x, 120);
    EXPECT_EQ(moves[0].y, 130);
    SWP now;
    WinQueryWindowPos(frame, &now);
    EXPECT_EQ(now.x, 120);
    EXPECT_EQ(now.y, 130);
    EXPECT_EQ(now.cx, 200);
}

TEST_F(InputTest, AReleasedButtonStartsNoDrag) {
    MessageSpy spy(frame);
    EXPECT_EQ(WinSendMsg(frame, WM_TRACKFRAME, MPFROMSHORT(TF_MOVE), 0), FALSE);
    InjectMouseMove(frame, POINTL{170, 140});
    DispatchPending();
    EXPECT_TRUE(Moves(spy).empty());
}

struct KeyMoveCase {
    std::vector<USHORT> keys;
    LONG dx;
    LONG dy;
    bool reported;
};

TEST_F(InputTest, TheKeyboardMoveEndsWithEnterAndEscapePutsTheFrameBack) {
    // Each arrow key moves the frame by 8, with up and right positive: two to the right and one up
    // give 16 and 8. Enter without an arrow before it leaves nothing to report, just like Escape.
    const std::array cases{
        KeyMoveCase{{VK_RIGHT, VK_RIGHT, VK_UP, VK_NEWLINE}, 16, 8, true},
        KeyMoveCase{{VK_LEFT, VK_DOWN, VK_DOWN, VK_ENTER}, -8, -16, true},
        KeyMoveCase{{VK_RIGHT, VK_UP, VK_ESC}, 0, 0, false},
        KeyMoveCase{{VK_NEWLINE}, 0, 0, false},
    };
    for (const KeyMoveCase& c : cases) {
        // Puts the frame back to the start for each case, before the spy exists, so this move is
        // not recorded.
        WinSetWindowPos(frame, HWND_TOP, 100, 100, 0, 0, SWP_MOVE);
        MessageSpy spy(frame);
        // Returns TRUE with the move still under way, so the keys can be injected afterwards. No
        // button is held here, unlike in the drag by mouse.
        ASSERT_EQ(WinSendMsg(frame, WM_TRACKFRAME, MPFROMSHORT(TF_MOVE | TF_SETPOINTERPOS), 0),
                  TRUE);
        for (USHORT key : c.keys) {
            InjectKey(frame, key, 0, 0, false);
        }
        DispatchPending();
        const std::vector<SWP> moves = Moves(spy);
        SWP now;
        WinQueryWindowPos(frame, &now);
        EXPECT_EQ(now.x, 100 + c.dx);
        EXPECT_EQ(now.y, 100 + c.dy);
        if (c.reported) {
            ASSERT_EQ(moves.size(), 1u);
            EXPECT_EQ(moves[0].fl, SWP_MOVE);
            EXPECT_EQ(moves[0].x, 100 + c.dx);
            EXPECT_EQ(moves[0].y, 100 + c.dy);
        } else {
            EXPECT_TRUE(moves.empty());
        }
        // The keys went to the move, none of them to the frame.
        EXPECT_TRUE(spy.MessageIds({WM_TRACKFRAME, WM_WINDOWPOSCHANGED, WM_MOVE}).empty());
    }
}

} // namespace
