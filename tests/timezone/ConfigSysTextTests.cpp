/*
 * Checks the text side of replacing the TZ line, without any files: ReplaceTzLines gets a whole
 * config.sys as a string and must give it back without its rule lines and with the new one at the
 * end. The tables leave that last line out of their expected text, and the loops append it.
 * Further tests walk through a text with ReadConfigLinePart, look for control characters and
 * format backup names.
 */
#include "calendar/Utf8Text.h"
#include "timezone/ConfigSysRewrite.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr const char* newRule = "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600";
// Has no line end: the rewritten text stops right after the rule.
const std::string newLine = std::string("SET TZ=") + newRule;

// Repeats a whole string because std::string's own fill constructor takes a single char, too
// little for a multi-byte character such as €.
std::string Repeat(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

struct RewriteCase {
    std::string title;
    std::string before;
    std::string after; // without the new rule line, which always ends the file
};

// The first six characters decide, exactly as written: "SET TZX=1" goes, while "set tz=x" and an
// indented line stay. A last line without an end gets the kind the file uses, so "A\r\nB" becomes
// "A\r\nB\r\n", and a plain \n if the file has none.
std::vector<RewriteCase> LineCases() {
    return {
        {"empty file", "", ""},
        {"no rule line", "REM a\nLIBPATH=.\n", "REM a\nLIBPATH=.\n"},
        {"two rule lines in the middle", "A\nSET TZ=EST5EDT\nB\nSET TZ=GMT0BST,3\nC\n",
         "A\nB\nC\n"},
        {"rule lines first and last", "SET TZ=x\nA\nSET TZ=y\n", "A\n"},
        {"only rule lines", "SET TZ=x\r\nSET TZ=y\r\n", ""},
        {"six characters are enough", "SET TZ\nSET TZX=1\nA\n", "A\n"},
        {"lower case, mixed case and indented lines are kept",
         "set tz=x\nSet TZ=y\n  SET TZ=z\n\tSET TZ=w\nREM SET TZ=v\n",
         "set tz=x\nSet TZ=y\n  SET TZ=z\n\tSET TZ=w\nREM SET TZ=v\n"},
        {"missing line end is ended", "A\nB", "A\nB\n"},
        {"missing line end in a CRLF file", "A\r\nB", "A\r\nB\r\n"},
        {"single line without end", "REM", "REM\n"},
        {"CRLF file", "A\r\nSET TZ=x\r\nB\r\n", "A\r\nB\r\n"},
        {"last line is an unended rule line", "A\r\nSET TZ=x", "A\r\n"},
        {"end-of-file mark after the last line", "A\r\n\x1a", "A\r\n"},
        {"end-of-file mark right behind the text", "A\x1a\x1a", "A\n"},
        {"control characters inside are kept", "A\x1a\nB\tC\n", "A\x1a\nB\tC\n"},
        {"UTF-8 lines", "REM Zeitzone für März\nSET TZ=x\n", "REM Zeitzone für März\n"},
    };
}

TEST(ReplaceTzLines, DropsRuleLinesAndEndsWithTheNewOne) {
    for (const RewriteCase& c : LineCases()) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(ReplaceTzLines(c.before, newRule), c.after + newLine);
    }
}

// Lines of more than 511 characters go in parts; only a part that begins with "SET TZ" is left
// out, and a left-out continuation keeps its line end, so the next line stays a line of its own.
TEST(ReplaceTzLines, ReadsLongLinesInPartsOf511Characters) {
    // Fills the first part exactly, so "SET TZ=old" begins the second part and is dropped. After
    // 510 x the S still belongs to the first part, and the second, beginning with "ET TZ", stays.
    const std::string x511 = std::string(511, 'x');
    // The long rule line has 7 + 600 characters: its first part of 511 is dropped, and the 96 y
    // left over stay as a line.
    const std::vector<RewriteCase> cases{
        {"long line kept whole", std::string(1500, 'x') + "\nB\n",
         std::string(1500, 'x') + "\nB\n"},
        {"rule text as second part is dropped", x511 + "SET TZ=old\nB\n", x511 + "\nB\n"},
        {"rule text one character earlier is not a part", std::string(510, 'x') + "SET TZ=old\n",
         std::string(510, 'x') + "SET TZ=old\n"},
        {"characters are counted, not bytes", "ä" + std::string(510, 'x') + "SET TZ=old\r\nB\r\n",
         "ä" + std::string(510, 'x') + "\r\nB\r\n"},
        {"multi-byte line one character short", "ä" + std::string(509, 'x') + "SET TZ=old\n",
         "ä" + std::string(509, 'x') + "SET TZ=old\n"},
        {"parts of three-byte characters", Repeat("€", 511) + "SET TZ=old\n" + "B\n",
         Repeat("€", 511) + "\nB\n"},
        {"long rule line leaves its tail", "SET TZ=" + std::string(600, 'y') + "\n",
         std::string(7 + 600 - 511, 'y') + "\n"},
        {"third part dropped at the unended end", x511 + x511 + "SET TZ=q", x511 + x511 + "\n"},
    };
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(ReplaceTzLines(c.before, newRule), c.after + newLine);
    }
}

TEST(ReadConfigLinePart, NeverSplitsACharacter) {
    const std::string text = Repeat("€", 1000) + "\n" + "Ende";
    std::vector<std::size_t> characters;
    for (std::size_t position = 0; position < text.size();) {
        const std::string_view part = ReadConfigLinePart(text, position);
        // An empty part would not move position on, and the loop would never end.
        ASSERT_FALSE(part.empty());
        characters.push_back(CountUtf8Characters(part));
        // The prefix with the counted number of characters must be as long as the part, so that no
        // bytes are left over at its end.
        EXPECT_EQ(Utf8Prefix(part, characters.back()).size(), part.size());
        position += part.size();
    }
    // The line end counts as a character of its line: 1000 € and \n are 1001, read as 511 and 490.
    // "Ende" follows without a line end.
    EXPECT_EQ(characters, (std::vector<std::size_t>{511, 489 + 1, 4}));
}

TEST(ContainsControlCharacter, FindsLineBreaksAndOtherControls) {
    struct ControlCase {
        const char* text;
        bool expected;
    };
    // The text with the no-break space is written as two literals because a B right after \xa0
    // would be read as another digit of the escape.
    constexpr ControlCase cases[]{
        {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", false},
        {"MEZ-1MES,3,-1,0,7200,10,-1,0,10800,3600", false},
        {"Mär-1Aug", false},
        {"A\xc2\xa0"
         "B",
         false}, // no-break space
        {"", false},
        {"CET-1CES\n,3", true},
        {"CET\r", true},
        {"\tCET", true},
        {"CET\x1b[0m", true},
        {"CET\x7f", true},
        {"CET\xc2\x85", true},     // next line
        {"CET\xc2\x9f", true},     // last C1 control
        {"CET\xe2\x80\xa8", true}, // line separator
        {"CET\xe2\x80\xa9", true}, // paragraph separator
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ContainsControlCharacter(c.text), c.expected);
    }
    // The length is given because a plain C string would end before the zero byte that is to be
    // found.
    EXPECT_TRUE(ContainsControlCharacter(std::string_view("CET\0", 4)));
}

TEST(FormatBackupName, UsesThreeDigits) {
    EXPECT_EQ(FormatBackupName('C', 0), "C:\\config.000");
    EXPECT_EQ(FormatBackupName('C', 7), "C:\\config.007");
    EXPECT_EQ(FormatBackupName('D', 99), "D:\\config.099");
}

} // namespace
