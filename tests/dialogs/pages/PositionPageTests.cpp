// The position page 400: stacking, movability and anchoring shown and stored, the anchoring
// taken from where the clock frame stands.
#include "dialogs/SettingsPages.h"
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"
#include "shell/ClockState.h"
#include "tests/dialogs/pages/PageTestSupport.h"

#include <array>
#include <optional>

namespace {

// The helpers read the page held in the fixture, so they mean the one opened last. A test that
// opens several in a loop destroys each before the next.
class PositionPageTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // Set before a test starts the clock, so that the frame's width is known and right edges
        // can be worked out as x + 250.
        fixedTextBox = TextBoxMetrics{250, 13, 3}; // a clock 250 wide, 13 high
    }

    void OpenPositionPage() { page = OpenPage(PositionPageDialogId, DialogPosition); }

    // Where the clock frame stands; a move that also sizes is not stored by the clock.
    void PlaceFrame(LONG x, LONG y) {
        const SWP frame = FramePosition();
        // The size passed is the present one, so only the place changes. SWP_SIZE keeps the clock
        // from storing this move itself; what a test later finds in Platz was therefore put there
        // by the test or by the page.
        WinSetWindowPos(Frame(), 0, x, y, frame.cx, frame.cy, SWP_MOVE | SWP_SIZE);
        DispatchPending();
    }

    std::array<bool, 3> StackingButtons() const {
        // The order must match StackingCase::checked, as the two arrays are compared whole.
        return {IsChecked(page, StackTopButtonId), IsChecked(page, StackBottomButtonId),
                IsChecked(page, StackNoneButtonId)};
    }

    HWND page = 0;
};

struct StackingCase {
    std::optional<LONG> stored;
    std::array<bool, 3> checked; // "immer im Vordergrund", "immer im Hintergrund", "keines"
};

TEST_F(PositionPageTest, ShowsTheStoredStacking) {
    // A missing key shows the same as 0. The 7 belongs to none of the buttons, so all three stay
    // unchecked.
    const std::array cases = {
        StackingCase{std::nullopt, {false, false, true}},
        StackingCase{0, {false, false, true}},
        StackingCase{3, {true, false, false}},
        StackingCase{4, {false, true, false}},
        StackingCase{7, {false, false, false}},
    };
    for (const StackingCase& c : cases) {
        // Nothing removes the key between rounds, so the case without a stored value has to come
        // first.
        if (c.stored) {
            StoreLong(PositionKey, *c.stored);
        }
        OpenPositionPage();
        EXPECT_EQ(StackingButtons(), c.checked) << "stored " << c.stored.value_or(-1);
        WinDestroyWindow(page);
    }
}

TEST_F(PositionPageTest, TheClickedStackingIsStoredAndTheClockKeepsToIt) {
    // Without a running clock Apply posts no WM_USER, and the clock's state would not follow the
    // stored value.
    StartClock();
    OpenPositionPage();
    struct ClickCase {
        USHORT buttonId;
        LONG mode;
    };
    // One page serves all three clicks, so each has to replace the choice before it. The last
    // writes 0 over a stored 4, which a missing write could not imitate.
    for (const ClickCase& c : {ClickCase{StackTopButtonId, 3}, ClickCase{StackBottomButtonId, 4},
                               ClickCase{StackNoneButtonId, 0}}) {
        Click(WinWindowFromID(page, c.buttonId));
        Apply(page);
        EXPECT_EQ(StoredLong(PositionKey), c.mode);
        EXPECT_EQ(CurrentClockState().stackingMode, c.mode) << "reloaded by the clock";
    }
}

TEST_F(PositionPageTest, AnUnknownStackingAppliedWithoutAChoiceBecomesNone) {
    StartClock();
    StoreLong(PositionKey, 7);
    OpenPositionPage();
    // No button is checked at this point, so the page writes 0 over the 7 instead of keeping it.
    Apply(page);
    EXPECT_EQ(StoredLong(PositionKey), 0);
    EXPECT_EQ(CurrentClockState().stackingMode, 0);
}

TEST_F(PositionPageTest, NotMovableIsStoredAsOne) {
    StartClock();
    StoreLong(VerschiebbarKey, 5); // any nonzero value: not movable
    OpenPositionPage();
    EXPECT_TRUE(IsChecked(page, NotMovableCheckId));
    // The first click clears the box and stores 0, the second sets it and stores 1. The 5 does not
    // come back: the page keeps only whether the box is checked.
    Click(WinWindowFromID(page, NotMovableCheckId));
    Apply(page);
    EXPECT_EQ(StoredLong(VerschiebbarKey), 0);
    EXPECT_EQ(CurrentClockState().notMovable, 0);
    Click(WinWindowFromID(page, NotMovableCheckId));
    Apply(page);
    EXPECT_EQ(StoredLong(VerschiebbarKey), 1);
    EXPECT_NE(CurrentClockState().notMovable, 0);
}

TEST_F(PositionPageTest, OnlyAPositiveAnchorShowsRightAnchoring) {
    struct AnchorCase {
        std::optional<LONG> stored;
        bool right;
    };
    // The boundary lies between 0 and 1: a negative value counts as left, just as 0 and a missing
    // key do. The missing key again comes first.
    for (const AnchorCase& c :
         {AnchorCase{std::nullopt, false}, AnchorCase{0, false}, AnchorCase{-20, false},
          AnchorCase{1, true}, AnchorCase{350, true}}) {
        if (c.stored) {
            StoreLong(AusrichtungKey, *c.stored);
        }
        OpenPositionPage();
        EXPECT_EQ(IsChecked(page, AnchorRightButtonId), c.right) << c.stored.value_or(-1);
        EXPECT_EQ(IsChecked(page, AnchorLeftButtonId), !c.right) << c.stored.value_or(-1);
        WinDestroyWindow(page);
    }
}

TEST_F(PositionPageTest, RightAnchoringStoresTheFramesRightEdgeAndLeavesPlatz) {
    // Differs from the place the frame gets below, so a page that wrote 100, 500 here would be
    // noticed.
    StorePair(PlatzKey, 100, 300);
    StartClock();
    PlaceFrame(100, 500);
    // The anchor expected below rests on this width: x 100 + width 250 = 350.
    ASSERT_EQ(FramePosition().cx, 250);
    OpenPositionPage();
    Click(WinWindowFromID(page, AnchorRightButtonId));
    EXPECT_FALSE(IsChecked(page, AnchorLeftButtonId));
    Apply(page);
    EXPECT_EQ(StoredLong(AusrichtungKey), 350);
    EXPECT_EQ(StoredPair(PlatzKey), (std::array<LONG, 2>{100, 300})) << "unchanged";
    // The clock keeps its right edge at 350 when its text gets longer.
    fixedTextBox = TextBoxMetrics{300, 13, 3};
    WinPostMsg(Text(), WM_USER, 0, 0);
    DispatchPending();
    // The sum is compared because x has to give way: a frame 300 wide must start at 50 to end at
    // 350.
    EXPECT_EQ(FramePosition().x + FramePosition().cx, 350);
}

TEST_F(PositionPageTest, LeftAnchoringStoresTheFramesCornerAndNoAnchor) {
    // A positive anchor makes the page open with the right button checked, so the click below is a
    // real change.
    StoreLong(AusrichtungKey, 900);
    StartClock();
    PlaceFrame(40, 700);
    OpenPositionPage();
    ASSERT_TRUE(IsChecked(page, AnchorRightButtonId));
    Click(WinWindowFromID(page, AnchorLeftButtonId));
    Apply(page);
    EXPECT_EQ(StoredLong(AusrichtungKey), 0);
    // Platz takes the frame's present corner. With the anchor at 0 the clock places itself by
    // Platz on reloading, so storing any other corner would make it jump.
    EXPECT_EQ(StoredPair(PlatzKey), (std::array<LONG, 2>{40, 700}));
    EXPECT_EQ(FramePosition().x, 40) << "the clock stays where it stood";
    EXPECT_EQ(FramePosition().y, 700);
}

TEST_F(PositionPageTest, WithoutAClockFrameThePlaceStaysAsStored) {
    StorePair(PlatzKey, 10, 20);
    StoreLong(AusrichtungKey, 600);
    // Frame() is 0 here, so the page has nothing to measure. Choosing left then changes neither
    // Platz nor the anchor.
    OpenPositionPage(); // no clock running
    Click(WinWindowFromID(page, AnchorLeftButtonId));
    Click(WinWindowFromID(page, NotMovableCheckId));
    Apply(page);
    EXPECT_EQ(StoredPair(PlatzKey), (std::array<LONG, 2>{10, 20}));
    EXPECT_EQ(StoredLong(AusrichtungKey), 600);
    EXPECT_EQ(StoredLong(VerschiebbarKey), 1) << "the rest is stored";
    EXPECT_EQ(StoredLong(PositionKey), 0);
}

TEST_F(PositionPageTest, MeasuresOnlyTheFrameItIsGiven) {
    StorePair(PlatzKey, 10, 20);
    StartClock();
    PlaceFrame(40, 700);
    // OpenPage would pass the clock's frame, so the page is loaded directly. The clock stands at
    // 40, 700; finding 10, 20 afterwards shows that the page does not look for a frame on its own.
    page = LoadDialog(PositionPageDialogId, DialogPosition, nullptr); // given no frame
    ASSERT_NE(page, 0u);
    // This page was not shown or activated by OpenPage, so the button is checked by message and
    // not by a click.
    WinSendDlgItemMsg(page, AnchorLeftButtonId, BM_SETCHECK, MPFROMSHORT(1), 0);
    Apply(page);
    EXPECT_EQ(StoredPair(PlatzKey), (std::array<LONG, 2>{10, 20})) << "the running clock unread";
}

} // namespace
