// Popup menus: item attributes, the chosen command and WM_MENUEND to the owner, the focus while
// a menu is open.
#include "PmTestSupport.h"

#include <array>

namespace {

// Loads a menu from the resources, opens it as a popup and checks what its owner is told. The
// owner is a child of the frame, so a MessageSpy on it shows that the messages go there and not to
// the frame. WinPopupMenu returns while the menu is still open; the tests then inject a key and
// run the loop until the messages are in.
class MenuTest : public PmTest {
protected:
    void SetUp() override {
        PmTest::SetUp();
        frame = CreateFrame(200, 200, 100, 30);
        owner = CreateChild(frame, 0, 0, 100, 30, 2);
        menu = WinLoadMenu(frame, 0, testMenuId);
        ASSERT_NE(menu, 0u);
    }

    static ULONG Attribute(HWND menu, USHORT id) {
        // The mask limits the answer to one bit, so it is either 0 or MIA_DISABLED. TRUE has
        // submenus searched as well.
        return LONGFROMMR(
            WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(MIA_DISABLED)));
    }

    HWND frame = 0;
    HWND owner = 0;
    HWND menu = 0;
};

TEST_F(MenuTest, ItemAttributesFollowSetItemAttr) {
    EXPECT_EQ(Attribute(menu, 2400), MIA_DISABLED); // as the resource has it
    struct Case {
        BOOL available;
        ULONG expected;
    };
    for (const Case& c : {Case{TRUE, 0}, Case{FALSE, MIA_DISABLED}, Case{TRUE, 0}}) {
        // The low half of mp2 says which bits to change, the high half what they become, so 0
        // there enables the item.
        EXPECT_EQ(WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(2400, TRUE),
                             MPFROM2SHORT(MIA_DISABLED, c.available ? 0 : MIA_DISABLED)),
                  TRUE);
        EXPECT_EQ(Attribute(menu, 2400), c.expected);
    }
    // Items of submenus are found only when asked to search them.
    EXPECT_EQ(WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(2401, FALSE),
                         MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED)),
              FALSE);
    EXPECT_EQ(WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(4711, TRUE),
                         MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED)),
              FALSE);
    EXPECT_EQ(WinLoadMenu(frame, 0, 4711), 0u);
}

TEST_F(MenuTest, ChoosingAnItemEndsTheMenuThenPostsItsCommand) {
    MessageSpy spy(owner);
    // The menu opens with item 2100 selected, so Enter alone chooses it.
    ASSERT_TRUE(WinPopupMenu(frame, owner, menu, 10, 10, 2100,
                             PU_POSITIONONITEM | PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 |
                                 PU_MOUSEBUTTON2 | PU_KEYBOARD));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), menu);
    std::array<char, 50> name{};
    WinQueryClassName(WinQueryFocus(HWND_DESKTOP), 50, name.data());
    EXPECT_EQ(std::string(name.data(), 2), "#4");

    InjectKey(menu, VK_NEWLINE, 0, 0, false);
    ASSERT_TRUE(RunUntil([&] { return spy.Messages().size() >= 2; }));
    // WM_MENUEND is sent while the menu closes, and the command follows it, so the owner knows the
    // menu is gone when it acts.
    ASSERT_EQ(spy.MessageIds(), (std::vector<ULONG>{WM_MENUEND, WM_COMMAND}));
    EXPECT_EQ(spy.Messages()[0].delivery, MessageDelivery::Sent);
    EXPECT_EQ(spy.Messages()[0].mp2, menu);
    EXPECT_EQ(SHORT1FROMMP(spy.Messages()[1].mp1), 2100);
    EXPECT_EQ(SHORT1FROMMP(spy.Messages()[1].mp2), CMDSRC_MENU);
    EXPECT_NE(WinQueryFocus(HWND_DESKTOP), menu);
}

TEST_F(MenuTest, EscapeEndsTheMenuWithoutACommand) {
    MessageSpy spy(owner);
    ASSERT_TRUE(WinPopupMenu(frame, owner, menu, 10, 10, 2100, PU_POSITIONONITEM | PU_KEYBOARD));
    InjectKey(menu, VK_ESC, 0, 0, false);
    ASSERT_TRUE(RunUntil([&] { return !spy.Messages().empty(); }));
    // A command would arrive after WM_MENUEND, so the queue is emptied once more before the check
    // that there is none.
    DispatchPending();
    EXPECT_EQ(spy.MessageIds(), std::vector<ULONG>{WM_MENUEND});
}

TEST_F(MenuTest, AMenuGoesWithItsFrame) {
    WinDestroyWindow(frame);
    EXPECT_FALSE(WinIsWindow(hab, menu));
}

} // namespace
