// The one-second tick: when the text is rebuilt, the midnight reload, the stacking rule.
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"
#include "shell/ClockState.h"
#include "tests/shell/ClockTestSupport.h"

#include <algorithm>

namespace {

// "%LC" asks for the free space of drive C at every expansion of the format, and the fake
// machine counts those questions: the count is the number of times the text was rebuilt.
struct RebuildCase {
    int hours, minutes, seconds; // what the tick reads
    int rebuilds;                // text expansions caused by that tick
};

struct RebuildSequence {
    const char* format;
    std::vector<RebuildCase> ticks;
};

const RebuildSequence rebuildSequences[] = {
    // Without seconds in the format: only the minute redraw at second 0.
    {"%H:%M %LC", {{10, 15, 58, 0}, {10, 15, 59, 0}, {10, 16, 0, 1}, {10, 16, 1, 0}}},
    // With "%S": every tick, and at second 0 the minute redraw as well.
    {"%H:%M:%S %LC", {{10, 15, 58, 1}, {10, 15, 59, 1}, {10, 16, 0, 2}, {10, 16, 1, 1}}},
    // "%S" found as a plain substring, also where it is no code of its own.
    {"%%S %LC", {{10, 15, 59, 1}, {10, 16, 0, 2}}},
};

TEST_F(ClockTest, TextIsRebuiltAtSecondZeroAndEveryTickWithSeconds) {
    for (const RebuildSequence& sequence : rebuildSequences) {
        SCOPED_TRACE(sequence.format);
        StoreString(SettingsApplication, InitStrKey, sequence.format);
        machine.now = LocalTime(2024, 6, 12, 10, 15, 57);
        if (Frame() == 0) {
            StartClock();
        } else {
            WinPostMsg(Text(), WM_USER, 0, 0);
            DispatchPending();
        }
        for (const RebuildCase& tick : sequence.ticks) {
            SCOPED_TRACE(testing::Message()
                         << tick.hours << ":" << tick.minutes << ":" << tick.seconds);
            const int before = machine.freeSpaceQueries;
            TickAt(LocalTime(2024, 6, 12, tick.hours, tick.minutes, tick.seconds));
            EXPECT_EQ(machine.freeSpaceQueries - before, tick.rebuilds);
        }
    }
}

TEST_F(ClockTest, MinuteTextChangesOnlyWithTheRedraw) {
    StoreString(SettingsApplication, InitStrKey, "%H:%M");
    machine.now = LocalTime(2024, 6, 12, 10, 15, 57);
    StartClock();
    EXPECT_EQ(ClockText(), "10:15");
    TickAt(LocalTime(2024, 6, 12, 10, 15, 59));
    EXPECT_EQ(ClockText(), "10:15");
    TickAt(LocalTime(2024, 6, 12, 10, 16, 0));
    EXPECT_EQ(ClockText(), "10:16");

    // A late timer that never reads second 0 skips that minute's redraw.
    TickAt(LocalTime(2024, 6, 12, 10, 16, 59));
    TickAt(LocalTime(2024, 6, 12, 10, 17, 1));
    EXPECT_EQ(ClockText(), "10:16");
    TickAt(LocalTime(2024, 6, 12, 10, 17, 59));
    EXPECT_EQ(ClockText(), "10:16");
    TickAt(LocalTime(2024, 6, 12, 10, 18, 0));
    EXPECT_EQ(ClockText(), "10:18");
}

struct ReloadCase {
    LocalSeconds tick;
    bool reload;
};

TEST_F(ClockTest, SettingsReloadOnlyAtExactlyMidnight) {
    StoreString(SettingsApplication, InitStrKey, "%F %H:%M:%S");
    StoreString(HolidaysApplication, "13.6", "Testtag");
    machine.now = LocalTime(2024, 6, 12, 23, 59, 50);
    StartClock();
    const ReloadCase cases[] = {
        {LocalTime(2024, 6, 12, 12, 0, 0), false},  {LocalTime(2024, 6, 12, 23, 0, 0), false},
        {LocalTime(2024, 6, 12, 23, 59, 0), false}, {LocalTime(2024, 6, 12, 23, 59, 59), false},
        {LocalTime(2024, 6, 13, 0, 0, 1), false}, // the midnight tick was skipped
        {LocalTime(2024, 6, 13, 0, 1, 0), false},   {LocalTime(2024, 6, 13, 1, 0, 0), false},
        {LocalTime(2024, 6, 14, 0, 0, 0), true},    {LocalTime(2024, 6, 14, 0, 0, 1), false},
    };
    for (const ReloadCase& c : cases) {
        SCOPED_TRACE(DescribeDateTime(DateTimeAt(c.tick)));
        MessageSpy spy(Text());
        const int startsBefore = timerStarts;
        TickAt(c.tick);
        const auto reloads =
            std::count_if(spy.Messages().begin(), spy.Messages().end(), [](const auto& m) {
                return m.msg == WM_USER && m.delivery == MessageDelivery::Dispatched;
            });
        EXPECT_EQ(reloads, c.reload ? 1 : 0);
        EXPECT_EQ(timerStarts - startsBefore, c.reload ? 1 : 0) << "the tick starts anew";
    }
}

TEST_F(ClockTest, MidnightReloadPutsInTheNewDaysHoliday) {
    StoreString(SettingsApplication, InitStrKey, "%F");
    StoreString(HolidaysApplication, "13.6", "Testtag");
    machine.now = LocalTime(2024, 6, 12, 23, 59, 58);
    StartClock();
    EXPECT_EQ(ClockText(), "Mittwoch");
    Tick();
    EXPECT_EQ(ClockText(), "Mittwoch");
    Tick(); // 00:00:00: the minute redraw still uses yesterday's format, then the reload
    EXPECT_EQ(ClockText(), "Testtag");
    EXPECT_EQ(CurrentClockState().displayFormat, "Testtag");
}

// The z-order requests of one tick, as insert-behind values.
std::vector<HWND> ZOrderRequests(const MessageSpy& spy) {
    std::vector<HWND> requests;
    for (const SpiedMessage& message : spy.Messages()) {
        if (message.msg == WM_WINDOWPOSCHANGED && message.swp &&
            (message.swp->fl & SWP_ZORDER) != 0) {
            requests.push_back(message.swp->hwndInsertBehind);
        }
    }
    return requests;
}

struct StackingCase {
    LONG stackingMode;
    const char* focusClass; // null: no window has the focus
    bool zOrderChange;
};

constexpr StackingCase stackingCases[] = {
    {3, nullptr, true},  {4, nullptr, true}, {0, nullptr, false}, {3, "#5", true},
    {4, "#1", true},     {3, "#4", false},   {4, "#4", false},    {3, "#40", false}, // notebook
    {3, "#4x", false},   {3, "4#", true},    {3, "#", true},      {0, "#5", false},
    {7, nullptr, false}, // no stacking mode: no window is named
};

TEST_F(ClockTest, StackingFollowsTheModeUnlessAMenuHasTheFocus) {
    machine.now = LocalTime(2024, 6, 12, 10, 15, 30);
    StartClock();
    constexpr HWND focusWindow = 0x7E57F0C5;
    for (const StackingCase& c : stackingCases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.stackingMode << ", focus class "
                                        << (c.focusClass != nullptr ? c.focusClass : "none"));
        StoreLong(PositionKey, c.stackingMode);
        WinPostMsg(Text(), WM_USER, 0, 0);
        DispatchPending();
        if (c.focusClass != nullptr) {
            fakeFocus = focusWindow;
            fakeClassNames[focusWindow] = c.focusClass;
        } else {
            fakeFocus = 0;
        }
        MessageSpy spy(Frame());
        Tick();
        Tick();
        const std::vector<HWND> expected =
            c.zOrderChange ? std::vector<HWND>{static_cast<HWND>(c.stackingMode),
                                               static_cast<HWND>(c.stackingMode)}
                           : std::vector<HWND>{};
        EXPECT_EQ(ZOrderRequests(spy), expected);
    }
}

TEST_F(ClockTest, AlwaysBehindReturnsToTheBottomAfterBeingRaised) {
    StoreLong(PositionKey, 4);
    StartClock();
    std::vector<std::pair<HWND, HWND>> applied;
    CurrentPmSeam().zOrderApplied = [&](HWND hwnd, HWND insertBehind) {
        applied.emplace_back(hwnd, insertBehind);
    };
    Tick();
    EXPECT_EQ(applied, (std::vector<std::pair<HWND, HWND>>{{Frame(), HWND_BOTTOM}}));
    applied.clear();
    WinSetActiveWindow(HWND_DESKTOP, Frame()); // activation raises it
    Tick();
    EXPECT_EQ(applied, (std::vector<std::pair<HWND, HWND>>{{Frame(), HWND_BOTTOM}}))
        << "the next tick lowers it again";
    CurrentPmSeam().zOrderApplied = nullptr;
}

} // namespace
