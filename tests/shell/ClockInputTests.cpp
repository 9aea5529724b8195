// The user's mouse and keys on the clock: drag start, the always-behind click, the popup menu
// and the frame's keys.
#include "help/ClockHelp.h"
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"
#include "shell/ClockState.h"
#include "tests/shell/ClockMessageTables.h"
#include "tests/shell/ClockTestSupport.h"
#include "tests/support/UserInput.h"

#include <algorithm>
#include <span>

namespace {

// These tests inject mouse and key input into a running clock and check the messages, window
// positions, stored settings and activation that follow. A test usually stores its settings,
// starts the clock, injects input and dispatches the queue before it looks at the result. To
// change a setting while the clock runs, it stores the value and posts WM_USER to the text window.
// Message spies watch what the windows receive, and BaseProcedureProbe shows what reaches the base
// procedure. Stacking mode 4 is always behind, 3 is kept on top.
class ClockInputTest : public ClockTest {
protected:
    // The place is stored here because each test starts the clock itself, after adding its own
    // settings.
    void SetUp() override {
        ClockTest::SetUp();
        StorePair(PlatzKey, 100, 200);
    }

    // Leaves the button down, so a drag may still be running afterwards; ReleaseLeft ends it.
    void PressLeft() {
        InjectMouseButton(Text(), PointerButton::Left, true, InsideClock());
        DispatchPending();
    }

    void ReleaseLeft() {
        InjectMouseButton(Text(), PointerButton::Left, false, InsideClock());
        DispatchPending();
    }

    // Press and release are both queued before the first dispatch, so the release is already
    // waiting when the press is handled.
    void ClickRight() {
        InjectMouseButton(Text(), PointerButton::Right, true, InsideClock());
        InjectMouseButton(Text(), PointerButton::Right, false, InsideClock());
        DispatchPending();
    }

    // For a character key virtualKey is 0 and character holds the letter; for keys such as VK_ESC
    // it is the other way round.
    void PressKey(HWND window, USHORT virtualKey, ULONG character, USHORT modifiers) {
        InjectKeyStroke(window, virtualKey, character, modifiers);
        DispatchPending();
    }

    // The popup menu while it is open (it has the focus then), or 0.
    HWND OpenMenu() const {
        const HWND focus = WinQueryFocus(HWND_DESKTOP);
        // Zero-filled, so the name is an empty string if the query writes nothing, and the result
        // is then 0.
        std::array<char, 50> className{};
        WinQueryClassName(focus, static_cast<LONG>(className.size()), className.data());
        return std::string_view(className.data()) == WC_MENU ? focus : 0;
    }

    // Keeps the tracking flags in order of arrival, so one comparison checks both how many
    // requests came and what they asked for.
    static std::vector<MPARAM> TrackRequests(const MessageSpy& spy) {
        std::vector<MPARAM> requests;
        for (const SpiedMessage& message : spy.Messages()) {
            if (message.msg == WM_TRACKFRAME) {
                requests.push_back(message.mp1);
            }
        }
        return requests;
    }

    static bool Has(const std::vector<ULONG>& messages, ULONG msg) {
        return std::find(messages.begin(), messages.end(), msg) != messages.end();
    }
};

// A press that does not start a drag, or one kept from the base procedure (an always-behind
// clock is not activated), or both.
constexpr ExpectedMessage pressOnly[] = {
    Posted("text window", WM_BUTTON1DOWN),
    Sent("frame", WM_BUTTON1DOWN),
};
// The drag is still requested, but the press does not go on to the frame, where it would activate
// the clock.
constexpr ExpectedMessage dragNotPassedOn[] = {
    Posted("text window", WM_BUTTON1DOWN),
    Posted("frame", WM_TRACKFRAME).Mp1(TF_MOVE),
};
// Not movable and always behind together: neither a drag nor an activation follows.
constexpr ExpectedMessage pressKeptBack[] = {
    Posted("text window", WM_BUTTON1DOWN),
};

struct LeftPressCase {
    LONG notMovable;
    LONG stackingMode;
    // Views an array with static storage, so the table can be constexpr and the view stays valid.
    std::span<const ExpectedMessage> messages;
    bool passedOn; // the base procedure sees the press (and activates the clock)
};

// Mode 4 alone decides whether the press is passed on, and notMovable alone whether a drag starts.
// So {0, 4} drags without activating, while {1, 0} activates without dragging.
constexpr LeftPressCase leftPressCases[] = {
    {0, 0, clockDragStarted, true}, {0, 3, clockDragStarted, true},
    {0, 4, dragNotPassedOn, false}, {1, 0, pressOnly, true},
    {1, 4, pressKeptBack, false},   {-5, 0, pressOnly, true}, // any nonzero: not movable
};

TEST_F(ClockInputTest, LeftPressStartsADragUnlessNotMovable) {
    for (const LeftPressCase& c : leftPressCases) {
        SCOPED_TRACE(testing::Message()
                     << "notMovable " << c.notMovable << ", stacking " << c.stackingMode);
        StoreLong(VerschiebbarKey, c.notMovable);
        StoreLong(PositionKey, c.stackingMode);
        // Only the first round starts the clock. Later rounds make the running one take over the
        // stored values, which also tests that a change needs no restart.
        if (Frame() == 0) {
            StartClock();
        } else {
            WinPostMsg(Text(), WM_USER, 0, 0);
            DispatchPending();
        }
        // Created after the settings have taken effect, so those messages do not mix with the
        // press.
        MessageSpy spy;
        BaseProcedureProbe probe;
        PressLeft();
        EXPECT_TRUE(MessagesMatch(c.messages, spy.Messages(),
                                  {{"frame", Frame()}, {"text window", Text()}}));
        // The probe checks separately that the press reached the base procedure, which the window
        // messages alone do not show.
        EXPECT_EQ(Has(probe.Messages(), WM_BUTTON1DOWN), c.passedOn);
        // Ends any drag, so the next round begins with the button up.
        ReleaseLeft();
    }
}

TEST_F(ClockInputTest, DraggingWithTheMouseStoresTheNewPlace) {
    StartClock();
    const SWP before = FramePosition();
    const POINTL grab = InsideClock();
    InjectMouseButton(Text(), PointerButton::Left, true, grab);
    DispatchPending();
    // y grows upwards in Presentation Manager, so the clock moves 40 to the right and 30 down: a
    // frame at 100, 200 ends at 140, 170.
    const POINTL drop{grab.x + 40, grab.y - 30};
    // The move comes before the release, because the drop point must be reached while tracking
    // still runs.
    InjectMouseMove(Text(), drop);
    InjectMouseButton(Text(), PointerButton::Left, false, drop);
    DispatchPending();
    // Both the profile and the window are checked: the new place must be stored by the drop
    // itself, not only shown.
    EXPECT_EQ(StoredPair(PlatzKey), (std::array<LONG, 2>{before.x + 40, before.y - 30}));
    EXPECT_EQ(FramePosition().x, before.x + 40);
    EXPECT_EQ(FramePosition().y, before.y - 30);
}

TEST_F(ClockInputTest, AlwaysBehindClickDoesNotActivateTheClock) {
    StoreLong(PositionKey, 4);
    StartClock();
    FRAMECDATA frameData;
    const HWND other = WinCreateWindow(HWND_DESKTOP, WC_FRAME, nullptr, WS_VISIBLE, 600, 500, 100,
                                       50, 0, HWND_TOP, 77, &frameData, nullptr);
    WinSetActiveWindow(HWND_DESKTOP, other);
    DispatchPending();
    // If the other window were not active beforehand, the check after the click would prove
    // nothing.
    ASSERT_EQ(WinQueryActiveWindow(HWND_DESKTOP), other);
    PressLeft();
    ReleaseLeft();
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), other);

    // The counter-check: with mode 0 the same click does activate the clock, so the click itself
    // does arrive.
    StoreLong(PositionKey, 0);
    WinPostMsg(Text(), WM_USER, 0, 0);
    DispatchPending();
    WinSetActiveWindow(HWND_DESKTOP, other);
    PressLeft();
    ReleaseLeft();
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), Frame());
}

TEST_F(ClockInputTest, RightClickOpensTheMenuAndItsEndRestoresStacking) {
    StoreLong(PositionKey, 3);
    StartClock();
    ClickRight();
    const HWND menu = OpenMenu();
    ASSERT_NE(menu, 0u);
    // While the menu is open the mode is 0 and the real one waits in savedStackingMode, so the
    // clock is not restacked over its own menu.
    EXPECT_EQ(CurrentClockState().stackingMode, 0);
    EXPECT_EQ(CurrentClockState().savedStackingMode, 3);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMCOUNT, 0, 0)), 9u);
    // TRUE makes the query search submenus as well; the mask limits the answer to the disabled
    // bit.
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(MenuHelpId, TRUE),
                                      MPFROMSHORT(MIA_DISABLED))),
              MIA_DISABLED)
        << "help is not available";

    // While the menu is open the tick leaves the z-order alone.
    MessageSpy frameSpy(Frame());
    Tick();
    // Other position changes are allowed; only one that carries SWP_ZORDER would disturb the menu.
    EXPECT_TRUE(std::none_of(
        frameSpy.Messages().begin(), frameSpy.Messages().end(), [](const SpiedMessage& m) {
            return m.msg == WM_WINDOWPOSCHANGED && m.swp && (m.swp->fl & SWP_ZORDER) != 0;
        }));

    // With the clock kept on top too the text window hears the menu's end (the whole flow is a
    // table in ClockMessageFlowTests).
    MessageSpy textSpy(Text());
    PressKey(menu, VK_ESC, 0, 0);
    EXPECT_TRUE(Has(textSpy.MessageIds(), WM_MENUEND));
    EXPECT_EQ(OpenMenu(), 0u);
    // The end of the menu brings back the saved mode, even though nothing was chosen.
    EXPECT_EQ(CurrentClockState().stackingMode, 3);
    EXPECT_FALSE(quitPosted);
}

TEST_F(ClockInputTest, HelpSubmenuFollowsHelpAvailability) {
    StartClock();
    // The same clock runs through both rounds, so the state must be read at each opening of the
    // menu and not just at the start.
    for (const BOOL available : {TRUE, FALSE}) {
        CurrentHelpState().helpAvailable = available;
        PressKey(Frame(), VK_F10, 0, KC_SHIFT);
        const HWND menu = OpenMenu();
        ASSERT_NE(menu, 0u);
        EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(MenuHelpId, TRUE),
                                          MPFROMSHORT(MIA_DISABLED))),
                  available != FALSE ? 0 : MIA_DISABLED);
        // Closes the menu, so that the next round opens a new one.
        PressKey(menu, VK_ESC, 0, 0);
    }
}

TEST_F(ClockInputTest, MenuEndingClosesTheClock) {
    StartClock();
    ClickRight();
    const HWND menu = OpenMenu();
    ASSERT_NE(menu, 0u);
    // The menu has the focus, so the letter alone selects the item, without Alt.
    PressKey(menu, 0, 'B', 0); // "~Beenden"
    EXPECT_TRUE(quitPosted);
}

TEST_F(ClockInputTest, AltF7MovesTheClockWithTheKeysUnlessNotMovable) {
    StartClock();
    const SWP before = FramePosition();
    MessageSpy frameSpy(Frame());
    PressKey(Frame(), VK_F7, 0, KC_ALT);
    // A move by keys also asks for the pointer to be placed, unlike a mouse drag, which requests
    // TF_MOVE alone.
    EXPECT_EQ(TrackRequests(frameSpy), std::vector<MPARAM>{TF_MOVE | TF_SETPOINTERPOS});
    PressKey(Frame(), VK_RIGHT, 0, 0);
    PressKey(Frame(), VK_RIGHT, 0, 0);
    // Enter ends the move and keeps the new place. Two presses of the right arrow make 16, so each
    // moves the clock by 8; y stays as it was.
    PressKey(Frame(), VK_NEWLINE, 0, 0);
    EXPECT_EQ(FramePosition().x, before.x + 16);
    EXPECT_EQ(StoredPair(PlatzKey), (std::array<LONG, 2>{before.x + 16, before.y}));

    StoreLong(VerschiebbarKey, 1);
    WinPostMsg(Text(), WM_USER, 0, 0);
    DispatchPending();
    // Drops the first request, which would otherwise make the check for none fail.
    frameSpy.Clear();
    PressKey(Frame(), VK_F7, 0, KC_ALT);
    EXPECT_TRUE(TrackRequests(frameSpy).empty());
}

TEST_F(ClockInputTest, ShiftF10OpensTheMenuAtTheClock) {
    StoreLong(PositionKey, 4);
    StartClock();
    PressKey(Frame(), VK_F10, 0, KC_SHIFT);
    const HWND menu = OpenMenu();
    ASSERT_NE(menu, 0u);
    // Opened by key, the menu saves the mode just as it does after a right click.
    EXPECT_EQ(CurrentClockState().savedStackingMode, 4);
    PressKey(menu, VK_ESC, 0, 0);
    EXPECT_EQ(OpenMenu(), 0u);
    EXPECT_EQ(CurrentClockState().stackingMode, 4);
}

TEST_F(ClockInputTest, F1WithoutHelpShowsNothing) {
    StartClock();
    PressKey(Frame(), VK_F1, 0, 0);
    // The menu items are posted as commands, so they are tested even where the menu would show
    // them disabled.
    WinPostMsg(Text(), WM_COMMAND, MPFROMSHORT(MenuHelpIndexId), MPFROM2SHORT(CMDSRC_MENU, 0));
    WinPostMsg(Text(), WM_COMMAND, MPFROMSHORT(MenuHelpForHelpId), MPFROM2SHORT(CMDSRC_MENU, 0));
    DispatchPending();
    // Missing help must pass silently: no message box and no end of the program.
    EXPECT_TRUE(messageBoxes.empty());
    EXPECT_FALSE(quitPosted);
}

TEST_F(ClockInputTest, DialogCommandsKeepTheClockRunning) {
    StartClock();
    // Each modal dialog is closed as soon as its loop runs.
    CurrentPmSeam().modalLoopStarted = [](HWND dialog) { WinDismissDlg(dialog, DID_CANCEL); };
    for (const USHORT command : {MenuSettingsId, MenuProgramInfoId, MenuMoonPhasesId}) {
        WinPostMsg(Text(), WM_COMMAND, MPFROMSHORT(command), MPFROM2SHORT(CMDSRC_MENU, 0));
    }
    // A modal dialog holds up its command until it is dismissed, so the hook above must be in
    // place before this dispatch.
    DispatchPending();
    // A tick after the dialogs shows that the clock still handles its messages.
    Tick();
    EXPECT_FALSE(quitPosted);
}

} // namespace
