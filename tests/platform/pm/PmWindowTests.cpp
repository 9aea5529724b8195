// Windows: positions in PM coordinates, window words, texts, class names, ids, system values.
#include "PmTestSupport.h"

#include <array>
#include <cstring>
#include <string>

namespace {

// Checks the window calls of the PM layer by setting something through one call and reading it
// back through another, or through the messages a MessageSpy saw. Geometry has its origin at the
// lower left with y upwards, and the same frame at (100, 50) with a child at (5, 3) serves both
// point mapping and mouse input. Text lengths count bytes, with the terminator included in the
// buffer size. Where the window system's answer has to be replaced or watched, a PmSeamOverride
// holds the substitute functions while it is in scope.
class WindowTest : public PmTest {};

TEST_F(WindowTest, PositionsAreKeptAsSetAndReportedWithWindowPosChanged) {
    const HWND frame = CreateFrame(0, 0, 0, 0);
    MessageSpy spy(frame);
    ASSERT_TRUE(
        WinSetWindowPos(frame, HWND_TOP, 840, 740, 160, 19, SWP_SIZE | SWP_MOVE | SWP_SHOW));
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(frame, &swp));
    EXPECT_EQ(swp.x, 840);
    EXPECT_EQ(swp.y, 740);
    EXPECT_EQ(swp.cx, 160);
    EXPECT_EQ(swp.cy, 19);
    EXPECT_NE(swp.fl & SWP_SHOW, 0u);

    ASSERT_EQ(spy.Messages().front().msg, WM_WINDOWPOSCHANGED);
    const SWP& reported = *spy.Messages().front().swp;
    // The message carries just the three flags of the request, while the queried position above is
    // tested for SWP_SHOW alone and may hold other bits.
    EXPECT_EQ(reported.fl, SWP_SIZE | SWP_MOVE | SWP_SHOW);
    EXPECT_EQ(reported.x, 840);
    EXPECT_EQ(reported.cx, 160);
    // The default processing tells of the new size and place.
    EXPECT_EQ(spy.MessageIds(), (std::vector<ULONG>{WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}));
}

TEST_F(WindowTest, PointsMapBetweenChildrenAndTheDesktop) {
    const HWND frame = CreateFrame(100, 50, 200, 30);
    const HWND child = CreateChild(frame, 5, 3, 190, 24);
    struct Case {
        HWND from;
        HWND to;
        POINTL in;
        POINTL out;
    };
    // The child's origin on the desktop is the sum of both positions, (100 + 5, 50 + 3) = (105,
    // 53), and child point (10, 20) therefore becomes (115, 73). Points outside the target are not
    // clipped: desktop (90, 40) lies left of and below the frame and gives (-10, -10).
    const std::array cases{
        Case{child, HWND_DESKTOP, {0, 0}, {105, 53}},
        Case{child, HWND_DESKTOP, {10, 20}, {115, 73}},
        Case{HWND_DESKTOP, child, {105, 53}, {0, 0}},
        Case{HWND_DESKTOP, frame, {90, 40}, {-10, -10}},
        Case{child, frame, {1, 1}, {6, 4}},
    };
    for (const Case& c : cases) {
        POINTL point = c.in;
        ASSERT_TRUE(WinMapWindowPoints(c.from, c.to, &point, 1));
        EXPECT_EQ(point.x, c.out.x);
        EXPECT_EQ(point.y, c.out.y);
    }
}

TEST_F(WindowTest, AClickIsReportedInTheWindowsOwnCoordinatesWithYUpwards) {
    const HWND frame = CreateFrame(100, 50, 200, 30);
    const HWND child = CreateChild(frame, 5, 3, 190, 24);
    MessageSpy spy(child);
    // Desktop (110, 60) lies 5 right of and 7 above the child's lower-left corner.
    InjectMouseButton(child, PointerButton::Left, true, POINTL{110, 60});
    InjectMouseButton(child, PointerButton::Left, false, POINTL{110, 60});
    DispatchPending();
    // The click is a third message after the release, and it carries the same point as the other
    // two.
    const std::vector<ULONG> expected{WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1CLICK};
    ASSERT_EQ(spy.MessageIds(), expected);
    for (const SpiedMessage& message : spy.Messages()) {
        EXPECT_EQ(SHORT1FROMMP(message.mp1), 5);
        EXPECT_EQ(SHORT2FROMMP(message.mp1), 7);
    }
}

TEST_F(WindowTest, MovingBetweenPressAndReleaseIsNoClick) {
    const HWND frame = CreateFrame(100, 50, 200, 30);
    MessageSpy spy(frame);
    InjectMouseButton(frame, PointerButton::Right, true, POINTL{110, 60});
    // The pointer moves 30 to the right while the button is down, so the release is not followed
    // by a click message.
    InjectMouseMove(frame, POINTL{140, 60});
    InjectMouseButton(frame, PointerButton::Right, false, POINTL{140, 60});
    DispatchPending();
    EXPECT_EQ(spy.MessageIds(), (std::vector<ULONG>{WM_BUTTON2DOWN, WM_MOUSEMOVE, WM_BUTTON2UP}));
}

TEST_F(WindowTest, StyleWordAndUserWordsAreKept) {
    const HWND frame = CreateFrame(0, 0, 10, 10);
    const ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
    EXPECT_NE(style & WS_VISIBLE, 0u);
    // The bits under 0x0980 are cleared first, so that reading back under the same mask gives
    // FS_BORDER alone. The rest of the style word is written back as it was.
    ASSERT_TRUE(WinSetWindowULong(frame, QWL_STYLE, (style & ~0x0980u) | FS_BORDER));
    EXPECT_EQ(WinQueryWindowULong(frame, QWL_STYLE) & 0x0980u, FS_BORDER);
    EXPECT_EQ(WinSendMsg(frame, WM_UPDATEFRAME, 0, 0), TRUE);

    const HWND child = CreateChild(frame, 0, 0, 5, 5, 77);
    EXPECT_EQ(WinQueryWindowUShort(child, QWS_ID), 77);
    // The index is a byte offset. A ULONG at 4 fills bytes 4 to 7, the last that fit into the
    // class's 8 bytes.
    EXPECT_TRUE(WinSetWindowULong(child, 4, 0xDEADBEEF));
    EXPECT_EQ(WinQueryWindowULong(child, 4), 0xDEADBEEFu);
    EXPECT_FALSE(WinSetWindowULong(child, 8, 1)); // beyond the class's 8 bytes
    int marker = 0;
    EXPECT_TRUE(WinSetWindowPtr(child, QWL_USER, &marker));
    EXPECT_EQ(WinQueryWindowPtr(child, QWL_USER), &marker);
}

TEST_F(WindowTest, TextsAreCutAtWholeCharacters) {
    const HWND frame = CreateFrame(0, 0, 10, 10);
    ASSERT_TRUE(WinSetWindowText(frame, "Mär"));
    struct Case {
        LONG buffer;
        const char* text;
        LONG length;
    };
    // "Mär" takes 4 bytes, as ä needs two. A buffer of 4 has room for 3 bytes beside the
    // terminator and holds "Mä". A buffer of 3 has room for 2, which would split the ä, so just
    // "M" is stored and the length is 1. A buffer of 1 holds the terminator alone.
    const std::array cases{Case{10, "Mär", 4}, Case{4, "Mä", 3}, Case{5, "Mär", 4}, Case{1, "", 0},
                           Case{3, "M", 1}};
    for (const Case& c : cases) {
        std::array<char, 16> buffer{};
        // Filled with 'x' so that a missing terminator shows as trailing characters in the
        // comparison.
        buffer.fill('x');
        EXPECT_EQ(WinQueryWindowText(frame, c.buffer, buffer.data()), c.length) << c.buffer;
        EXPECT_STREQ(buffer.data(), c.text) << c.buffer;
    }
    EXPECT_EQ(WinQueryWindowTextLength(frame), 4);
}

TEST_F(WindowTest, ClassNamesIdsAndTheFakes) {
    const HWND frame = CreateFrame(0, 0, 10, 10);
    const HWND text = WinCreateWindow(frame, WC_STATIC, nullptr, SS_TEXT | DT_CENTER | DT_VCENTER,
                                      0, 0, 0, 0, frame, HWND_TOP, 2, nullptr, nullptr);
    const HWND button = WinCreateWindow(frame, WC_BUTTON, "~OK", BS_PUSHBUTTON, 0, 0, 10, 10, frame,
                                        HWND_TOP, 3, nullptr, nullptr);
    const HWND menu = WinLoadMenu(frame, 0, testMenuId);
    struct Case {
        HWND hwnd;
        const char* name;
    };
    // Predefined classes answer with "#" and a number, not with a readable name. Window 0 leaves
    // an empty name.
    for (const Case& c :
         {Case{frame, "#1"}, Case{text, "#5"}, Case{button, "#3"}, Case{menu, "#4"}, Case{0, ""}}) {
        std::array<char, 50> name{};
        WinQueryClassName(c.hwnd, static_cast<LONG>(name.size()), name.data());
        EXPECT_STREQ(name.data(), c.name);
    }
    EXPECT_EQ(WinWindowFromID(frame, 2), text);
    EXPECT_EQ(WinWindowFromID(frame, 3), button);
    EXPECT_EQ(WinWindowFromID(frame, 9), 0u);
    EXPECT_EQ(WinCreateWindow(frame, "NoSuchClass", nullptr, 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr,
                              nullptr),
              0u);

    // From here on the seam answers in place of the real focus and class: the static has no focus
    // of its own and was "#5" above. The lambda refers to the local text, which outlives the
    // override.
    PmSeamOverride fake(
        PmSeam{.focusWindow = [&] { return std::optional<HWND>(text); },
               .className = [](HWND) { return std::optional<std::string>("#40"); }});
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), text);
    std::array<char, 50> name{};
    WinQueryClassName(text, static_cast<LONG>(name.size()), name.data());
    EXPECT_STREQ(name.data(), "#40");
}

TEST_F(WindowTest, SystemValuesAndInjectedOnes) {
    struct Case {
        LONG index;
        LONG value;
    };
    for (const Case& c : {Case{SV_CXBORDER, 1}, Case{SV_CYBORDER, 1}, Case{SV_CXDLGFRAME, 3},
                          Case{SV_CYDLGFRAME, 3}, Case{SV_CXBYTEALIGN, 1}}) {
        EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, c.index), c.value) << c.index;
    }
    EXPECT_GT(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 0);
    EXPECT_GT(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), 0);
    // An empty optional lets the real value through. That is why SV_CXDLGFRAME is still 3 below,
    // while SV_CXBYTEALIGN changes from 1 to 8.
    PmSeamOverride fake(PmSeam{.sysValue = [](LONG index) {
        return index == SV_CXBYTEALIGN ? std::optional<LONG>(8) : std::nullopt;
    }});
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXBYTEALIGN), 8);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXDLGFRAME), 3);
}

TEST_F(WindowTest, ZOrderRequestsThatChangeNothingAskNothingOfTheWindowSystem) {
    const HWND frame = CreateFrame(0, 0, 10, 10);
    std::vector<HWND> applied;
    // Records the requests that are really carried out, not those made.
    PmSeamOverride watch(
        PmSeam{.zOrderApplied = [&](HWND, HWND behind) { applied.push_back(behind); }});
    // Six requests lead to three changes: the first HWND_TOP, the first HWND_BOTTOM and the final
    // HWND_TOP. The two repeated tops and the repeated bottom are dropped.
    for (HWND behind : {HWND_TOP, HWND_TOP, HWND_TOP, HWND_BOTTOM, HWND_BOTTOM, HWND_TOP}) {
        WinSetWindowPos(frame, behind, 0, 0, 0, 0, SWP_ZORDER);
    }
    EXPECT_EQ(applied, (std::vector<HWND>{HWND_TOP, HWND_BOTTOM, HWND_TOP}));
    // Activation may raise the window: the next request for the bottom is carried out again.
    WinSetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_ZORDER);
    WinSetActiveWindow(HWND_DESKTOP, frame);
    WinSetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_ZORDER);
    // Three from the loop and one for each request for the bottom. Without the activation between
    // them the second would count as a repeat, and the total would be 4.
    EXPECT_EQ(applied.size(), 5u);
}

TEST_F(WindowTest, StringsLoadByIdAndAreCutAtWholeCharacters) {
    std::array<char, 22> buffer{};
    EXPECT_EQ(WinLoadString(hab, 0, 101, static_cast<LONG>(buffer.size()), buffer.data()), 10);
    EXPECT_STREQ(buffer.data(), "Kavoli.hlp");
    // A buffer of 3 leaves 2 bytes for text. The character after "M" does not fit whole, so it is
    // left out and the length is 1.
    EXPECT_EQ(WinLoadString(hab, 0, 102, 3, buffer.data()), 1);
    EXPECT_STREQ(buffer.data(), "M");
    // An unknown id gives length 0 and also empties the buffer, which still held "M" from the call
    // before.
    EXPECT_EQ(WinLoadString(hab, 0, 555, static_cast<LONG>(buffer.size()), buffer.data()), 0);
    EXPECT_STREQ(buffer.data(), "");
}

TEST_F(WindowTest, FramesTakeTheirAcceleratorTableAndSwitchEntry) {
    const HWND frame = CreateFrame(0, 0, 10, 10, FCF_ICON | FCF_ACCELTABLE);
    SWCNTRL entry;
    entry.hwnd = frame;
    std::strcpy(entry.szSwtitle, "Kavoli V2.00");
    EXPECT_NE(WinAddSwitchEntry(&entry), 0u);
    // The same entry with a handle that names no window is refused with 0.
    entry.hwnd = 0x999999;
    EXPECT_EQ(WinAddSwitchEntry(&entry), 0u);
}

} // namespace
