// Check boxes and radio buttons: groups by WS_GROUP, automatic and plain kinds, BN_CLICKED.
#include "ControlTestSupport.h"

#include <array>
#include <vector>

namespace {

class ButtonTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        dialog = LoadControlsDialog();
    }

    USHORT Check(ULONG id) {
        return SHORT1FROMMR(WinSendDlgItemMsg(dialog, id, BM_QUERYCHECK, 0, 0));
    }

    // The states come back in the order of ids, so an expected list is read by position: {0, 1, 0,
    // 0, 1} for radios A to E means that B and E are checked.
    std::vector<USHORT> Checks(const std::vector<ULONG>& ids) {
        std::vector<USHORT> states;
        for (ULONG id : ids) {
            states.push_back(Check(id));
        }
        return states;
    }

    HWND dialog = 0;
};

// A step is judged on the state the steps before it left behind, so the order of the table is part
// of the test.
struct RadioStep {
    ULONG clicked;
    std::vector<USHORT> expected; // A, B, C, D, E
};

TEST_F(ButtonTest, AnAutomaticRadioButtonUnchecksTheOthersOfItsGroupOnly) {
    const std::vector<ULONG> radios{radioAId, radioBId, radioCId, radioDId, radioEId};
    const std::array steps{
        RadioStep{radioBId, {0, 1, 0, 0, 0}},
        RadioStep{radioEId, {0, 1, 0, 0, 1}}, // another group box starts another group
        RadioStep{radioAId, {1, 0, 0, 0, 1}},
        RadioStep{radioAId, {1, 0, 0, 0, 1}}, // a checked one stays checked
        RadioStep{radioDId, {1, 0, 0, 1, 0}}, // the static between D and E is in their group
    };
    // Clicking E leaves B checked because E is in the second group. A then clears B but not E, and
    // D clears E but not A.
    for (const RadioStep& step : steps) {
        WinSendDlgItemMsg(dialog, step.clicked, BM_CLICK, 0, 0);
        EXPECT_EQ(Checks(radios), step.expected) << "after clicking " << step.clicked;
    }
    // BM_QUERYCHECKINDEX answers for the whole group of the button asked, counting from zero. A is
    // checked in B's group and D in E's, each the first radio button there, hence 0 twice.
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, radioBId, BM_QUERYCHECKINDEX, 0, 0)), 0u);
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, radioEId, BM_QUERYCHECKINDEX, 0, 0)), 0u);
    const std::vector<Notification> expected{{static_cast<USHORT>(radioBId), BN_CLICKED},
                                             {static_cast<USHORT>(radioEId), BN_CLICKED},
                                             {static_cast<USHORT>(radioAId), BN_CLICKED},
                                             {static_cast<USHORT>(radioAId), BN_CLICKED},
                                             {static_cast<USHORT>(radioDId), BN_CLICKED}};
    EXPECT_EQ(Notifications(), expected);
    // Comparing notifications covers only id and code, so the window handle in mp2 is checked
    // separately.
    EXPECT_EQ(Notifications().front().mp2, WinWindowFromID(dialog, radioBId));
}

TEST_F(ButtonTest, SetCheckChangesOnlyThatButtonAndTellsNobody) {
    // A check set by message skips the group rule that a click follows, so A and B end up checked
    // together. The answer is the state before the call: 0 here, 1 when B is cleared below.
    EXPECT_EQ(WinSendDlgItemMsg(dialog, radioAId, BM_SETCHECK, MPFROMSHORT(1), 0), 0u);
    EXPECT_EQ(WinSendDlgItemMsg(dialog, radioBId, BM_SETCHECK, MPFROMSHORT(1), 0), 0u);
    EXPECT_EQ(Checks({radioAId, radioBId, radioCId}), (std::vector<USHORT>{1, 1, 0}));
    EXPECT_EQ(WinSendDlgItemMsg(dialog, radioBId, BM_SETCHECK, MPFROMSHORT(0), 0), 1u)
        << "the previous state";
    EXPECT_EQ(WinSendDlgItemMsg(dialog, autoCheckId, BM_SETCHECK, MPFROMSHORT(1), 0), 0u);
    EXPECT_EQ(Check(autoCheckId), 1);
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, radioDId, BM_QUERYCHECKINDEX, 0, 0)),
              0xFFFFFFFFu)
        << "none checked in that group";
    EXPECT_TRUE(Notifications().empty());
}

struct KindCase {
    const char* name;
    ULONG id;
    std::vector<USHORT> afterClicks; // the state after each of two clicks
};

TEST_F(ButtonTest, AutomaticKindsChangeThemselvesAndPlainKindsWaitForTheOwner) {
    const std::array cases{
        KindCase{"automatic check box toggles", autoCheckId, {1, 0}},
        KindCase{"plain check box waits", plainCheckId, {0, 0}},
        KindCase{"plain radio button waits", plainRadioId, {0, 0}},
    };
    // Two clicks show the difference: the automatic check box goes to 1 and back to 0, the plain
    // kinds stay at 0. BN_CLICKED comes for every click in all three cases, so an owner of a plain
    // button can set the check itself.
    for (const KindCase& c : cases) {
        Notifications().clear();
        std::vector<USHORT> states;
        for (int i = 0; i < 2; ++i) {
            WinSendDlgItemMsg(dialog, c.id, BM_CLICK, 0, 0);
            states.push_back(Check(c.id));
        }
        EXPECT_EQ(states, c.afterClicks) << c.name;
        EXPECT_EQ(CodesFrom(static_cast<USHORT>(c.id)),
                  (std::vector<USHORT>{BN_CLICKED, BN_CLICKED}))
            << c.name;
    }
}

TEST_F(ButtonTest, AMouseClickChecksAnAutomaticRadioButton) {
    const HWND radio = WinWindowFromID(dialog, radioCId);
    SWP swp;
    WinQueryWindowPos(radio, &swp);
    ClickAt(radio, 6, swp.cy / 2);
    EXPECT_EQ(Check(radioCId), 1);
    EXPECT_EQ(CodesFrom(static_cast<USHORT>(radioCId)), (std::vector<USHORT>{BN_CLICKED}));
}

TEST_F(ButtonTest, AHelpButtonPostsHelpAndKeepsTheFocusWhereItWas) {
    struct HelpLog {
        int helps = 0;
        USHORT id = 0;
    };
    // Only a lambda without captures converts to a window procedure pointer, and it can still use
    // a static. The static outlives the test, so it is reset before use.
    static HelpLog log;
    log = HelpLog{};
    const PFNWP previous =
        WinSubclassWindow(dialog, [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
            if (msg == WM_HELP) {
                ++log.helps;
                log.id = SHORT1FROMMP(mp1);
                return TRUE;
            }
            return RecordingDialogProc(hwnd, msg, mp1, mp2);
        });
    ASSERT_NE(previous, nullptr);
    const HWND field = WinWindowFromID(dialog, entryFieldId);
    // The focus starts in the entry field, so the last check fails if the click takes it to the
    // button, which has BS_NOPOINTERFOCUS.
    WinSetFocus(HWND_DESKTOP, field);
    const HWND help = WinWindowFromID(dialog, helpButtonId);
    SWP swp;
    WinQueryWindowPos(help, &swp);
    ClickAt(help, swp.cx / 2, swp.cy / 2);
    EXPECT_EQ(log.helps, 1);
    EXPECT_EQ(log.id, helpButtonId);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), field);
}

TEST_F(ButtonTest, DisabledControlsTakeNoClicks) {
    EXPECT_TRUE(WinEnableWindow(WinWindowFromID(dialog, autoCheckId), FALSE));
    EXPECT_FALSE(WinIsWindowEnabled(WinWindowFromID(dialog, autoCheckId)));
    const HWND box = WinWindowFromID(dialog, autoCheckId);
    SWP swp;
    WinQueryWindowPos(box, &swp);
    ClickAt(box, 6, swp.cy / 2);
    EXPECT_EQ(Check(autoCheckId), 0);
    EXPECT_TRUE(Notifications().empty());
    // The same point is clicked again once the box is enabled. The check that now appears shows
    // that the first click was aimed at the box and had no effect only because it was disabled.
    WinEnableWindow(box, TRUE);
    ClickAt(box, 6, swp.cy / 2);
    EXPECT_EQ(Check(autoCheckId), 1);
}

} // namespace

namespace {

TEST_F(ButtonTest, ArrowKeysMoveTheCheckWithinTheGroup) {
    const HWND first = WinWindowFromID(dialog, radioAId);
    WinSendMsg(first, BM_CLICK, 0, 0);
    WinSetFocus(HWND_DESKTOP, first);
    InjectKey(first, VK_DOWN, 0, 0, false);
    DispatchPending();
    EXPECT_EQ(Checks({radioAId, radioBId, radioCId}), (std::vector<USHORT>{0, 1, 0}));
    // B is checked by now, so one Down goes to C and the next wraps to A. D follows C in the
    // dialog, but behind an item with WS_GROUP, so the arrows don't reach it.
    InjectKey(first, VK_DOWN, 0, 0, false);
    InjectKey(first, VK_DOWN, 0, 0, false); // past the last: back to the first
    DispatchPending();
    EXPECT_EQ(Checks({radioAId, radioBId, radioCId}), (std::vector<USHORT>{1, 0, 0}));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), first);
    EXPECT_EQ(Check(radioDId) + Check(radioEId), 0) << "the other group is untouched";
}

} // namespace
