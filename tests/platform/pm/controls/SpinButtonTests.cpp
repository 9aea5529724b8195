// Spin buttons: limits and clamping, arrays, queries, master and servant, notifications.
#include "ControlTestSupport.h"

#include <array>
#include <string>

namespace {

// Drives the spin buttons of a dialog through window messages and injected input, then reads the
// outcome in two ways: as a number through Value and as displayed text through Shown. SetUp loads
// the dialog before each test, since limits, value and typed text live in the control and carry
// over from one step to the next. Order matters in the tests: a value is judged against the limits
// in force when it is set, so limits usually go first. Notifications recorded by the base class
// show what the owner was told.
class SpinButtonTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        dialog = LoadControlsDialog();
        spin = WinWindowFromID(dialog, spinId);
    }

    // The size 0 in mp2 asks for the number rather than the text. The default mode is not a pure
    // read: it takes valid typed text as the new value. Pass SPBQ_DONOTUPDATE to leave the control
    // as it is.
    LONG Value(HWND hwnd, USHORT how = SPBQ_UPDATEIFVALID, BOOL* valid = nullptr) {
        // A number that no test expects, so a query that leaves the variable untouched is noticed.
        LONG value = -999;
        const MRESULT result =
            WinSendMsg(hwnd, SPBM_QUERYVALUE, MPFROMP(&value), MPFROM2SHORT(0, how));
        // The message result tells whether the content was valid. The number is filled in either
        // way: for 31 with limits 1 to 30 the tests expect 31 together with FALSE.
        if (valid != nullptr) {
            *valid = result != 0 ? TRUE : FALSE;
        }
        return value;
    }

    // A buffer size above 0 makes the same message return text. SPBQ_DONOTUPDATE keeps this look
    // at the field from changing the value or replacing half-typed text.
    std::string Shown(HWND hwnd) {
        std::array<char, 64> text{};
        WinSendMsg(hwnd, SPBM_QUERYVALUE, MPFROMP(text.data()),
                   MPFROM2SHORT(text.size(), SPBQ_DONOTUPDATE));
        return text.data();
    }

    void SetLimits(HWND hwnd, LONG lower, LONG upper) {
        // The message wants the upper limit first, the reverse of this helper's parameters.
        WinSendMsg(hwnd, SPBM_SETLIMITS, MPFROMLONG(upper), MPFROMLONG(lower));
    }

    HWND dialog = 0;
    HWND spin = 0;
};

// The first limits and value set the stage, the new limits are the step under test. The value may
// lie outside the first limits, as 50 does for 0 to 10.
struct ClampCase {
    const char* name;
    LONG lower, upper, value;
    LONG newLower, newUpper;
    LONG expected;
};

// Numbers above the new range drop to its upper end and numbers below rise to its lower end: 31 in
// 1 to 30 becomes 30, 0 in 1 to 12 becomes 1. Swapped limits are put in order, so 200 and 0 mean 0
// to 200 and the 50 stays.
TEST_F(SpinButtonTest, NewLimitsPullTheValueIntoThem) {
    const std::array cases{
        ClampCase{"31 in April", 1, 31, 31, 1, 30, 30},
        ClampCase{"31 in February", 1, 31, 31, 1, 29, 29},
        ClampCase{"inside stays", 1, 31, 15, 1, 28, 15},
        ClampCase{"below the new lower limit", 0, 59, 0, 1, 12, 1},
        ClampCase{"swapped limits", 0, 10, 50, 200, 0, 50},
        ClampCase{"negative range", -10, 10, 5, -20, -15, -15},
    };
    for (const ClampCase& c : cases) {
        // All rows share one control. This call may move the value left by the previous row, which
        // does no harm because the next line sets it anew.
        SetLimits(spin, c.lower, c.upper);
        WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(c.value), 0);
        SetLimits(spin, c.newLower, c.newUpper);
        EXPECT_EQ(Value(spin), c.expected) << c.name;
        // Number and text are checked apart, because the value could move while the field still
        // shows the old one.
        EXPECT_EQ(Shown(spin), std::to_string(c.expected)) << c.name;
    }
    // The list is not cleared between rows, so this covers every change made above.
    EXPECT_TRUE(Notifications().empty()) << "the program's changes are not notified";
}

TEST_F(SpinButtonTest, AValueSetOutsideTheLimitsIsKeptUntilTheArrowsMoveIt) {
    SetLimits(spin, 1, 30);
    // FALSE reports that 31 is outside 1 to 30, yet the value is stored.
    EXPECT_FALSE(WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(31), 0));
    BOOL valid = TRUE;
    EXPECT_EQ(Value(spin, SPBQ_UPDATEIFVALID, &valid), 31);
    EXPECT_FALSE(valid);
    SetLimits(spin, 1, 31); // the month changed to December
    // Wider limits make the same 31 valid without setting it again, so a caller may set a value
    // before the limits that fit it.
    EXPECT_EQ(Value(spin, SPBQ_UPDATEIFVALID, &valid), 31);
    EXPECT_TRUE(valid);
    EXPECT_TRUE(WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(12), 0));

    WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(0), 0);
    // The limits 1 to 31 still apply and 0 is below them. One step up must enter the range at 1,
    // not wrap to 31.
    WinSendMsg(spin, SPBM_SPINUP, MPFROMSHORT(1), 0);
    EXPECT_EQ(Value(spin), 1) << "up from below the lower limit";
}

// The message gives the direction and steps goes into mp1, so one message can move the value
// several places.
struct SpinCase {
    const char* name;
    LONG lower, upper, start;
    ULONG message;
    USHORT steps;
    LONG expected;
};

// Passing a limit costs one step like any other: 11 up by three in 1 to 12 goes 12, 1, 2.
TEST_F(SpinButtonTest, SpinningWrapsAtTheLimits) {
    const std::array cases{
        SpinCase{"59 up", 0, 59, 59, SPBM_SPINUP, 1, 0},
        SpinCase{"0 down", 0, 59, 0, SPBM_SPINDOWN, 1, 59},
        SpinCase{"three up", 1, 12, 11, SPBM_SPINUP, 3, 2},
        SpinCase{"middle down", 1, 9999, 2024, SPBM_SPINDOWN, 1, 2023},
    };
    for (const SpinCase& c : cases) {
        SetLimits(spin, c.lower, c.upper);
        WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(c.start), 0);
        WinSendMsg(spin, c.message, MPFROMSHORT(c.steps), 0);
        EXPECT_EQ(Value(spin), c.expected) << c.name;
    }
}

// One spin message stands for a whole press and release, so each brings the arrow, the change and
// the end of the spin. The value goes from 5 to 6 and back.
TEST_F(SpinButtonTest, SpinMessagesNotifyLikeTheArrows) {
    SetLimits(spin, 0, 23);
    WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(5), 0);
    WinSendMsg(spin, SPBM_SPINUP, MPFROMSHORT(1), 0);
    WinSendMsg(spin, SPBM_SPINDOWN, MPFROMSHORT(1), 0);
    const std::vector<Notification> expected{
        {static_cast<USHORT>(spinId), SPBN_UPARROW}, {static_cast<USHORT>(spinId), SPBN_CHANGE},
        {static_cast<USHORT>(spinId), SPBN_ENDSPIN}, {static_cast<USHORT>(spinId), SPBN_DOWNARROW},
        {static_cast<USHORT>(spinId), SPBN_CHANGE},  {static_cast<USHORT>(spinId), SPBN_ENDSPIN},
    };
    EXPECT_EQ(Notifications(), expected);
    for (const Notification& n : Notifications()) {
        // The expected list names only id and code, so the window handle in mp2 is checked here.
        EXPECT_EQ(n.mp2, spin);
    }
}

TEST_F(SpinButtonTest, AClickOnTheArrowsSpinsAndEndsTheSpin) {
    SetLimits(spin, 1, 12);
    WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(3), 0);
    SWP swp;
    WinQueryWindowPos(spin, &swp);
    // Window coordinates start at the lower left corner, so cy - 4 is near the top and 3 near the
    // bottom. The arrows sit at the right edge, hence cx - 4.
    ClickAt(spin, swp.cx - 4, swp.cy - 4); // upper arrow
    EXPECT_EQ(Value(spin), 4);
    ClickAt(spin, swp.cx - 4, 3); // lower arrow
    ClickAt(spin, swp.cx - 4, 3);
    // One click up and two down: 3, 4, 3, 2.
    EXPECT_EQ(Value(spin), 2);
    const std::vector<USHORT> expected{SPBN_UPARROW,   SPBN_CHANGE, SPBN_ENDSPIN,
                                       SPBN_DOWNARROW, SPBN_CHANGE, SPBN_ENDSPIN,
                                       SPBN_DOWNARROW, SPBN_CHANGE, SPBN_ENDSPIN};
    std::vector<USHORT> codes = CodesFrom(static_cast<USHORT>(spinId));
    // The focus notice is taken out so that the list compares spins alone. The focus itself is
    // checked at the end.
    std::erase_if(codes, [](USHORT code) { return code == SPBN_SETFOCUS; });
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), spin) << "the arrows give the field the focus";
}

TEST_F(SpinButtonTest, TypedTextBecomesTheValueWhenValid) {
    SetLimits(spin, 1, 12);
    WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(3), 0);
    WinSetFocus(HWND_DESKTOP, spin);
    // End puts the caret behind the 3, so Backspace empties the field and the digits that follow
    // make 11.
    InjectKey(spin, VK_END, 0, 0, false);
    InjectKey(spin, VK_BACKSPACE, 0, 0, false);
    TypeText(spin, "1x1"); // the letter is refused: numbers only
    EXPECT_EQ(CodesFrom(static_cast<USHORT>(spinId)),
              (std::vector<USHORT>{SPBN_SETFOCUS, SPBN_CHANGE, SPBN_CHANGE, SPBN_CHANGE}))
        << "one change per edit: the deletion and the two digits";
    // Even a query that must not update answers from the typed text, not with the 3 set earlier.
    EXPECT_EQ(Value(spin, SPBQ_DONOTUPDATE), 11);
    // This query updates, so 11 becomes the last valid value, to which the out-of-range 115 falls
    // back below.
    EXPECT_EQ(Value(spin), 11);

    TypeText(spin, "5"); // 115 is above the limit
    BOOL valid = TRUE;
    EXPECT_EQ(Value(spin, SPBQ_UPDATEIFVALID, &valid), 11);
    EXPECT_FALSE(valid);
    EXPECT_EQ(Shown(spin), "115") << "invalid text stays with SPBQ_UPDATEIFVALID";
    EXPECT_EQ(Value(spin, SPBQ_ALWAYSUPDATE), 11);
    EXPECT_EQ(Shown(spin), "11") << "and is put back with SPBQ_ALWAYSUPDATE";
}

TEST_F(SpinButtonTest, NewLimitsLeaveHalfTypedTextAlone) {
    // A page that sets the limits on every SPBN_CHANGE must still let the user type: deleting
    // "12" down to nothing and typing "4" gives 4.
    SetLimits(spin, 1, 12);
    WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(12), 0);
    WinSetFocus(HWND_DESKTOP, spin);
    InjectKey(spin, VK_END, 0, 0, false);
    InjectKey(spin, VK_BACKSPACE, 0, 0, false);
    InjectKey(spin, VK_BACKSPACE, 0, 0, false);
    // The field is empty but the value is still 12, which fits the limits. As the value does not
    // move, the text must not be written again.
    SetLimits(spin, 1, 12);
    EXPECT_EQ(Shown(spin), "");
    TypeText(spin, "4");
    SetLimits(spin, 1, 12);
    EXPECT_EQ(Shown(spin), "4");
    // Besides checking, this takes the typed 4 as the value. The next limits, 5 to 12, then lift
    // it to 5 and rewrite the field.
    EXPECT_EQ(Value(spin), 4);
    // Limits that move the value still show it.
    SetLimits(spin, 5, 12);
    EXPECT_EQ(Shown(spin), "5");
}

TEST_F(SpinButtonTest, LosingTheFocusTakesValidTextAndPutsInvalidTextBack) {
    SetLimits(spin, 0, 59);
    WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(10), 0);
    const HWND other = WinWindowFromID(dialog, autoCheckId);
    // The digit lands behind the 10 and makes 107, above the limit 59, so leaving the field must
    // restore 10.
    TypeText(spin, "7"); // "107"
    WinSetFocus(HWND_DESKTOP, other);
    EXPECT_EQ(Shown(spin), "10");
    WinSetFocus(HWND_DESKTOP, spin);
    InjectKey(spin, VK_END, 0, 0, false);
    // Takes the 0 off the restored 10. With the 5 typed next the field holds 15, which is valid
    // and is kept on leaving.
    InjectKey(spin, VK_BACKSPACE, 0, 0, false);
    TypeText(spin, "5");
    WinSetFocus(HWND_DESKTOP, other);
    EXPECT_EQ(Value(spin, SPBQ_DONOTUPDATE), 15);
    const std::vector<USHORT> codes = CodesFrom(static_cast<USHORT>(spinId));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), SPBN_SETFOCUS), 2);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), SPBN_KILLFOCUS), 2);
    // The loss of focus must be reported last, so a change caused by taking the text has to come
    // before it.
    EXPECT_EQ(codes.back(), SPBN_KILLFOCUS);
}

TEST_F(SpinButtonTest, ArraysHoldTextsAndIndexes) {
    // Static storage keeps the pointers and strings valid after the message returns, whatever the
    // control holds on to.
    static constexpr std::array<const char*, 12> months{
        "Januar", "Februar", "März",      "April",   "Mai",      "Juni",
        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    const HWND array = WinWindowFromID(dialog, arraySpinId);
    WinSendMsg(array, SPBM_SETARRAY, MPFROMP(months.data()), MPFROMLONG(months.size()));
    // An array's value is an index counted from 0, so 2 is the third month.
    WinSendMsg(array, SPBM_SETCURRENTVALUE, MPFROMLONG(2), 0);
    EXPECT_EQ(Value(array), 2);
    EXPECT_EQ(Shown(array), "März");
    // Room for three bytes and the ending zero. In UTF-8 the first two letters of this month take
    // exactly three bytes, as the second needs two.
    std::array<char, 4> small{};
    WinSendMsg(array, SPBM_QUERYVALUE, MPFROMP(small.data()),
               MPFROM2SHORT(small.size(), SPBQ_UPDATEIFVALID));
    EXPECT_STREQ(small.data(), "Mä") << "cut at a character's end";
    // From index 2 the steps go 1, 0 and then around to 11, the last entry.
    WinSendMsg(array, SPBM_SPINDOWN, MPFROMSHORT(3), 0);
    EXPECT_EQ(Shown(array), "Dezember");

    WinSendMsg(array, SPBM_SETCURRENTVALUE, MPFROMLONG(-1), 0);
    EXPECT_EQ(Shown(array), "") << "no entry for an index outside the array";
    EXPECT_EQ(Value(array), -1);

    static constexpr std::array<const char*, 7> days{
        "Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    // 11 is valid for twelve months but not for seven days, whose last index is 6.
    WinSendMsg(array, SPBM_SETCURRENTVALUE, MPFROMLONG(11), 0);
    WinSendMsg(array, SPBM_SETARRAY, MPFROMP(days.data()), MPFROMLONG(days.size()));
    EXPECT_EQ(Value(array), 6) << "the index is pulled into the new array";
    // 6 lies within 1 to 31, so the number stays and only its meaning changes from an index to a
    // plain value.
    SetLimits(array, 1, 31);
    EXPECT_EQ(Value(array), 6);
    EXPECT_EQ(Shown(array), "6") << "limits switch to numbers";
    // Start values that differ from the expected 1 and 31, so an unanswered query fails. The upper
    // limit is again the first parameter.
    LONG upper = 0;
    LONG lower = 0;
    WinSendMsg(array, SPBM_QUERYLIMITS, MPFROMP(&upper), MPFROMP(&lower));
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 31);
}

TEST_F(SpinButtonTest, PaddedNumbersShowLeadingZeros) {
    const HWND padded = WinWindowFromID(dialog, servantSpinId);
    SetLimits(padded, 0, 59);
    WinSendMsg(padded, SPBM_SETCURRENTVALUE, MPFROMLONG(5), 0);
    // The zero belongs to the display only; the query below reads the same field as 5.
    EXPECT_EQ(Shown(padded), "05");
    EXPECT_EQ(Value(padded), 5);
}

TEST_F(SpinButtonTest, TheMastersArrowsSpinTheServantThatHasTheFocus) {
    const HWND hours = WinWindowFromID(dialog, servantSpinId);
    SetLimits(hours, 0, 23);
    SetLimits(spin, 0, 59);
    WinSendMsg(hours, SPBM_SETCURRENTVALUE, MPFROMLONG(1), 0);
    WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(30), 0);
    // The servant is told its master, not the other way round.
    EXPECT_TRUE(WinSendMsg(hours, SPBM_SETMASTER, MPFROMHWND(spin), 0));
    // A refused call leaves the earlier master in place: the click further down still spins the
    // servant.
    EXPECT_FALSE(WinSendMsg(hours, SPBM_SETMASTER, MPFROMHWND(dialog), 0))
        << "a master must be a spin button";

    SWP swp;
    WinQueryWindowPos(spin, &swp);
    ClickAt(spin, swp.cx - 4, swp.cy - 4);
    EXPECT_EQ(Value(spin), 31) << "the master spins itself while it has the focus";
    WinSetFocus(HWND_DESKTOP, hours);
    // Cleared after the focus has moved, so the lists below hold only what the next click causes.
    Notifications().clear();
    ClickAt(spin, swp.cx - 4, swp.cy - 4);
    // The click goes to the master's arrows, but the servant moves from 1 to 2 and the master
    // keeps 31.
    EXPECT_EQ(Value(hours), 2);
    EXPECT_EQ(Value(spin), 31);
    EXPECT_EQ(CodesFrom(static_cast<USHORT>(servantSpinId)),
              (std::vector<USHORT>{SPBN_UPARROW, SPBN_CHANGE, SPBN_ENDSPIN}));
    // The master sends nothing, not even a focus notice: clicking its arrows must leave the focus
    // with the servant.
    EXPECT_TRUE(CodesFrom(static_cast<USHORT>(spinId)).empty());

    // A null master releases the servant.
    WinSendMsg(hours, SPBM_SETMASTER, 0, 0);
    // The focus goes back to the former servant, as in the case before, so only the release can
    // explain the different result.
    WinSetFocus(HWND_DESKTOP, hours);
    ClickAt(spin, swp.cx - 4, swp.cy - 4);
    EXPECT_EQ(Value(spin), 32) << "a released servant is not spun by its old master";
}

} // namespace
