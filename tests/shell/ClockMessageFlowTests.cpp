// The clock's flows as the messages its windows receive, in order: start-up, a settings reload,
// a drag, a window-manager move, the midnight tick, Alt+F4 and the popup menu. Each table is the
// sequence as the clock runs it; a difference is listed beside the table.
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"
#include "shell/ClockState.h"
#include "tests/shell/ClockMessageTables.h"
#include "tests/shell/ClockTestSupport.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <array>
#include <string_view>

namespace {

bool NoTextYet(const SpiedMessage& message) {
    return message.swp && message.swp->cx == 0;
}

bool SizedToTheText(const SpiedMessage& message) {
    return message.swp && message.swp->cx > 0;
}

// The frame and then its text window are created, and the settings load asked for. Its first
// layout comes from the stored font, set while the text is still empty, so the clock is shown
// 0 wide until the posted request lays out the text.
constexpr ExpectedMessage startUp[] = {
    Sent("frame", WM_CREATE),
    Sent("text window", WM_CREATE),
    Posted("text window", WM_USER),
    Sent("text window", WM_PRESPARAMCHANGED).Mp1(PP_FONTNAMESIZE),
    Sent("frame", WM_UPDATEFRAME),
    Sent("frame", WM_WINDOWPOSCHANGED).SwpFlags(clockLayoutFlags).Where(NoTextYet, "0 wide"),
    Sent("frame", WM_SIZE),
    Sent("frame", WM_MOVE),
    Sent("text window", WM_WINDOWPOSCHANGED).SwpFlags(clockLayoutFlags),
    Sent("text window", WM_SIZE),
    Posted("text window", WM_PRESPARAMCHANGED).Mp1(PP_FONTNAMESIZE),
    Sent("frame", WM_UPDATEFRAME),
    Sent("frame", WM_WINDOWPOSCHANGED)
        .SwpFlags(clockLayoutFlags)
        .Where(SizedToTheText, "as wide as the text"),
    Sent("frame", WM_SIZE),
    Sent("text window", WM_WINDOWPOSCHANGED).SwpFlags(clockLayoutFlags),
    Sent("text window", WM_SIZE),
};

// A move the user or the window manager ended: the place is stored, the clock laid out again
// (pulled back inside the screen if need be) without a message between, and only then does the
// frame's own procedure tell of the move.
constexpr ExpectedMessage moveEnded[] = {
    Sent("frame", WM_WINDOWPOSCHANGED).SwpFlags(SWP_MOVE),
    Sent("frame", WM_UPDATEFRAME),
    Sent("frame", WM_WINDOWPOSCHANGED).SwpFlags(clockLayoutFlags),
    Sent("text window", WM_WINDOWPOSCHANGED).SwpFlags(clockLayoutFlags),
    Sent("frame", WM_MOVE),
};

constexpr auto drag = Rows(clockDragStarted, moveEnded);

// The tick that reads 00:00:00 posts the minute redraw and then the reload of the new day.
constexpr ExpectedMessage midnightTickRows[] = {
    Posted("text window", WM_TIMER).Mp1(ClockTickTimerId),
    Posted("text window", WM_TIMER).Mp1(MinuteRedrawTimerId),
};

constexpr auto midnightTick = Rows(midnightTickRows, clockReload);

bool F4Released(const SpiedMessage& message) {
    return (SHORT1FROMMP(message.mp1) & KC_KEYUP) != 0 && SHORT2FROMMP(message.mp2) == VK_F4;
}

// The accelerator posts its command to the frame; the release of F4 is an ordinary key.
constexpr ExpectedMessage altF4[] = {
    Posted("frame", WM_COMMAND).Mp1(MenuCloseId).Mp2(MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE)),
    Posted("frame", WM_CHAR).Where(F4Released, "F4 released"),
    Posted("frame", WM_CLOSE),
};

// Press, release and click of the right button come to the text window and are passed on to the
// frame; the click loads the menu, whose help item is set before it opens.
constexpr ExpectedMessage menuOpened[] = {
    Posted("text window", WM_BUTTON2DOWN),
    Sent("frame", WM_BUTTON2DOWN),
    Posted("text window", WM_BUTTON2UP),
    Sent("frame", WM_BUTTON2UP),
    Posted("text window", WM_BUTTON2CLICK),
    Sent("menu", WM_CREATE),
    Sent("menu", MM_SETITEMATTR).Mp1(MPFROM2SHORT(MenuHelpId, TRUE)),
    Sent("frame", WM_BUTTON2CLICK),
};

// Esc ends the menu; its owner, the text window, is told (and puts the stacking back).
constexpr ExpectedMessage menuEnded[] = {
    Sent("text window", WM_MENUEND).Mp1(ClockMenuId),
};

class ClockFlowTest : public ClockTest {
protected:
    void SetUp() override {
        ClockTest::SetUp();
        StorePair(PlatzKey, 100, 200);
    }

    WindowRoles ClockRoles(HWND menu = 0) const {
        WindowRoles roles{{"frame", Frame()}, {"text window", Text()}};
        if (menu != 0) {
            roles.push_back({"menu", menu});
        }
        return roles;
    }

    void PressKey(HWND window, USHORT virtualKey, USHORT modifiers) {
        InjectKeyStroke(window, virtualKey, 0, modifiers);
        DispatchPending();
    }

    // Dispatches what comes until done() holds or timeoutMs have passed; FALSE on the timeout.
    bool DispatchUntil(const std::function<bool()>& done, int timeoutMs) {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            DispatchPending();
            if (done()) {
                return true;
            }
            if (clock.elapsed() > timeoutMs) {
                return false;
            }
            QThread::msleep(10);
        }
    }
};

TEST_F(ClockFlowTest, StartUpCreatesTheWindowsLoadsTheSettingsAndLaysOutTwice) {
    MessageSpy spy;
    StartClock();
    EXPECT_TRUE(MessagesMatch(startUp, spy.Messages(), ClockRoles()));
}

TEST_F(ClockFlowTest, ASettingsReloadLaysOutForTheFontAndAgainForTheText) {
    StoreString(SettingsApplication, InitStrKey, "%H:%M");
    StartClock();
    StoreString(SettingsApplication, InitStrKey, "%H:%M %H:%M");
    MessageSpy spy;
    WinPostMsg(Text(), WM_USER, 0, 0);
    DispatchPending();
    EXPECT_TRUE(MessagesMatch(clockReload, spy.Messages(), ClockRoles()));
    EXPECT_EQ(FramePosition().cx, 66) << "the second layout measured the new text";
}

TEST_F(ClockFlowTest, ADragTracksTheFrameAndItsEndStoresThePlaceAndLaysOut) {
    StartClock();
    const SWP before = FramePosition();
    const POINTL grab = InsideClock();
    MessageSpy spy;
    InjectMouseButton(Text(), PointerButton::Left, true, grab);
    DispatchPending();
    const POINTL drop{grab.x + 40, grab.y - 30};
    InjectMouseMove(Text(), drop);
    InjectMouseButton(Text(), PointerButton::Left, false, drop);
    DispatchPending();
    EXPECT_TRUE(MessagesMatch(drag, spy.Messages(), ClockRoles()));
    EXPECT_EQ(StoredPair(PlatzKey), (std::array<LONG, 2>{before.x + 40, before.y - 30}));
}

TEST_F(ClockFlowTest, AWindowManagerMoveIsStoredAndLaidOutLikeTheEndOfADrag) {
    // Where the window system has the frame: where the layer put it, until the window manager
    // moves it.
    POINTL systemPlace{100, 200};
    CurrentPmSeam().windowSystemPlace = [&](HWND) -> std::optional<POINTL> { return systemPlace; };
    StartClock();
    // The layer takes its own requests as carried out once the window has rested (150 ms).
    DispatchUntil([] { return false; }, 500);

    const SWP frame = FramePosition();
    QWidget* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->size() == QSize(frame.cx, frame.cy)) {
            window = widget;
        }
    }
    ASSERT_NE(window, nullptr);
    MessageSpy spy;
    systemPlace = POINTL{300, 250};
    window->move(window->pos() + QPoint(200, -50));
    const auto reported = [&spy] {
        for (const SpiedMessage& message : spy.Messages()) {
            if (message.msg == WM_WINDOWPOSCHANGED && message.swp && message.swp->fl == SWP_MOVE) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(DispatchUntil(reported, 3000)) << "the move was reported once it rested";
    EXPECT_TRUE(MessagesMatch(moveEnded, spy.Messages(), ClockRoles()));
    EXPECT_EQ(StoredPair(PlatzKey), (std::array<LONG, 2>{300, 250}));
    CurrentPmSeam().windowSystemPlace = nullptr;
}

TEST_F(ClockFlowTest, TheMidnightTickRedrawsTheMinuteAndReloads) {
    machine.now = LocalTime(2024, 6, 12, 23, 59, 59);
    StartClock();
    MessageSpy spy;
    Tick();
    EXPECT_TRUE(MessagesMatch(midnightTick, spy.Messages(), ClockRoles()));
}

TEST_F(ClockFlowTest, AltF4ClosesTheClock) {
    StartClock();
    MessageSpy spy;
    PressKey(Frame(), VK_F4, KC_ALT);
    EXPECT_TRUE(MessagesMatch(altF4, spy.Messages(), ClockRoles()));
    EXPECT_TRUE(quitPosted);
}

TEST_F(ClockFlowTest, ARightClickOpensThePopupMenuAndItsEndIsToldToTheTextWindow) {
    StartClock();
    MessageSpy opening;
    InjectMouseButton(Text(), PointerButton::Right, true, InsideClock());
    InjectMouseButton(Text(), PointerButton::Right, false, InsideClock());
    DispatchPending();
    const HWND menu = WinQueryFocus(HWND_DESKTOP); // the open menu has the focus
    ASSERT_NE(menu, 0u);
    EXPECT_TRUE(MessagesMatch(menuOpened, opening.Messages(), ClockRoles(menu)));

    MessageSpy ending;
    PressKey(menu, VK_ESC, 0);
    EXPECT_TRUE(MessagesMatch(menuEnded, ending.Messages(), ClockRoles(menu)));
    EXPECT_FALSE(quitPosted);
}

} // namespace
