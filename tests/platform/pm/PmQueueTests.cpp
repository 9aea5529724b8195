// The queue: sent before posted, first in first out, WM_QUIT, subclass chains, WM_CLOSE.
#include "PmTestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// One entry for each call of a test procedure with a message from WM_USER upwards, so the order of
// the entries is the order in which the procedures ran.
struct Seen {
    std::string proc;
    ULONG msg;
    ULONG mp1;
};

// Window procedures are plain functions without an object to write to, so the record is global.
// SetUp clears it, or entries of an earlier test would be counted.
std::vector<Seen> seen;
// Holds what WinSubclassWindow returned. It must be set before a message reaches FirstSubclass,
// which calls through it without a check; the same holds for baseOfSecond.
PFNWP baseOfFirst = nullptr;
PFNWP baseOfSecond = nullptr;

constexpr ULONG consumedByFirst = WM_USER + 7;

MRESULT BaseProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Messages below WM_USER, such as those of creation and destruction, go to the default
    // procedure unrecorded, so they do not disturb the counts. The result 100 marks an answer
    // given by this procedure.
    if (msg >= WM_USER) {
        seen.push_back({"base", msg, LONGFROMMP(mp1)});
        return MRFROMLONG(100);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT FirstSubclass(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg >= WM_USER) {
        seen.push_back({"first", msg, LONGFROMMP(mp1)});
        // Returning without calling baseOfFirst ends the chain here: BaseProc never sees this
        // message, and the sender gets 1 instead of 100.
        if (msg == consumedByFirst) {
            return MRFROMLONG(1);
        }
    }
    return baseOfFirst(hwnd, msg, mp1, mp2);
}

MRESULT SecondSubclass(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg >= WM_USER) {
        seen.push_back({"second", msg, LONGFROMMP(mp1)});
    }
    return baseOfSecond(hwnd, msg, mp1, mp2);
}

class QueueTest : public PmTest {
protected:
    void SetUp() override {
        PmTest::SetUp();
        seen.clear();
        ASSERT_TRUE(WinRegisterClass(hab, "QueueBase", BaseProc, 0, 0));
        window = WinCreateWindow(HWND_OBJECT, "QueueBase", nullptr, 0, 0, 0, 0, 0, 0, HWND_TOP, 5,
                                 nullptr, nullptr);
        ASSERT_NE(window, 0u);
    }

    HWND window = 0;
};

TEST_F(QueueTest, SentMessagesRunAtOncePostedOnesInOrderOfPosting) {
    WinPostMsg(window, WM_USER, MPFROMLONG(1), 0);
    // The send runs inside the call, ahead of the message posted before it, and hands back
    // BaseProc's 100. That is why seen holds only the entry with mp1 2 at this point.
    EXPECT_EQ(WinSendMsg(window, WM_USER, MPFROMLONG(2), 0), 100u);
    WinPostMsg(window, WM_USER, MPFROMLONG(3), 0);
    WinPostMsg(window, WM_USER + 1, MPFROMLONG(4), 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].mp1, 2u);

    // Started after the send, so it records the three dispatched messages, while seen holds four
    // entries.
    MessageSpy spy(window);
    DispatchPending();
    const std::vector<std::pair<ULONG, ULONG>> expected{
        {WM_USER, 2}, {WM_USER, 1}, {WM_USER, 3}, {WM_USER + 1, 4}};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].msg, expected[i].first) << i;
        EXPECT_EQ(seen[i].mp1, expected[i].second) << i;
    }
    ASSERT_EQ(spy.Messages().size(), 3u);
    for (const SpiedMessage& message : spy.Messages()) {
        EXPECT_EQ(message.delivery, MessageDelivery::Dispatched);
    }
}

TEST_F(QueueTest, PostingToAWindowThatIsGoneFailsAndItsQueuedMessagesAreDropped) {
    WinPostMsg(window, WM_USER, MPFROMLONG(1), 0);
    // Destroying the window also discards message 1, which was posted while the window still
    // existed. Without that, the dispatch below would add it to seen.
    WinDestroyWindow(window);
    EXPECT_FALSE(WinPostMsg(window, WM_USER, 0, 0));
    EXPECT_EQ(WinSendMsg(window, WM_USER, 0, 0), 0u);
    DispatchPending();
    EXPECT_TRUE(seen.empty());
}

TEST_F(QueueTest, QuitPostedToTheQueueItselfEndsGetMsg) {
    WinPostMsg(window, WM_USER, MPFROMLONG(1), 0);
    // Window 0 addresses the queue itself. The quit waits its turn behind the message posted
    // earlier, so the first WinGetMsg still succeeds.
    ASSERT_TRUE(WinPostMsg(0, WM_QUIT, MPFROMLONG(9), 0));
    QMSG message;
    ASSERT_TRUE(WinGetMsg(hab, &message, 0, 0, 0));
    EXPECT_EQ(message.msg, WM_USER);
    // WinGetMsg returns FALSE for WM_QUIT but fills in the message all the same, so its parameters
    // can be read afterwards.
    EXPECT_FALSE(WinGetMsg(hab, &message, 0, 0, 0));
    EXPECT_EQ(message.msg, WM_QUIT);
    EXPECT_EQ(message.hwnd, 0u);
    EXPECT_EQ(LONGFROMMP(message.mp1), 9u);
}

TEST_F(QueueTest, FiltersTakeOnlyTheirMessagesAndLeaveTheRestInOrder) {
    WinPostMsg(window, WM_USER, MPFROMLONG(1), 0);
    WinPostMsg(window, WM_USER + 5, MPFROMLONG(2), 0);
    WinPostMsg(window, WM_USER, MPFROMLONG(3), 0);
    QMSG message;
    // First and last id are equal, so only WM_USER + 5 matches, and it is taken from between the
    // other two.
    ASSERT_TRUE(WinPeekMsg(hab, &message, 0, WM_USER + 5, WM_USER + 5, PM_REMOVE));
    EXPECT_EQ(LONGFROMMP(message.mp1), 2u);
    // A range of 0 to 0 lets every message through. PM_NOREMOVE leaves message 1 queued, so the
    // dispatch below still handles 1 and then 3.
    ASSERT_TRUE(WinPeekMsg(hab, &message, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(LONGFROMMP(message.mp1), 1u);
    DispatchPending();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].mp1, 3u);
}

struct ChainCase {
    ULONG msg;
    std::vector<std::string> procs; // in the order they see the message
    MRESULT result;
};

TEST_F(QueueTest, SubclassingPutsTheNewProcedureFirstAndPassesOnToThePreviousOne) {
    baseOfFirst = WinSubclassWindow(window, FirstSubclass);
    EXPECT_EQ(baseOfFirst, &BaseProc);
    baseOfSecond = WinSubclassWindow(window, SecondSubclass);
    EXPECT_EQ(baseOfSecond, &FirstSubclass);

    // The result travels back through the chain unchanged: 100 when BaseProc is reached, 1 when
    // FirstSubclass stops the message.
    const std::vector<ChainCase> cases{
        {WM_USER, {"second", "first", "base"}, 100},
        {consumedByFirst, {"second", "first"}, 1},
    };
    for (const ChainCase& c : cases) {
        seen.clear();
        EXPECT_EQ(WinSendMsg(window, c.msg, 0, 0), c.result) << c.msg;
        std::vector<std::string> procs;
        for (const Seen& s : seen) {
            procs.push_back(s.proc);
        }
        EXPECT_EQ(procs, c.procs) << c.msg;
    }
    EXPECT_EQ(WinSubclassWindow(0x12345, FirstSubclass), nullptr);
}

TEST_F(QueueTest, CloseOfAFrameQuitsTheLoop) {
    const HWND frame = CreateFrame(10, 10, 50, 20);
    MessageSpy spy(frame);
    WinPostMsg(frame, WM_CLOSE, 0, 0);
    QMSG message;
    int dispatched = 0;
    while (WinGetMsg(hab, &message, 0, 0, 0)) {
        WinDispatchMsg(hab, &message);
        // The limit makes the test fail instead of looping forever if no WM_QUIT arrives.
        ASSERT_LT(++dispatched, 100);
    }
    EXPECT_EQ(message.msg, WM_QUIT);
    // The quit that follows WM_CLOSE names the frame, unlike one posted to the queue itself, whose
    // window is 0.
    EXPECT_EQ(message.hwnd, frame);
    // WM_QUIT ends the loop before it can be dispatched, so the spy sees only WM_CLOSE.
    EXPECT_EQ(spy.MessageIds(), std::vector<ULONG>{WM_CLOSE});
}

TEST_F(QueueTest, DestroyingSendsDestroyToTheWindowThenItsChildren) {
    const HWND frame = CreateFrame(10, 10, 50, 20);
    const HWND child = CreateChild(frame, 0, 0, 10, 10);
    MessageSpy spy;
    WinDestroyWindow(frame);
    std::vector<HWND> destroyed;
    for (const SpiedMessage& message : spy.Messages()) {
        // The spy watches all windows and may record other messages, so only WM_DESTROY is kept.
        // The order of the handles then shows the parent before its child.
        if (message.msg == WM_DESTROY) {
            destroyed.push_back(message.hwnd);
        }
    }
    EXPECT_EQ(destroyed, (std::vector<HWND>{frame, child}));
    EXPECT_FALSE(WinIsWindow(hab, child));
}

} // namespace
