// The comparison of recorded messages with a table: what fits a row, optional rows, the windows
// left out, and a listing that marks the first difference.
#include "platform/pm/Pm.h"
#include "tests/support/MessageSequence.h"

#include <string>
#include <vector>

namespace {

// Feeds recordings built by hand to MessagesMatch, so the comparison can be tested without a
// running message loop. Message and PositionChange make the recorded entries, reload is the table
// most of the tests expect, and roles ties the window names in the table to handles. One test
// walks many recordings past the same table and looks at the marked line of the listing, and
// another compares a whole listing letter by letter. The last two cover a role without a window
// and an empty table.
constexpr HWND frame = 0x10001;
constexpr HWND text = 0x10002;
// Has no entry in roles, so messages to it stand for traffic that the comparison has to pass over.
constexpr HWND elsewhere = 0x10003;

SpiedMessage Message(HWND hwnd, ULONG msg, MessageDelivery delivery, MPARAM mp1 = 0,
                     MPARAM mp2 = 0) {
    return SpiedMessage{hwnd, msg, mp1, mp2, delivery, std::nullopt};
}

SpiedMessage PositionChange(HWND hwnd, ULONG flags) {
    // The listing prints flags, place and size for this message instead of mp1, so the mp1 given
    // here does not show up in the expected text.
    SpiedMessage message = Message(hwnd, WM_WINDOWPOSCHANGED, MessageDelivery::Sent, 0x7ff0);
    // Zeroed first, so x and y print as (0, 0) in front of 306 x 13.
    SWP swp{};
    swp.fl = flags;
    swp.cx = 306;
    swp.cy = 13;
    message.swp = swp;
    return message;
}

// The key flags are in the low half of mp1. The last row of reload uses this as its condition: a
// release passes, a press with the flag clear does not.
bool KeyUp(const SpiedMessage& message) {
    return (SHORT1FROMMP(message.mp1) & KC_KEYUP) != 0;
}

// A reload: the message, its font change, a layout whose size may or may not change.
constexpr ExpectedMessage reload[] = {
    Posted("text window", WM_USER),
    Sent("text window", WM_PRESPARAMCHANGED).Mp1(PP_FONTNAMESIZE),
    Sent("frame", WM_WINDOWPOSCHANGED).SwpFlags(SWP_SIZE | SWP_MOVE | SWP_SHOW),
    Sent("frame", WM_SIZE).Optional(),
    Posted("frame", WM_CHAR).Where(KeyUp, "a release"),
};

// One recording to hold against reload. marked is searched for as a part of the marked line, so it
// need not be the whole line, and it stays empty when the recording matches.
struct SequenceCase {
    const char* what;
    std::vector<SpiedMessage> recorded;
    bool matches;
    std::string marked; // what the line marked >> holds, when they differ
};

// The names must be spelled as in the tables, and they are also what the listing prints for a
// window.
const WindowRoles roles = {{"frame", frame}, {"text window", text}};

std::vector<SequenceCase> SequenceCases() {
    // Dispatched is the recorded counterpart of a Posted row, and the listing shows it as posted.
    // The same message recorded as Sent does not fit the row.
    const SpiedMessage user = Message(text, WM_USER, MessageDelivery::Dispatched);
    const SpiedMessage font =
        Message(text, WM_PRESPARAMCHANGED, MessageDelivery::Sent, PP_FONTNAMESIZE);
    const SpiedMessage layout = PositionChange(frame, SWP_SIZE | SWP_MOVE | SWP_SHOW);
    // mp2 holds 0x132 = 306 in its low half and 0xd = 13 in its high half, the same size that
    // PositionChange records.
    const SpiedMessage size = Message(frame, WM_SIZE, MessageDelivery::Sent, 0, 0xd0132);
    const SpiedMessage release =
        Message(frame, WM_CHAR, MessageDelivery::Dispatched, MPFROM2SHORT(KC_KEYUP, 0));
    const SpiedMessage press =
        Message(frame, WM_CHAR, MessageDelivery::Dispatched, MPFROM2SHORT(0, 0));
    // The marked text can come from either column. A missing row is found by what was expected,
    // wrong position flags by what was recorded. The text for the surplus message starts with the
    // bar, which pins it to the recorded column.
    return {
        {"every row", {user, font, layout, size, release}, true, ""},
        {"the optional row left out", {user, font, layout, release}, true, ""},
        {"messages to windows without a role are not compared",
         {Message(elsewhere, WM_TIMER, MessageDelivery::Dispatched), user, font, layout,
          Message(elsewhere, WM_PAINT, MessageDelivery::Sent), release},
         true,
         ""},
        {"a required row missing", {user, layout, release}, false, "WM_PRESPARAMCHANGED"},
        {"sent where the table says posted",
         {Message(text, WM_USER, MessageDelivery::Sent), font, layout, release},
         false,
         "WM_USER  posted"},
        {"another mp1",
         {user, Message(text, WM_PRESPARAMCHANGED, MessageDelivery::Sent, PP_FOREGROUNDCOLOR),
          layout, release},
         false,
         "mp1=0xf"},
        {"other position flags",
         {user, font, PositionChange(frame, SWP_MOVE), release},
         false,
         "fl=SWP_MOVE (0, 0) 306 x 13"},
        {"the condition not met", {user, font, layout, press}, false, "a release"},
        {"the same message to another window",
         {user, Message(frame, WM_PRESPARAMCHANGED, MessageDelivery::Sent, PP_FONTNAMESIZE), layout,
          release},
         false,
         "frame  WM_PRESPARAMCHANGED  sent"},
        {"a message after the last row",
         {user, font, layout, release, user},
         false,
         "|  text window  WM_USER  posted"},
        {"the recording ends early", {user, font}, false, "WM_WINDOWPOSCHANGED"},
    };
}

// The line of the listing that starts with ">>".
std::string MarkedLine(const std::string& listing) {
    // The newline is part of the search because the heading of the listing itself ends in >> and
    // must not be taken for the marked line.
    const std::size_t start = listing.find("\n>>");
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t end = listing.find('\n', start + 1);
    // start is at the newline before the line, so both newlines are cut off: with start 10 and end
    // 20, the nine characters from 11 to 19 remain.
    return listing.substr(start + 1, end - start - 1);
}

TEST(MessageSequenceTest, RecordedMessagesAreComparedRowByRow) {
    for (const SequenceCase& c : SequenceCases()) {
        SCOPED_TRACE(c.what);
        const testing::AssertionResult result = MessagesMatch(reload, c.recorded, roles);
        EXPECT_EQ(static_cast<bool>(result), c.matches) << result.message();
        if (!c.matches) {
            EXPECT_NE(MarkedLine(result.message()).find(c.marked), std::string::npos)
                << result.message();
        }
    }
}

TEST(MessageSequenceTest, TheListingShowsBothSequencesSideBySide) {
    const SpiedMessage user = Message(text, WM_USER, MessageDelivery::Dispatched);
    const std::vector<SpiedMessage> recorded = {
        user, Message(text, WM_PRESPARAMCHANGED, MessageDelivery::Sent, PP_FONTNAMESIZE),
        PositionChange(frame, SWP_SIZE | SWP_MOVE | SWP_SHOW),
        Message(frame, WM_CLOSE, MessageDelivery::Dispatched)};
    // WM_CLOSE does not fit the optional row 3, so that row counts as left out, and the mark falls
    // on the required row 4.
    const std::string listing = MessagesMatch(reload, recorded, roles).message();
    const std::string expected =
        "the messages differ from the table at the line marked >>\n"
        "    expected                                                            |  recorded\n"
        "    0  text window  WM_USER  posted                                     |  text window  "
        "WM_USER  posted  mp1=0x0  mp2=0x0\n"
        "    1  text window  WM_PRESPARAMCHANGED  sent  mp1=0xf                  |  text window  "
        "WM_PRESPARAMCHANGED  sent  mp1=0xf  mp2=0x0\n"
        "    2  frame  WM_WINDOWPOSCHANGED  sent  fl=SWP_SIZE|SWP_MOVE|SWP_SHOW  |  frame  "
        "WM_WINDOWPOSCHANGED  sent  fl=SWP_SIZE|SWP_MOVE|SWP_SHOW (0, 0) 306 x 13\n"
        "    3  frame  WM_SIZE  sent  [optional]                                 |  (left out)\n"
        ">>  4  frame  WM_CHAR  posted  (a release)                              |  frame  "
        "WM_CLOSE  posted  mp1=0x0  mp2=0x0\n";
    EXPECT_EQ(listing, expected);
}

TEST(MessageSequenceTest, ARoleTheComparisonDoesNotNameFails) {
    constexpr ExpectedMessage table[] = {Posted("dialog", WM_COMMAND)};
    const testing::AssertionResult result =
        MessagesMatch(table, {Message(frame, WM_COMMAND, MessageDelivery::Dispatched)}, roles);
    // The table names a role that roles does not have, which must give a failure that quotes the
    // name.
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("\"dialog\""), std::string::npos);
}

TEST(MessageSequenceTest, AnEmptyTableMatchesOnlyNoMessages) {
    // The one message goes to a window without a role, so nothing is left to compare. The same
    // message to the text window counts and is one too many.
    EXPECT_TRUE(MessagesMatch({}, {Message(elsewhere, WM_TIMER, MessageDelivery::Sent)}, roles));
    EXPECT_FALSE(MessagesMatch({}, {Message(text, WM_TIMER, MessageDelivery::Sent)}, roles));
}

} // namespace
