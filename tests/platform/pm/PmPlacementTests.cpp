// Where top-level windows go: the place chosen at the first show, and moves made by the window
// system (the window manager) reported to the window as WM_WINDOWPOSCHANGED once they rest.
#include "PmPlacement.h"
#include "PmTestSupport.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <optional>
#include <string>

namespace {

constexpr RECTL screen{0, 0, 1280, 1024};
// The clock at its default place (the lower-left corner) and in the middle of the screen.
constexpr RECTL clockAtOrigin{0, 0, 436, 12};
constexpr RECTL clockInMiddle{420, 480, 856, 492};

TEST(WindowPlaceTest, OnTheScreenAndClearOfTheClockWhereTheScreenAllows) {
    struct Case {
        std::string what;
        PlacementRequest request;
        POINTL expected;
    };
    const std::vector<Case> cases = {
        {"an open place is the centre", {screen, 714, 384, {}, true, {}}, {283, 320}},
        {"the centre, as it leaves the clock at the corner visible",
         {screen, 714, 384, {}, true, {clockAtOrigin}},
         {283, 320}},
        {"the nearest place to the centre that leaves the clock in the middle visible",
         {screen, 714, 384, {}, true, {clockInMiddle}},
         {283, 492}},
        {"a clock that leaves no room: the centre",
         {screen, 714, 384, {}, true, {RECTL{0, 100, 1280, 924}}},
         {283, 320}},
        {"a window larger than the screen keeps its left and top edge on it",
         {screen, 1400, 1100, {}, true, {}},
         {0, -76}},
        {"an asked place that fits stays", {screen, 280, 273, {640, 512}, false, {}}, {640, 512}},
        {"an asked place beyond the top and right edge is pulled in",
         {screen, 280, 273, {1100, 900}, false, {}},
         {1000, 751}},
        {"an asked place below and left of the screen is pulled in",
         {screen, 714, 384, {-20, -21}, false, {clockInMiddle}},
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const POINTL place = ChooseWindowPlace(c.request);
        EXPECT_EQ(place.x, c.expected.x);
        EXPECT_EQ(place.y, c.expected.y);
    }
}

class WindowSystemMoveTest : public PmTest {
protected:
    void SetUp() override {
        PmTest::SetUp();
        PmSeam seam;
        seam.windowSystemPlace = [this](HWND) { return systemPlace; };
        seamOverride = std::make_unique<PmSeamOverride>(seam);
    }
    void TearDown() override {
        seamOverride.reset();
        PmTest::TearDown();
    }

    // The window system moves the frame's widget itself, as a window manager would.
    static void MoveWidgetBehindTheLayersBack(HWND frame, POINTL place) {
        SWP swp;
        WinQueryWindowPos(frame, &swp);
        const QRect screenRect = QApplication::primaryScreen()->geometry();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->size() == QSize(swp.cx, swp.cy)) {
                widget->move(place.x, screenRect.height() - place.y - swp.cy);
            }
        }
    }

    static int PureMoves(const MessageSpy& spy) {
        int count = 0;
        for (const SpiedMessage& message : spy.Messages()) {
            if (message.msg == WM_WINDOWPOSCHANGED && message.swp &&
                (message.swp->fl & (SWP_MOVE | SWP_SIZE)) == SWP_MOVE) {
                ++count;
            }
        }
        return count;
    }

    std::optional<POINTL> systemPlace;
    std::unique_ptr<PmSeamOverride> seamOverride;
};

TEST_F(WindowSystemMoveTest, AMoveByTheWindowManagerIsReportedOnceWithItsPlace) {
    systemPlace = POINTL{100, 100};
    const HWND frame = CreateFrame(100, 100, 211, 37);
    RunUntil([] { return false; }, 400); // the window system has shown it where it was asked
    MessageSpy spy(frame);
    systemPlace = POINTL{300, 200};
    MoveWidgetBehindTheLayersBack(frame, *systemPlace);
    // The report comes from a timer, with no message queued after it: wait the whole time.
    RunUntil([] { return false; }, 800);
    ASSERT_EQ(PureMoves(spy), 1) << "one report, once the move has come to rest";
    const SWP& reported = *spy.Messages().front().swp;
    EXPECT_EQ(reported.fl, SWP_MOVE);
    EXPECT_EQ(reported.x, 300);
    EXPECT_EQ(reported.y, 200);
    EXPECT_EQ(reported.cx, 211);
    SWP swp;
    WinQueryWindowPos(frame, &swp);
    EXPECT_EQ(swp.x, 300);
    EXPECT_EQ(swp.y, 200);
}

TEST_F(WindowSystemMoveTest, TheLayersOwnMovesAreNoWindowManagerMoves) {
    systemPlace = POINTL{100, 100};
    const HWND frame = CreateFrame(100, 100, 211, 37);
    RunUntil([] { return false; }, 400);
    MessageSpy spy(frame);
    // The program moves the frame; the window system lags behind for a while.
    WinSetWindowPos(frame, HWND_TOP, 50, 60, 0, 0, SWP_MOVE);
    ASSERT_EQ(PureMoves(spy), 1) << "WinSetWindowPos reports its own move";
    RunUntil([] { return false; }, 500);
    SWP swp;
    WinQueryWindowPos(frame, &swp);
    EXPECT_EQ(swp.x, 50) << "a lagging window system does not move the record back";
    EXPECT_EQ(swp.y, 60);
    systemPlace = POINTL{50, 60};
    MoveWidgetBehindTheLayersBack(frame, *systemPlace);
    RunUntil([] { return false; }, 500);
    EXPECT_EQ(PureMoves(spy), 1) << "the window system's echo is no new move";
}

} // namespace
