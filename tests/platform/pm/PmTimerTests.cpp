// Timers: WM_TIMER per period, one waiting at most, restart begins the period anew, stop.
#include "PmTestSupport.h"

#include <chrono>
#include <thread>

namespace {

// Runs PM timers in real time and checks what arrives in the message queue. The tests of a blocked
// thread sleep, pump the window system by hand with ProcessWindowSystemEvents and then drain
// WM_TIMER through WinPeekMsg. Those of a running thread put a MessageSpy on the window and
// dispatch through RunUntil, and the timer without a window is read with WinGetMsg. The fixture
// makes a fresh object window before a test starts, and tickId is the id given to the timers that
// belong to a window under test.
constexpr ULONG tickId = 1001;

class TimerTest : public PmTest {
protected:
    void SetUp() override {
        PmTest::SetUp();
        window = WinCreateWindow(HWND_OBJECT, testWindowClass, nullptr, 0, 0, 0, 0, 0, 0, HWND_TOP,
                                 0, nullptr, nullptr);
    }

    // Counting uses up the messages: PM_REMOVE takes each WM_TIMER of the window off the queue,
    // also those with another id, which are not counted. A second call right after finds nothing.
    int WaitingTimerMessages(ULONG id) {
        int count = 0;
        QMSG message;
        while (WinPeekMsg(hab, &message, window, WM_TIMER, WM_TIMER, PM_REMOVE)) {
            if (SHORT1FROMMP(message.mp1) == id) {
                ++count;
            }
        }
        return count;
    }

    HWND window = 0;
};

TEST_F(TimerTest, ABusyThreadFindsOneTimerMessageNotOnePerPeriod) {
    ASSERT_EQ(WinStartTimer(hab, window, tickId, 10), tickId);
    // At 10 ms a period, 120 ms cover about twelve periods. The second pump 40 ms later finds the
    // first message still unread, so later periods must not add to it.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    ProcessWindowSystemEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    ProcessWindowSystemEvents();
    EXPECT_EQ(WaitingTimerMessages(tickId), 1);
}

TEST_F(TimerTest, TimerMessagesCarryTheIdAndKeepComing) {
    MessageSpy spy(window);
    WinStartTimer(hab, window, tickId, 15);
    ASSERT_TRUE(RunUntil([&] { return spy.Messages().size() >= 3; }));
    for (const SpiedMessage& message : spy.Messages()) {
        EXPECT_EQ(message.msg, WM_TIMER);
        EXPECT_EQ(SHORT1FROMMP(message.mp1), tickId);
        EXPECT_EQ(message.mp2, 0u);
    }
}

TEST_F(TimerTest, RestartingBeginsThePeriodAnewAndMakesNoSecondTimer) {
    constexpr ULONG period = 300;
    MessageSpy spy(window);
    WinStartTimer(hab, window, tickId, period);
    // Restart twice before the first period is over: no tick may come before a full period
    // after the last restart.
    const auto restartAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    // The helper's 10 ms ticks keep messages flowing while the 300 ms timer is silent. They go to
    // another window, so the spy does not take them for ticks of the timer under test.
    const HWND helper = WinCreateWindow(HWND_OBJECT, testWindowClass, nullptr, 0, 0, 0, 0, 0, 0,
                                        HWND_TOP, 0, nullptr, nullptr);
    WinStartTimer(hab, helper, 1, 10);
    std::chrono::steady_clock::time_point restartedAt;
    int restarts = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (restarts < 2 && std::chrono::steady_clock::now() >= restartAt) {
            WinStartTimer(hab, window, tickId, period);
            restartedAt = std::chrono::steady_clock::now();
            ++restarts;
        }
        return !spy.Messages().empty();
    }));
    const auto firstTick = std::chrono::steady_clock::now();
    EXPECT_EQ(restarts, 2);
    // Restarted at about 150 ms, the timer is due at about 450 ms. Had it kept its first period,
    // it would tick at 300 ms, only 150 ms after the restart and well below the 280 ms asked here.
    EXPECT_GE(firstTick - restartedAt, std::chrono::milliseconds(period - 20));
    ASSERT_TRUE(RunUntil([&] { return spy.Messages().size() >= 2; }));
    for (const SpiedMessage& message : spy.Messages()) {
        EXPECT_EQ(SHORT1FROMMP(message.mp1), tickId);
    }
}

TEST_F(TimerTest, StoppingRemovesTheWaitingMessageAndEndsTheTicks) {
    WinStartTimer(hab, window, tickId, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ProcessWindowSystemEvents();
    EXPECT_TRUE(WinStopTimer(hab, window, tickId));
    // The first stop already ended the timer, so the same id is now unknown.
    EXPECT_FALSE(WinStopTimer(hab, window, tickId));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ProcessWindowSystemEvents();
    EXPECT_EQ(WaitingTimerMessages(tickId), 0);
}

TEST_F(TimerTest, ATimerEndsWithItsWindow) {
    const HWND other = WinCreateWindow(HWND_OBJECT, testWindowClass, nullptr, 0, 0, 0, 0, 0, 0,
                                       HWND_TOP, 0, nullptr, nullptr);
    WinStartTimer(hab, other, tickId, 10);
    WinDestroyWindow(other);
    EXPECT_FALSE(WinStopTimer(hab, other, tickId));
    EXPECT_EQ(WinStartTimer(hab, other, tickId, 10), 0u);
}

TEST_F(TimerTest, ATimerWithoutWindowGetsAFreeIdAndPostsToTheQueue) {
    const ULONG id = WinStartTimer(hab, 0, 0, 10);
    ASSERT_NE(id, 0u);
    const ULONG second = WinStartTimer(hab, 0, 0, 10);
    EXPECT_NE(second, id);
    QMSG message;
    // WinGetMsg waits until one of the two timers posts. Either will do, so the id is not checked.
    ASSERT_TRUE(WinGetMsg(hab, &message, 0, 0, 0));
    EXPECT_EQ(message.hwnd, 0u);
    EXPECT_EQ(message.msg, WM_TIMER);
    WinStopTimer(hab, 0, id);
    WinStopTimer(hab, 0, second);
}

} // namespace
