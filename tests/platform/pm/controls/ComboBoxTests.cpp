// Combo boxes: the list kept by LM_ messages, selection into the entry field, notifications.
#include "ControlTestSupport.h"

#include <array>
#include <string>
#include <vector>

namespace {

class ComboBoxTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        dialog = LoadControlsDialog();
        combo = WinWindowFromID(dialog, simpleComboId);
    }

    // The result is the index where the item landed, or a negative code such as LIT_ERROR.
    // SHORT1FROMMR gives an unsigned value, and the cast to SHORT brings the sign back.
    SHORT Insert(HWND hwnd, SHORT where, const char* text) {
        return static_cast<SHORT>(
            SHORT1FROMMR(WinSendMsg(hwnd, LM_INSERTITEM, MPFROMSHORT(where), MPFROMP(text))));
    }

    // Reads the list back by index, one item at a time. The 64 bytes of the buffer include the
    // terminating zero, so an item longer than 63 bytes would not come back whole.
    std::vector<std::string> Items(HWND hwnd) {
        std::vector<std::string> items;
        const auto count = static_cast<SHORT>(WinSendMsg(hwnd, LM_QUERYITEMCOUNT, 0, 0));
        for (SHORT i = 0; i < count; ++i) {
            std::array<char, 64> text{};
            WinSendMsg(hwnd, LM_QUERYITEMTEXT, MPFROM2SHORT(i, text.size()), MPFROMP(text.data()));
            items.emplace_back(text.data());
        }
        return items;
    }

    std::string FieldText(HWND hwnd) {
        std::array<char, 64> text{};
        WinQueryWindowText(hwnd, static_cast<LONG>(text.size()), text.data());
        return text.data();
    }

    SHORT Selection(HWND hwnd) {
        return static_cast<SHORT>(
            SHORT1FROMMR(WinSendMsg(hwnd, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0)));
    }

    HWND dialog = 0;
    HWND combo = 0;
};

struct InsertCase {
    const char* name;
    SHORT where;
    std::vector<std::string> expected;
};

TEST_F(ComboBoxTest, ItemsGoWhereTheInsertionAsks) {
    const std::vector<const char*> names{"Neujahr", "Heiligabend", "Allerheiligen", "Zoo",
                                         "Geburtstag"};
    const std::array cases{
        InsertCase{"ascending",
                   LIT_SORTASCENDING,
                   {"Allerheiligen", "Geburtstag", "Heiligabend", "Neujahr", "Zoo"}},
        InsertCase{"descending",
                   LIT_SORTDESCENDING,
                   {"Zoo", "Neujahr", "Heiligabend", "Geburtstag", "Allerheiligen"}},
        InsertCase{"at the end",
                   LIT_END,
                   {"Neujahr", "Heiligabend", "Allerheiligen", "Zoo", "Geburtstag"}},
        InsertCase{"each at the front",
                   0,
                   {"Geburtstag", "Zoo", "Allerheiligen", "Heiligabend", "Neujahr"}},
    };
    for (const InsertCase& c : cases) {
        // Each case fills an empty list, so the order found depends only on its position argument.
        // With 0, every new name pushes the earlier ones down, and the list ends up as names
        // reversed.
        WinSendMsg(combo, LM_DELETEALL, 0, 0);
        for (const char* name : names) {
            EXPECT_GE(Insert(combo, c.where, name), 0) << c.name;
        }
        EXPECT_EQ(Items(combo), c.expected) << c.name;
    }
    // The list still holds the five names of the last case. The refused -7 adds nothing, so the
    // next item gets index 5, the end, although 99 was asked for.
    EXPECT_EQ(Insert(combo, -7, "x"), LIT_ERROR);
    EXPECT_EQ(Insert(combo, 99, "Ende"), 5) << "an index past the end is the end";
}

TEST_F(ComboBoxTest, SelectingPutsTheItemIntoTheEntryFieldAndNotifiesOnce) {
    // Sorting puts "Heiligabend" at 0 and "Tag der Arbeit" at 1 although they are inserted the
    // other way round, so index 1 below means the latter.
    Insert(combo, LIT_SORTASCENDING, "Tag der Arbeit");
    Insert(combo, LIT_SORTASCENDING, "Heiligabend");
    EXPECT_EQ(Selection(combo), LIT_NONE);
    EXPECT_TRUE(WinSendMsg(combo, LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE)));
    EXPECT_EQ(FieldText(combo), "Tag der Arbeit");
    EXPECT_EQ(Selection(combo), 1);
    // Selecting the selected item again and asking for an index that doesn't exist must both stay
    // silent, or the counts below would exceed 1.
    WinSendMsg(combo, LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
    EXPECT_FALSE(WinSendMsg(combo, LM_SELECTITEM, MPFROMSHORT(5), MPFROMSHORT(TRUE)));
    const std::vector<USHORT> codes = CodesFrom(static_cast<USHORT>(simpleComboId));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_LBSELECT), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_EFCHANGE), 1);

    // "Allerheiligen" sorts to the front and moves the selected item from 1 to 2. Deleting index 2
    // then removes the selected item itself, which ends the selection.
    Insert(combo, LIT_SORTASCENDING, "Allerheiligen");
    EXPECT_EQ(Selection(combo), 2) << "the selection stays on its item";
    WinSendMsg(combo, LM_DELETEITEM, MPFROMSHORT(2), 0);
    EXPECT_EQ(Selection(combo), LIT_NONE);
    EXPECT_EQ(FieldText(combo), "Tag der Arbeit") << "the entry field keeps its text";
    WinSendMsg(combo, LM_DELETEALL, 0, 0);
    EXPECT_EQ(WinSendMsg(combo, LM_QUERYITEMCOUNT, 0, 0), 0u);
}

TEST_F(ComboBoxTest, AClickInTheListSelectsAndNotifies) {
    for (int i = 0; i < 30; ++i) {
        // The number in the text is 100 plus the index, so the expected text follows from
        // whichever row the click hits, and the test needs no row height.
        const std::string name = "Feiertag " + std::to_string(100 + i);
        Insert(combo, LIT_END, name.c_str());
    }
    SWP swp;
    WinQueryWindowPos(combo, &swp);
    // Presentation Manager counts y from the bottom, so a point 80 below the top edge is swp.cy -
    // 80, which is 110 for a height of 190.
    ClickAt(combo, 20, swp.cy - 80); // in the list, below the entry field
    const SHORT selected = Selection(combo);
    ASSERT_GE(selected, 0);
    EXPECT_EQ(FieldText(combo), "Feiertag " + std::to_string(100 + selected));
    const std::vector<USHORT> codes = CodesFrom(static_cast<USHORT>(simpleComboId));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_LBSELECT), 1);
    for (const Notification& n : Notifications()) {
        EXPECT_EQ(n.mp2, combo);
    }
}

TEST_F(ComboBoxTest, ItemTextsAreCopiedWholeCharactersOnly) {
    Insert(combo, LIT_END, "Mär");
    // The text takes 4 bytes in UTF-8, two of them for "ä". A buffer of 3 has room for 2 bytes and
    // the zero, and filling both would split "ä", so only "M" is copied and the count is 1.
    std::array<char, 3> small{'x', 'x', 'x'};
    EXPECT_EQ(
        WinSendMsg(combo, LM_QUERYITEMTEXT, MPFROM2SHORT(0, small.size()), MPFROMP(small.data())),
        1u);
    EXPECT_STREQ(small.data(), "M");
    EXPECT_EQ(WinSendMsg(combo, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(0), 0), 4u);
    // There is no item 3, so the answer is 0, and the 'x' must give way to a terminating zero.
    std::array<char, 8> none{'x'};
    EXPECT_EQ(
        WinSendMsg(combo, LM_QUERYITEMTEXT, MPFROM2SHORT(3, none.size()), MPFROMP(none.data())),
        0u);
    EXPECT_STREQ(none.data(), "");
}

struct SearchCase {
    const char* name;
    USHORT flags;
    SHORT after;
    const char* text;
    SHORT expected;
};

TEST_F(ComboBoxTest, SearchFindsWholeTextsPrefixesAndParts) {
    for (const char* zone : {"EET-2EES", "CET-1CES", "GMT0BST", "cet-1ces"}) {
        Insert(combo, LIT_END, zone);
    }
    // Flags of 0 compare whole texts and ignore case. The search starts behind the given index:
    // after 2 it looks at item 3, then wraps to item 0, where "EET-2EES" is.
    const std::array cases{
        SearchCase{"whole, any case", 0, LIT_FIRST, "CET-1CES", 1},
        SearchCase{"whole, case-sensitive, after the first", LSS_CASESENSITIVE, 1, "cet-1ces", 3},
        SearchCase{"prefix", LSS_PREFIX, LIT_FIRST, "GMT", 2},
        SearchCase{"part", LSS_SUBSTRING, LIT_FIRST, "2EE", 0},
        SearchCase{"wraps round", 0, 2, "EET-2EES", 0},
        SearchCase{"none", 0, LIT_FIRST, "PST8PDT", LIT_NONE},
    };
    for (const SearchCase& c : cases) {
        const auto found = static_cast<SHORT>(SHORT1FROMMR(
            WinSendMsg(combo, LM_SEARCHSTRING, MPFROM2SHORT(c.flags, c.after), MPFROMP(c.text))));
        EXPECT_EQ(found, c.expected) << c.name;
    }
}

TEST_F(ComboBoxTest, TheEntryFieldTakesTextAndTypingWithinItsLimit) {
    const HWND dropDown = WinWindowFromID(dialog, dropDownComboId);
    WinSetWindowText(dropDown, "CET-1CES");
    EXPECT_EQ(FieldText(dropDown), "CET-1CES");
    // The field holds eight characters, so a limit of 10 lets "D" and "S" in and refuses the other
    // four. The three CBN_EFCHANGE counted below are the text set above and these two letters.
    WinSendMsg(dropDown, EM_SETTEXTLIMIT, MPFROMSHORT(10), 0);
    WinSetFocus(HWND_DESKTOP, dropDown);
    InjectKey(dropDown, VK_END, 0, 0, false);
    TypeText(dropDown, "DSTXYZ");
    EXPECT_EQ(FieldText(dropDown), "CET-1CESDS");
    EXPECT_TRUE(WinSendMsg(dropDown, EM_QUERYCHANGED, 0, 0));
    const std::vector<USHORT> codes = CodesFrom(static_cast<USHORT>(dropDownComboId));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_EFCHANGE), 3);

    const HWND listOnly = WinWindowFromID(dialog, dropDownListComboId);
    Insert(listOnly, LIT_END, "keine");
    TypeText(listOnly, "abc");
    EXPECT_EQ(FieldText(listOnly), "") << "a drop-down list has no typing";
    WinSendMsg(listOnly, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    EXPECT_EQ(FieldText(listOnly), "keine");
}

TEST_F(ComboBoxTest, TheDropDownListOpensAndTheArrowKeysSelect) {
    const HWND dropDown = WinWindowFromID(dialog, dropDownComboId);
    for (const char* zone : {"EET-2EES", "CET-1CES", "GMT0BST"}) {
        Insert(dropDown, LIT_END, zone);
    }
    EXPECT_FALSE(WinSendMsg(dropDown, CBM_ISLISTSHOWING, 0, 0));
    WinSendMsg(dropDown, CBM_SHOWLIST, MPFROMSHORT(TRUE), 0);
    EXPECT_TRUE(WinSendMsg(dropDown, CBM_ISLISTSHOWING, 0, 0));
    WinSendMsg(dropDown, CBM_SHOWLIST, MPFROMSHORT(FALSE), 0);
    EXPECT_FALSE(WinSendMsg(dropDown, CBM_ISLISTSHOWING, 0, 0));

    WinSetFocus(HWND_DESKTOP, dropDown);
    // The list is hidden again, yet Down still selects: first item 0, then item 1. Each move sends
    // CBN_LBSELECT, hence 2, while showing the list accounts for the one CBN_SHOWLIST and hiding
    // it adds none.
    InjectKey(dropDown, VK_DOWN, 0, 0, false);
    InjectKey(dropDown, VK_DOWN, 0, 0, false);
    DispatchPending();
    EXPECT_EQ(Selection(dropDown), 1);
    EXPECT_EQ(FieldText(dropDown), "CET-1CES");
    const std::vector<USHORT> codes = CodesFrom(static_cast<USHORT>(dropDownComboId));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_SHOWLIST), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_LBSELECT), 2);
}

} // namespace
