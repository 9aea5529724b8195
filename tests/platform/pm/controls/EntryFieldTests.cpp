// Entry fields: the text limit counted in characters, the changed mark and the notifications.
#include "ControlTestSupport.h"

#include <array>
#include <string>

namespace {

// Drives an entry field in a loaded controls dialog with messages and injected keys, then compares
// its text and the codes recorded from its notifications. Tests load their own dialogs, and the
// limit test loads one per case, so text, limit and changed mark start fresh. Typed input goes
// through TypeText or InjectKey and program text through WinSetWindowText; the text limit is
// expected to bind only the typed input.
class EntryFieldTest : public ControlTest {};

// The 256 bytes must hold the text and its terminating zero. The longest text expected here is 79
// bytes, so nothing is cut.
std::string TextOf(HWND hwnd) {
    std::array<char, 256> buffer{};
    WinQueryWindowText(hwnd, static_cast<LONG>(buffer.size()), buffer.data());
    return buffer.data();
}

struct LimitCase {
    const char* name;
    SHORT limit; // 0: not set (the default)
    std::string typed;
    std::string expected;
};

TEST_F(EntryFieldTest, TypingStopsAtTheTextLimitCountedInCharacters) {
    // In UTF-8 "März" is five bytes but four characters. With a limit of 3, "Mär" must remain,
    // where a count of bytes would already stop after "Mä". The second case does the same for
    // UTF-16, in which the first character takes two units and would use up the limit of 2 alone.
    const std::array cases{
        LimitCase{"umlauts count once", 3, "März", "Mär"},
        LimitCase{"a character beyond the basic plane counts once", 2, "\U0001F600ab",
                  "\U0001F600a"},
        LimitCase{"the default limit is 32", 0, std::string(40, 'x'), std::string(32, 'x')},
        LimitCase{"79 as the display page sets it", 79, std::string(85, '%'), std::string(79, '%')},
        LimitCase{"a limit of 0 refuses nothing", -1, std::string(40, 'y'), std::string(40, 'y')},
    };
    for (const LimitCase& c : cases) {
        const HWND dialog = LoadControlsDialog();
        const HWND field = WinWindowFromID(dialog, entryFieldId);
        if (c.limit != 0) {
            // A negative limit in the table is sent as 0, because 0 in the table means that no
            // message is sent at all.
            WinSendMsg(field, EM_SETTEXTLIMIT, MPFROMSHORT(c.limit < 0 ? 0 : c.limit), 0);
        }
        TypeText(field, c.typed);
        EXPECT_EQ(TextOf(field), c.expected) << c.name;
        // The text read by control id through the dialog must agree with the text read from the
        // field itself.
        const std::string viaDialog = [&] {
            std::array<char, 256> buffer{};
            WinQueryDlgItemText(dialog, entryFieldId, static_cast<LONG>(buffer.size()),
                                buffer.data());
            return std::string(buffer.data());
        }();
        EXPECT_EQ(viaDialog, c.expected) << c.name;
    }
}

TEST_F(EntryFieldTest, ProgramTextLongerThanTheLimitIsKeptAndCanOnlyShrink) {
    const HWND dialog = LoadControlsDialog();
    const HWND field = WinWindowFromID(dialog, entryFieldId);
    WinSendMsg(field, EM_SETTEXTLIMIT, MPFROMSHORT(5), 0);
    WinSetWindowText(field, "Heiligabend");
    EXPECT_EQ(TextOf(field), "Heiligabend");
    // The field holds 11 characters against a limit of 5, so a further one is refused and nothing
    // already there is cut.
    TypeText(field, "x");
    EXPECT_EQ(TextOf(field), "Heiligabend");
    WinSetFocus(HWND_DESKTOP, field);
    // The cursor has to stand at the end for the two backspaces to take "nd" away. The 9
    // characters left are still over the limit.
    InjectKey(field, VK_END, 0, 0, false);
    InjectKey(field, VK_BACKSPACE, 0, 0, false);
    InjectKey(field, VK_BACKSPACE, 0, 0, false);
    DispatchPending();
    EXPECT_EQ(TextOf(field), "Heiligabe");
}

TEST_F(EntryFieldTest, ChangesAreMarkedAndNotified) {
    const HWND dialog = LoadControlsDialog();
    const HWND field = WinWindowFromID(dialog, entryFieldId);
    EXPECT_FALSE(WinSendMsg(field, EM_QUERYCHANGED, 0, 0));
    TypeText(field, "ab");
    EXPECT_TRUE(WinSendMsg(field, EM_QUERYCHANGED, 0, 0));
    EXPECT_FALSE(WinSendMsg(field, EM_QUERYCHANGED, 0, 0)) << "the mark is cleared by the query";
    WinSetWindowText(field, " %F, %t. %B %J %H:%M %W. Woche %Y. Tag ");
    EXPECT_TRUE(WinSendMsg(field, EM_QUERYCHANGED, 0, 0));

    const std::vector<USHORT> codes = CodesFrom(static_cast<USHORT>(entryFieldId));
    // One change for each typed letter of "ab" and one for the text set by the program.
    const std::vector<USHORT> expected{EN_CHANGE, EN_CHANGE, EN_CHANGE};
    EXPECT_EQ(codes, expected) << "the dialog gave the field the focus already";
    for (const Notification& n : Notifications()) {
        EXPECT_EQ(n.mp2, field);
    }
}

TEST_F(EntryFieldTest, FocusMovesAreNotified) {
    const HWND dialog = LoadControlsDialog();
    const HWND field = WinWindowFromID(dialog, entryFieldId);
    const HWND checkBox = WinWindowFromID(dialog, autoCheckId);
    WinSetFocus(HWND_DESKTOP, checkBox);
    // The field has the focus after loading, so it is moved away first and the notifications of
    // that move are dropped. Only the round trip that follows is counted.
    Notifications().clear();
    WinSetFocus(HWND_DESKTOP, field);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), field);
    WinSetFocus(HWND_DESKTOP, checkBox);
    DispatchPending();
    const std::vector<USHORT> expected{EN_SETFOCUS, EN_KILLFOCUS};
    EXPECT_EQ(CodesFrom(static_cast<USHORT>(entryFieldId)), expected);
}

TEST_F(EntryFieldTest, ReadOnlyFieldsRefuseTyping) {
    const HWND dialog = LoadControlsDialog();
    const HWND field = WinWindowFromID(dialog, entryFieldId);
    // FALSE is the expected answer although the change takes effect, as the query after it shows.
    EXPECT_FALSE(WinSendMsg(field, EM_SETREADONLY, MPFROMSHORT(TRUE), 0));
    EXPECT_TRUE(WinSendMsg(field, EM_QUERYREADONLY, 0, 0));
    TypeText(field, "abc");
    EXPECT_EQ(TextOf(field), "");
}

} // namespace
