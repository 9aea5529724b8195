// The daylight-saving switch as the running clock makes it, tick by tick, on switch days.
#include "settings/ProfileKeys.h"
#include "shell/ClockState.h"
#include "shell/DaylightSwitch.h"
#include "tests/shell/ClockTestSupport.h"

#include <utility>
#include <vector>

namespace {

// Runs the clock second by second over the switch instants of several TZ rules and checks what it
// does to the machine's time, the state, the beeps and the text. Tests set the rule and the stored
// state first, then start the clock or have it reload, then tick, because the switch is decided on
// a tick. They share the machine object, which records clock settings and beeps and takes an
// accepted setting over as its own time. A refused setting is recorded as well, so the number of
// settings counts tries, not moves.
class DaylightSwitchTest : public ClockTest {
protected:
    // A clock with the rule in TZ and the stored state, whose first tick reads firstTick.
    void StartWith(std::string_view rule, LONG state, LocalSeconds firstTick) {
        SetTz(std::string(rule));
        StoreLong(SommerzeitKey, state);
        StoreString(SettingsApplication, InitStrKey, "%H:%M:%S %T");
        // A tick moves the machine's time on by one second before the clock reads it, so for a
        // first tick at 01:59:59 the time starts at 01:59:58.
        machine.now = firstTick - std::chrono::seconds(1);
        StartClock();
        // Starting must leave the state as stored, even one that does not fit the date, since some
        // tests want the first tick to mend it. A failed ASSERT leaves only this helper; the
        // calling test goes on.
        ASSERT_EQ(CurrentClockState().dstState, state);
        machine.clockSettings.clear();
    }

    DATETIME Now() const { return DateTimeAt(machine.now); }

    // Starts the clock, or reloads its settings when it runs already (one clock per test).
    void StartOrReload() {
        // Table-driven tests keep one clock for all their rows. A later row hands over its TZ and
        // state by WM_USER, which makes the running clock read them again, and DispatchPending
        // gets that done before the row's first tick.
        if (Frame() == 0) {
            StartClock();
        } else {
            WinPostMsg(Text(), WM_USER, 0, 0);
            DispatchPending();
        }
    }
};

// The move is due at the first reading past 02:00:00. It adds the shift to the time just read,
// 02:00:01 + 3600 s = 03:00:01, and the new state is the shift itself, 3600.
TEST_F(DaylightSwitchTest, ForwardOnTheLastSundayOfMarch) {
    StartWith(CentralEuropeRule, 0, LocalTime(2024, 3, 31, 1, 59, 59));
    Tick(); // 01:59:59
    Tick(); // 02:00:00: the start instant itself is still standard time
    EXPECT_TRUE(machine.clockSettings.empty());
    EXPECT_TRUE(machine.beeps.empty());
    Tick(); // 02:00:01
    ASSERT_EQ(machine.clockSettings.size(), 1u);
    EXPECT_EQ(DescribeDateTime(machine.clockSettings[0]),
              DescribeDateTime(DateTimeAt(LocalTime(2024, 3, 31, 3, 0, 1))));
    // The first number tells the direction: 1440 for a move forward, 440 for one back.
    EXPECT_EQ(machine.beeps, (std::vector<Beep>{{1440, 200}}));
    EXPECT_EQ(CurrentClockState().dstState, 3600);
    EXPECT_EQ(StoredLong(SommerzeitKey), 3600);
    EXPECT_EQ(DescribeDateTime(CurrentClockState().currentDateTime),
              DescribeDateTime(DateTimeAt(LocalTime(2024, 3, 31, 3, 0, 1))));
    TickFor(3600);
    EXPECT_EQ(machine.clockSettings.size(), 1u) << "daylight time stays";
    EXPECT_EQ(machine.beeps.size(), 1u);
    EXPECT_EQ(ClockText(), "04:00:01 CES");
}

TEST_F(DaylightSwitchTest, BackOnTheLastSundayOfOctoberAndNothingInTheRepeatedHour) {
    StartWith(CentralEuropeRule, 3600, LocalTime(2024, 10, 27, 2, 59, 59));
    Tick(); // 02:59:59
    Tick(); // 03:00:00: the end instant itself is still daylight time
    EXPECT_TRUE(machine.clockSettings.empty());
    Tick(); // 03:00:01
    ASSERT_EQ(machine.clockSettings.size(), 1u);
    EXPECT_EQ(DescribeDateTime(machine.clockSettings[0]),
              DescribeDateTime(DateTimeAt(LocalTime(2024, 10, 27, 2, 0, 1))));
    EXPECT_EQ(machine.beeps, (std::vector<Beep>{{440, 200}}));
    EXPECT_EQ(CurrentClockState().dstState, 0);
    EXPECT_EQ(StoredLong(SommerzeitKey), 0);
    // 02:00:02 to 03:00:00 come a second time, and after them standard time goes on.
    TickFor(3600 + 60);
    // The 3660 ticks after 02:00:01 end at 03:01:01, so 03:00:01 is read a second time. With the
    // state now 0 there is nothing left to take back.
    EXPECT_EQ(machine.clockSettings.size(), 1u);
    EXPECT_EQ(machine.beeps.size(), 1u);
    EXPECT_EQ(ClockText(), "03:01:01 CET");
}

// State 0 within the daylight period otherwise calls for a move forward, but from 02:30:00 it
// would land on 03:30:00, past the end at 03:00:00. Without this exception the hour repeated after
// a move back would be answered by a jump forward again.
TEST_F(DaylightSwitchTest, NoForwardMoveInTheLastHourBeforeTheEnd) {
    StartWith(CentralEuropeRule, 0, LocalTime(2024, 10, 27, 2, 30, 0));
    TickFor(1800); // up to 02:59:59, one shift-length before the end
    EXPECT_TRUE(machine.clockSettings.empty());
    EXPECT_EQ(CurrentClockState().dstState, 0);
}

// The move depends on the period and the state, not on meeting the start instant. State 0 on 1
// July gets the whole shift at once, 12:00:00 to 13:00:00.
TEST_F(DaylightSwitchTest, StaleStateIsMendedAtTheFirstTick) {
    StartWith(CentralEuropeRule, 0, LocalTime(2024, 7, 1, 12, 0, 0));
    Tick();
    ASSERT_EQ(machine.clockSettings.size(), 1u);
    EXPECT_EQ(DescribeDateTime(machine.clockSettings[0]),
              DescribeDateTime(DateTimeAt(LocalTime(2024, 7, 1, 13, 0, 0))));
    EXPECT_EQ(StoredLong(SommerzeitKey), 3600);
}

// One run that must pass without a move. The first tick reads one second after from, so 180 ticks
// from 01:59:00 read 01:59:01 to 02:02:00, with 02:00:01 among them.
struct QuietCase {
    const char* name;
    std::optional<std::string> tz;
    // A negative state switches the automatic switching off, and its exact value must survive: -7
    // stays -7.
    LONG state;
    LocalSeconds from;
    int ticks;
};

// In the southern row the start, the first Sunday of October, comes later in the year than the
// end, the first Sunday of March. No moment of a single year lies after the one and before the
// other, so state 0 stays although 02:00:01 on 6 October 2024 passes.
const QuietCase quietCases[] = {
    {"switching off, spring", std::string(CentralEuropeRule), -1, LocalTime(2024, 3, 31, 1, 59, 0),
     180},
    {"switching off, autumn", std::string(CentralEuropeRule), -7, LocalTime(2024, 10, 27, 2, 59, 0),
     180},
    {"no TZ", std::nullopt, 0, LocalTime(2024, 3, 31, 1, 59, 0), 180},
    {"TZ without rules", std::string("CET-1CES"), 3600, LocalTime(2024, 10, 27, 2, 59, 0), 180},
    {"southern rule, state 0", std::string("AST-10ADT,10,1,0,7200,3,1,0,10800,3600"), 0,
     LocalTime(2024, 10, 6, 1, 59, 0), 180},
};

TEST_F(DaylightSwitchTest, NoMoveWithoutAutomaticSwitchingOrRules) {
    for (const QuietCase& c : quietCases) {
        SCOPED_TRACE(c.name);
        SetTz(c.tz);
        StoreLong(SommerzeitKey, c.state);
        machine.now = c.from;
        StartOrReload();
        TickFor(c.ticks);
        // The records are not cleared between rows, so a move made in one row also fails the rows
        // after it.
        EXPECT_TRUE(machine.clockSettings.empty());
        EXPECT_TRUE(machine.beeps.empty());
        EXPECT_EQ(CurrentClockState().dstState, c.state);
    }
}

// The last number of this rule, the shift, is 0 while the stored state is 3600. The move back
// takes nothing off: the clock is set to the same 12:00:00 it has read, and ten more ticks must
// not repeat that.
TEST_F(DaylightSwitchTest, ZeroShiftStillMovesBackOnceWithABeep) {
    StartWith("CET-1CES,3,-1,0,7200,10,-1,0,10800,0", 3600, LocalTime(2024, 7, 1, 12, 0, 0));
    Tick();
    ASSERT_EQ(machine.clockSettings.size(), 1u);
    EXPECT_EQ(DescribeDateTime(machine.clockSettings[0]),
              DescribeDateTime(DateTimeAt(LocalTime(2024, 7, 1, 12, 0, 0))));
    EXPECT_EQ(machine.beeps, (std::vector<Beep>{{440, 200}}));
    TickFor(10);
    EXPECT_EQ(machine.clockSettings.size(), 1u);
}

// Moves whose fields leave their range carry into the next field and into the date.
struct CarryCase {
    const char* name;
    // Month, week, weekday and second of the day, first for the start and then for the end,
    // followed by the shift in seconds. Week -1 is the last of the month; week 0 turns the next
    // number into a day of the month, so 4,0,1,1800 is 1 April at 00:30:00.
    const char* rule;
    LONG state;
    LocalSeconds tick;
    LocalSeconds setTo;
    ULONG beep;
};

// The shift of 5430 s is 1:30:30 and touches all three time fields. Forward, 02:45:46 becomes
// 04:16:16 with a carry out of the seconds and the minutes; back, 03:00:01 becomes 01:29:31 with a
// borrow from both. The two February rows differ only in the year, 2024 being a leap year and 2023
// not.
const CarryCase carryCases[] = {
    {"late start into the next day", "CET-1CES,3,-1,0,84600,10,-1,0,10800,3600", 0,
     LocalTime(2024, 3, 31, 23, 30, 1), LocalTime(2024, 4, 1, 0, 30, 1), 1440},
    {"minutes and seconds carry", "CET-1CES,3,-1,0,9945,10,-1,0,10800,5430", 0,
     LocalTime(2024, 3, 31, 2, 45, 46), LocalTime(2024, 3, 31, 4, 16, 16), 1440},
    {"early end back into the day before", "CET-1CES,3,-1,0,7200,10,-1,0,1800,3600", 3600,
     LocalTime(2024, 10, 27, 0, 30, 1), LocalTime(2024, 10, 26, 23, 30, 1), 440},
    {"early end back into the month before", "XST0XDT,1,0,1,0,4,0,1,1800,3600", 3600,
     LocalTime(2024, 4, 1, 0, 30, 1), LocalTime(2024, 3, 31, 23, 30, 1), 440},
    {"back to a leap day", "XST0XDT,1,0,1,0,3,0,1,1800,3600", 3600, LocalTime(2024, 3, 1, 0, 30, 1),
     LocalTime(2024, 2, 29, 23, 30, 1), 440},
    {"back to 28 February", "XST0XDT,1,0,1,0,3,0,1,1800,3600", 3600,
     LocalTime(2023, 3, 1, 0, 30, 1), LocalTime(2023, 2, 28, 23, 30, 1), 440},
    {"minutes and seconds borrow", "CET-1CES,3,-1,0,7200,10,-1,0,10800,5430", 5430,
     LocalTime(2024, 10, 27, 3, 0, 1), LocalTime(2024, 10, 27, 1, 29, 31), 440},
};

TEST_F(DaylightSwitchTest, MovesCarryIntoTheDate) {
    for (const CarryCase& c : carryCases) {
        SCOPED_TRACE(c.name);
        SetTz(std::string(c.rule));
        StoreLong(SommerzeitKey, c.state);
        // The thirty ticks read from 29 seconds before c.tick up to c.tick itself. The move has to
        // come on the last one, so the clock's current time can be compared while it is still
        // exactly the time set.
        machine.now = c.tick - std::chrono::seconds(30);
        StartOrReload();
        machine.clockSettings.clear();
        machine.beeps.clear();
        TickFor(30);
        ASSERT_EQ(machine.clockSettings.size(), 1u);
        EXPECT_EQ(DescribeDateTime(machine.clockSettings[0]),
                  DescribeDateTime(DateTimeAt(c.setTo)));
        EXPECT_EQ(DescribeDateTime(CurrentClockState().currentDateTime),
                  DescribeDateTime(DateTimeAt(c.setTo)));
        EXPECT_EQ(machine.beeps, (std::vector<Beep>{{c.beep, 200}}));
    }
}

// Whole nights around a switch that lies near midnight: every clock setting and beep made.
struct NightCase {
    const char* name;
    const char* rule;
    LONG state;
    LocalSeconds from;
    int ticks;
    std::vector<std::pair<LocalSeconds, LocalSeconds>> moves; // tick read, clock set to
    LONG finalState;
};

// In the first row the tick at 00:00:01 is number 7201 of 14400 and sets the clock to 23:00:01;
// the other 7199 run on to 01:00:00, over midnight a second time. A move forward from 23:00:01
// would land on 00:00:01, one second past the end, and so is not made.
const NightCase nightCases[] = {
    // Daylight time ends at 0:00: the move back reaches the day before, inside the window
    // again, and must not be answered by a move forward.
    {"end at 0:00",
     "EET-2EES,3,-1,0,0,10,-1,0,0,3600",
     3600,
     LocalTime(2024, 10, 26, 22, 0, 0),
     4 * 3600,
     {{LocalTime(2024, 10, 27, 0, 0, 1), LocalTime(2024, 10, 26, 23, 0, 1)}},
     0},
    {"end at 0:30",
     "EET-2EES,3,-1,0,0,10,-1,0,1800,3600",
     3600,
     LocalTime(2024, 10, 26, 22, 0, 0),
     4 * 3600,
     {{LocalTime(2024, 10, 27, 0, 30, 1), LocalTime(2024, 10, 26, 23, 30, 1)}},
     0},
    {"end at 0:30 into the month before",
     "XST0XDT,1,0,1,0,4,0,1,1800,3600",
     3600,
     LocalTime(2024, 3, 31, 22, 0, 0),
     4 * 3600,
     {{LocalTime(2024, 4, 1, 0, 30, 1), LocalTime(2024, 3, 31, 23, 30, 1)}},
     0},
    {"start at 0:00",
     "EET-2EES,3,-1,0,0,10,-1,0,0,3600",
     0,
     LocalTime(2024, 3, 30, 23, 0, 0),
     2 * 3600,
     {{LocalTime(2024, 3, 31, 0, 0, 1), LocalTime(2024, 3, 31, 1, 0, 1)}},
     3600},
    {"start at 23:30",
     "CET-1CES,3,-1,0,84600,10,-1,0,10800,3600",
     0,
     LocalTime(2024, 3, 31, 23, 0, 0),
     2 * 3600,
     {{LocalTime(2024, 3, 31, 23, 30, 1), LocalTime(2024, 4, 1, 0, 30, 1)}},
     3600},
    // A window from 23:30 to 0:16:40 of the next day: the move forward would land after its
    // end, so there is none at all.
    {"window of 46 minutes across midnight",
     "CET-1CES,3,0,25,84600,3,0,26,1000,3600",
     0,
     LocalTime(2024, 3, 25, 23, 0, 0),
     3 * 3600,
     {},
     0},
    // The window lies within one year: a late start on 31 December can lead nowhere.
    {"late start on New Year's Eve",
     "XST0XDT,12,0,31,84600,12,0,31,100000,3600",
     0,
     LocalTime(2024, 12, 31, 23, 0, 0),
     2 * 3600,
     {},
     0},
};

TEST_F(DaylightSwitchTest, NightsAroundMidnightSwitchesMakeEachMoveOnce) {
    for (const NightCase& c : nightCases) {
        SCOPED_TRACE(c.name);
        SetTz(std::string(c.rule));
        StoreLong(SommerzeitKey, c.state);
        machine.now = c.from;
        StartOrReload();
        machine.clockSettings.clear();
        machine.beeps.clear();
        std::vector<std::pair<LocalSeconds, LocalSeconds>> moves;
        // Whenever the clock is read, the hook lists a setting it has not seen yet, with an empty
        // first member for the tick loop to fill in.
        machine.onClockRead = [&] {
            if (machine.clockSettings.size() > moves.size()) {
                moves.emplace_back(LocalSeconds{}, MomentOf(machine.clockSettings.back()));
            }
        };
        for (int i = 0; i < c.ticks; ++i) {
            // Worked out before the tick, because a move changes machine.now.
            const LocalSeconds read = machine.now + std::chrono::seconds(1);
            const std::size_t before = machine.clockSettings.size();
            Tick();
            if (machine.clockSettings.size() > before) {
                // This needs the hook to have run after the setting and within the same tick, so
                // that the last entry is the one for this move.
                moves.back().first = read;
            }
        }
        // The hook refers to moves, which ends with this pass of the loop, so it is removed before
        // the ASSERT below can leave the test.
        machine.onClockRead = nullptr;
        ASSERT_EQ(moves.size(), c.moves.size());
        for (std::size_t i = 0; i < moves.size(); ++i) {
            EXPECT_EQ(DescribeDateTime(DateTimeAt(moves[i].first)),
                      DescribeDateTime(DateTimeAt(c.moves[i].first)));
            EXPECT_EQ(DescribeDateTime(DateTimeAt(moves[i].second)),
                      DescribeDateTime(DateTimeAt(c.moves[i].second)));
        }
        EXPECT_EQ(machine.beeps.size(), c.moves.size());
        EXPECT_EQ(CurrentClockState().dstState, c.finalState);
        EXPECT_EQ(StoredLong(SommerzeitKey), c.finalState);
    }
}

// A system zone that moves local time itself: the clock is never set, the state follows the
// zone with the beeps of the moves, and %T names what the zone shows.
TEST_F(DaylightSwitchTest, OnASelfSwitchingSystemTheStateFollowsTheZone) {
    machine.systemDaylight = SystemDaylight::Daylight;
    StartWith(CentralEuropeRule, 0, LocalTime(2024, 7, 1, 12, 0, 5));
    Tick();
    EXPECT_TRUE(machine.clockSettings.empty());
    EXPECT_EQ(machine.beeps, (std::vector<Beep>{{1440, 200}}));
    EXPECT_EQ(CurrentClockState().dstState, 3600);
    EXPECT_EQ(StoredLong(SommerzeitKey), 3600);
    EXPECT_EQ(ClockText(), "12:00:05 CET") << "the text of this tick was set before the switch";
    Tick();
    EXPECT_EQ(ClockText(), "12:00:06 CES");
    TickFor(60);
    EXPECT_EQ(machine.beeps.size(), 1u);

    // The zone goes back to standard time in the night the rule names, or at any other time.
    machine.systemDaylight = SystemDaylight::Standard;
    Tick();
    EXPECT_EQ(machine.beeps, (std::vector<Beep>{{1440, 200}, {440, 200}}));
    EXPECT_EQ(CurrentClockState().dstState, 0);
    EXPECT_EQ(StoredLong(SommerzeitKey), 0);

    // The rule's switch instants make no move while the zone says otherwise.
    machine.now = LocalTime(2024, 10, 27, 2, 59, 0);
    // The state is 0 after the zone's return to standard time. The reload brings 3600 into the
    // running clock, and the zone is turned to daylight before the next tick, so that the two
    // agree and no third beep comes. Only then do the ticks pass the rule's instants.
    StoreLong(SommerzeitKey, 3600);
    WinPostMsg(Text(), WM_USER, 0, 0);
    DispatchPending();
    machine.systemDaylight = SystemDaylight::Daylight;
    TickFor(180); // 03:00:01 passes
    machine.now = LocalTime(2025, 3, 30, 1, 59, 0);
    TickFor(180); // 02:00:01 passes
    EXPECT_TRUE(machine.clockSettings.empty());
    EXPECT_EQ(CurrentClockState().dstState, 3600);
    EXPECT_EQ(machine.beeps.size(), 2u);
}

TEST_F(DaylightSwitchTest, TimeSynchronisationRefusesTheMoveWithItsOwnMessage) {
    machine.timeSynchronised = true;
    StartWith(CentralEuropeRule, 0, LocalTime(2024, 3, 31, 2, 0, 1));
    Tick();
    TickFor(60);
    EXPECT_EQ(machine.clockSettings.size(), 1u) << "one try, then the switch rests";
    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(messageBoxes[0].text, DaylightSwitchSynchronisedText);
    // The comparison with the constant would still hold if its wording lost the cause, so the word
    // itself is looked for too.
    EXPECT_NE(messageBoxes[0].text.find("Zeitsynchronisierung"), std::string::npos);
    EXPECT_TRUE(machine.beeps.empty());
    EXPECT_EQ(CurrentClockState().dstState, 0);
    EXPECT_EQ(StoredLong(SommerzeitKey), 0);
    EXPECT_EQ(ClockText(), "02:01:01 CET");
}

// The time service waits for the user's authorisation: the clock ticks on, asks nothing more,
// and takes the answer when it comes.
TEST_F(DaylightSwitchTest, WhileTheSettingWaitsTheClockTicksOnAndAsksNothingMore) {
    machine.holdClockAnswers = true;
    StartWith(CentralEuropeRule, 0, LocalTime(2024, 3, 31, 2, 0, 1));
    Tick();
    ASSERT_EQ(HeldClockSettings(), 1u);
    EXPECT_TRUE(IsDaylightMovePending());
    // State 0 within the daylight period would call for a move on each of these 30 ticks; the
    // pending one has to hold them all back.
    TickFor(30);
    EXPECT_EQ(ClockText(), "02:00:31 CET") << "the clock runs and redraws";
    EXPECT_EQ(machine.clockSettings.size(), 1u);
    EXPECT_EQ(HeldClockSettings(), 1u);
    EXPECT_TRUE(machine.beeps.empty());
    EXPECT_EQ(CurrentClockState().dstState, 0);

    // The answer after 30 s: the clock moved by the hour from where it was, not to 03:00:01.
    AnswerClockSetting(true);
    EXPECT_FALSE(IsDaylightMovePending());
    EXPECT_EQ(DescribeDateTime(CurrentClockState().currentDateTime),
              DescribeDateTime(DateTimeAt(LocalTime(2024, 3, 31, 3, 0, 31))));
    EXPECT_EQ(CurrentClockState().dstState, 3600);
    EXPECT_EQ(StoredLong(SommerzeitKey), 3600);
    EXPECT_EQ(machine.beeps, (std::vector<Beep>{{1440, 200}}));
    TickFor(60);
    EXPECT_EQ(machine.clockSettings.size(), 1u);
    EXPECT_EQ(ClockText(), "03:01:31 CES");
}

TEST_F(DaylightSwitchTest, ALateRefusalIsToldAndALateAnswerLeavesANewStateAlone) {
    machine.holdClockAnswers = true;
    StartWith(CentralEuropeRule, 3600, LocalTime(2024, 10, 27, 3, 0, 1));
    Tick();
    TickFor(10);
    // Coming ten ticks after the request, the refusal has the same effect as an immediate one: one
    // box, the state kept, no beep, and a rest until the reload.
    AnswerClockSetting(false);
    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(messageBoxes[0].text, DaylightSwitchRefusedText);
    EXPECT_EQ(CurrentClockState().dstState, 3600);
    EXPECT_TRUE(machine.beeps.empty());
    EXPECT_TRUE(IsDaylightSwitchResting());

    // Try again after the reload; meanwhile the user switches the automatic switching off.
    WinPostMsg(Text(), WM_USER, 0, 0);
    DispatchPending();
    Tick();
    ASSERT_EQ(HeldClockSettings(), 1u);
    StoreLong(SommerzeitKey, -1);
    WinPostMsg(Text(), WM_USER, 0, 0);
    DispatchPending();
    // This consent belongs to a request made under state 3600. Carried out as usual it would store
    // 0 and so bring the automatic switching back, which is why the state as it is now decides.
    AnswerClockSetting(true);
    EXPECT_EQ(CurrentClockState().dstState, -1);
    EXPECT_EQ(StoredLong(SommerzeitKey), -1);
    EXPECT_TRUE(machine.beeps.empty());
    EXPECT_EQ(messageBoxes.size(), 1u);
}

TEST_F(DaylightSwitchTest, RefusedClockSettingIsReportedOnceAndRestsUntilTheReload) {
    machine.refuseClockSetting = true;
    StartWith(CentralEuropeRule, 0, LocalTime(2024, 3, 31, 2, 0, 1));
    Tick();
    ASSERT_EQ(machine.clockSettings.size(), 1u) << "one try";
    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(messageBoxes[0].text, DaylightSwitchRefusedText);
    EXPECT_EQ(messageBoxes[0].caption, "Kavoli");
    EXPECT_TRUE(machine.beeps.empty());
    EXPECT_EQ(CurrentClockState().dstState, 0) << "no move made";
    EXPECT_EQ(StoredLong(SommerzeitKey), 0);
    EXPECT_EQ(DescribeDateTime(CurrentClockState().currentDateTime),
              DescribeDateTime(DateTimeAt(LocalTime(2024, 3, 31, 2, 0, 1))));

    TickFor(120);
    EXPECT_EQ(machine.clockSettings.size(), 1u) << "no new try every second";
    EXPECT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(ClockText(), "02:02:01 CET");

    // Reloading the settings (as "~Setzen" does) ends the rest: the next tick tries again.
    WinPostMsg(Text(), WM_USER, 0, 0);
    DispatchPending();
    // The reload asks for nothing by itself; the try comes with the tick.
    EXPECT_EQ(machine.clockSettings.size(), 1u);
    Tick();
    EXPECT_EQ(machine.clockSettings.size(), 2u);
    EXPECT_EQ(messageBoxes.size(), 2u);

    // The second refusal has begun a new rest, so accepting settings again is not enough without
    // another reload. The next tick reads 02:02:03, two seconds after the 02:02:01 shown above,
    // and the move leads to 03:02:03.
    machine.refuseClockSetting = false;
    WinPostMsg(Text(), WM_USER, 0, 0);
    DispatchPending();
    Tick();
    ASSERT_EQ(machine.clockSettings.size(), 3u);
    EXPECT_EQ(DescribeDateTime(machine.clockSettings[2]),
              DescribeDateTime(DateTimeAt(LocalTime(2024, 3, 31, 3, 2, 3))));
    EXPECT_EQ(machine.beeps, (std::vector<Beep>{{1440, 200}}));
    EXPECT_EQ(StoredLong(SommerzeitKey), 3600);
    EXPECT_EQ(messageBoxes.size(), 2u);
}

TEST_F(DaylightSwitchTest, TicksWhileTheBoxIsOpenTryNothing) {
    machine.refuseClockSetting = true;
    StartWith(CentralEuropeRule, 3600, LocalTime(2024, 12, 1, 8, 0, 0));
    int ticksInside = 0;
    // This takes the place of the usual answer, so it records the box itself for the count below.
    CurrentPmSeam().messageBoxAnswer = [&](std::string_view text, std::string_view caption,
                                           ULONG style) -> std::optional<ULONG> {
        messageBoxes.push_back({std::string(text), std::string(caption), style});
        // The box's own loop goes on dispatching the clock's ticks.
        for (; ticksInside < 5; ++ticksInside) {
            // Each of these ticks finds the same reason to move back as the first: state 3600 in
            // December. The clock must therefore be barred from trying before the box opens, not
            // once it has closed, or a second setting and a second box would follow.
            Tick();
        }
        return MBID_OK;
    };
    Tick();
    EXPECT_EQ(ticksInside, 5);
    EXPECT_EQ(machine.clockSettings.size(), 1u);
    EXPECT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(CurrentClockState().dstState, 3600);
    EXPECT_TRUE(IsDaylightSwitchResting());
}

} // namespace
