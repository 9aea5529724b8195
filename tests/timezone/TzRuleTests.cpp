#include "tests/support/ScopedEnvironmentVariable.h"
#include "timezone/TzRule.h"

#include <gtest/gtest.h>
#include <limits>
#include <string_view>

namespace {

constexpr TzRuleNumbers CentralEurope = {3, -1, 0, 7200, 10, -1, 0, 10800, 3600};
constexpr TzRuleNumbers NoNumbers = {};
constexpr LONG Max = std::numeric_limits<LONG>::max();
constexpr LONG Min = std::numeric_limits<LONG>::min();

struct ParseCase {
    std::string_view value;
    int result;
    std::string_view stdName, dstName;
    LONG offsetHours, offsetMinutes, offsetSeconds;
    TzRuleNumbers numbers;
};

constexpr ParseCase ParseCases[] = {
    {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 1, "CET", "CES", -1, 0, 0, CentralEurope},
    // No commas: names and offset, no rule numbers.
    {"CET-1CES", 0, "CET", "CES", -1, 0, 0, NoNumbers},
    {"HST10HDT", 0, "HST", "HDT", 10, 0, 0, NoNumbers},
    // Fewer than nine commas keep the numbers read so far.
    {"EST5EDT,4,1,0,7200,10", 0, "EST", "EDT", 5, 0, 0, {4, 1, 0, 7200, 10, 0, 0, 0, 0}},
    {"CET-1CES,3,-1,0,7200,10,-1,0,10800",
     0,
     "CET",
     "CES",
     -1,
     0,
     0,
     {3, -1, 0, 7200, 10, -1, 0, 10800, 0}},
    // Empty numbers read as 0; text between a number and the next comma is skipped.
    {"GMT0BST,,-1,0,3600,10,,0,7200,",
     1,
     "GMT",
     "BST",
     0,
     0,
     0,
     {0, -1, 0, 3600, 10, 0, 0, 7200, 0}},
    {"CET-1CES,3x,-1h,0,7200s,10,-1,0,10800,3600", 1, "CET", "CES", -1, 0, 0, CentralEurope},
    // A tenth number is ignored.
    {"CET-1CES,3,-1,0,7200,10,-1,0,10800,3600,99", 1, "CET", "CES", -1, 0, 0, CentralEurope},
    // strtol details: blanks, a plus sign, a sign without digits.
    {"CET -1CES, 3,+2,-,\t7200,10,-1,0,10800,3600",
     1,
     "CET",
     "CES",
     -1,
     0,
     0,
     {3, 2, 0, 7200, 10, -1, 0, 10800, 3600}},
    // Offsets with minutes and seconds.
    {"NST3:30NDT,3,2,0,7200,11,1,0,7200,3600",
     1,
     "NST",
     "NDT",
     3,
     30,
     0,
     {3, 2, 0, 7200, 11, 1, 0, 7200, 3600}},
    {"ABC-3:30:15DEF", 0, "ABC", "DEF", -3, 30, 15, NoNumbers},
    {"ABC::7DEF", 0, "ABC", "DEF", 0, 0, 7, NoNumbers},
    // Short values: six characters or fewer have no daylight name, fewer than three nothing.
    {"CET-1", 0, "CET", "", -1, 0, 0, NoNumbers},
    {"CET-1C", 0, "CET", "", -1, 0, 0, NoNumbers},
    {"CET-1CE", 0, "CET", "1CE", -1, 0, 0, NoNumbers},
    {"CET", 0, "CET", "", 0, 0, 0, NoNumbers},
    {"CE", 0, "", "", 0, 0, 0, NoNumbers},
    {"", 0, "", "", 0, 0, 0, NoNumbers},
    // Without rules the daylight name is the three characters before the first comma.
    {"CET-1,3,-1,0,7200,10,-1,0,10800,3600", 1, "CET", "T-1", -1, 0, 0, CentralEurope},
    // A comma at position 0, 1 or 2 leaves fewer than three characters before it.
    {",3,-1,0,7200,10,-1,0,10800,3600", 1, ",3,", "", -1, 0, 0, CentralEurope},
    {"X,3,-1,0,7200,10,-1,0,10800,3600", 1, "X,3", "X", 0, 0, 0, CentralEurope},
    {"XY,3,-1,0,7200,10,-1,0,10800,3600", 1, "XY,", "XY", 3, 0, 0, CentralEurope},
    // Names count characters, not bytes, and never split one.
    {"MÄR-1SÜD,3,-1,0,7200,10,-1,0,10800,3600", 1, "MÄR", "SÜD", -1, 0, 0, CentralEurope},
    {"ÄÖ,3,-1,0,7200,10,-1,0,10800,3600", 1, "ÄÖ,", "ÄÖ", 3, 0, 0, CentralEurope},
    {"ÄÄÄ-1Ö", 0, "ÄÄÄ", "", -1, 0, 0, NoNumbers}, // 6 characters in 10 bytes
    {"Mä", 0, "", "", 0, 0, 0, NoNumbers},         // 2 characters in 3 bytes
    {"€€€€€€€", 0, "€€€", "€€€", 0, 0, 0, NoNumbers},
    {"A\xE2\x82-1BCD", 0, "A\xE2\x82", "BCD", -1, 0, 0, NoNumbers}, // a cut-off sequence
    // Numbers beyond LONG's range saturate.
    {"ABC99999999999DEF,99999999999,-99999999999,2147483647,-2147483648,2147483648,0,0,0,0",
     1,
     "ABC",
     "DEF",
     Max,
     0,
     0,
     {Max, Min, Max, Min, Max, 0, 0, 0, 0}},
};

TEST(ParseTzRule, ReadsNamesOffsetAndRuleNumbers) {
    for (const ParseCase& c : ParseCases) {
        SCOPED_TRACE(c.value);
        TzRule rule;
        rule.stdName = "old";
        rule.endSecond = 99;
        EXPECT_EQ(ParseTzRule(c.value, rule), c.result);
        EXPECT_EQ(rule.stdName, c.stdName);
        EXPECT_EQ(rule.dstName, c.dstName);
        EXPECT_EQ(rule.offsetHours, c.offsetHours);
        EXPECT_EQ(rule.offsetMinutes, c.offsetMinutes);
        EXPECT_EQ(rule.offsetSeconds, c.offsetSeconds);
        EXPECT_EQ(ListRuleNumbers(rule), c.numbers);
    }
}

TEST(ParseTzRule, NeverReadsBeyondTheValue) {
    // The digits behind the view must not be taken for part of the number.
    constexpr std::string_view text = "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600123";
    TzRule rule;
    EXPECT_EQ(ParseTzRule(text.substr(0, text.size() - 3), rule), 1);
    EXPECT_EQ(rule.shiftSeconds, 3600);
    EXPECT_EQ(ParseTzRule(text.substr(0, 2), rule), 0);
    EXPECT_EQ(rule.stdName, "");
}

struct ZoneTextCase {
    std::string_view zoneText;
    std::string_view rebuilt;
};

// The ten zone texts the time-zone page offers.
constexpr ZoneTextCase OfferedZones[] = {
    {"EET-2EES", "EET-2EES"}, {"CET-1CES", "CET-1CES"}, {"GMT0BST", "GMTBST"},
    {"AST4ADT", "AST04ADT"},  {"EST5EDT", "EST05EDT"},  {"CST6CDT", "CST06CDT"},
    {"MST7MDT", "MST07MDT"},  {"PST8PDT", "PST08PDT"},  {"AST9ADT", "AST09ADT"},
    {"HST10HDT", "HST10HDT"},
};

TEST(FormatZoneText, RoundTripsTheOfferedZones) {
    for (const ZoneTextCase& c : OfferedZones) {
        SCOPED_TRACE(c.zoneText);
        TzRule rule;
        ASSERT_EQ(ParseTzRule(FormatTzString(c.zoneText, CentralEurope), rule), 1);
        EXPECT_EQ(FormatZoneText(rule), c.rebuilt);
        EXPECT_EQ(ListRuleNumbers(rule), CentralEurope);

        // A string written from the rebuilt text reads back to the same names and offset.
        TzRule again;
        ASSERT_EQ(ParseTzRule(FormatTzString(FormatZoneText(rule), CentralEurope), again), 1);
        EXPECT_EQ(again.stdName, rule.stdName);
        EXPECT_EQ(again.dstName, rule.dstName);
        EXPECT_EQ(again.offsetHours, rule.offsetHours);
        EXPECT_EQ(FormatZoneText(again), c.rebuilt);
    }
}

TEST(FormatZoneText, WritesMinutesAndSecondsOnlyWhenNeeded) {
    const auto text = [](LONG hours, LONG minutes, LONG seconds) {
        TzRule rule;
        rule.stdName = "ABC";
        rule.dstName = "DEF";
        rule.offsetHours = hours;
        rule.offsetMinutes = minutes;
        rule.offsetSeconds = seconds;
        return FormatZoneText(rule);
    };
    EXPECT_EQ(text(0, 0, 0), "ABCDEF");
    EXPECT_EQ(text(3, 30, 0), "ABC03:30DEF");
    EXPECT_EQ(text(-3, 30, 15), "ABC-3:30:15DEF");
    EXPECT_EQ(text(0, 0, 5), "ABC00:00:05DEF");
    EXPECT_EQ(text(-12, -5, 0), "ABC-12:-5DEF");
    EXPECT_EQ(text(123, 0, 0), "ABC123DEF"); // longer fields are never cut
    EXPECT_EQ(FormatZoneText(TzRule{}), "");

    TzRule read;
    ParseTzRule("ABC-3:30:15DEF", read);
    EXPECT_EQ(FormatZoneText(read), "ABC-3:30:15DEF");
}

TEST(FormatTzString, AppendsTheNineNumbersInFull) {
    EXPECT_EQ(FormatTzString("CET-1CES", CentralEurope), "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600");
    EXPECT_EQ(FormatTzString("XYZ", {3, -4, 0, 7200, 10, 4, 6, 86399, -3600}),
              "XYZ,3,-4,0,7200,10,4,6,86399,-3600");
    EXPECT_EQ(FormatTzString("", {Min, Max, 0, 0, 0, 0, 0, 0, 0}),
              ",-2147483648,2147483647,0,0,0,0,0,0,0");
}

TEST(ReadTzRule, ReadsTheVariableAfreshEachTime) {
    ScopedEnvironmentVariable tz("TZ", std::nullopt);
    TzRule rule;
    rule.stdName = "old";
    rule.shiftSeconds = 7;
    EXPECT_EQ(ReadTzRule(rule), 0);
    EXPECT_EQ(rule.stdName, "");
    EXPECT_EQ(rule.shiftSeconds, 0);
    EXPECT_EQ(FormatZoneText(rule), "");

    tz.Set("CET-1CES,3,-1,0,7200,10,-1,0,10800,3600");
    EXPECT_EQ(ReadTzRule(rule), 1);
    EXPECT_EQ(rule.dstName, "CES");
    EXPECT_EQ(ListRuleNumbers(rule), CentralEurope);

    tz.Set("EST5EDT");
    EXPECT_EQ(ReadTzRule(rule), 0);
    EXPECT_EQ(FormatZoneText(rule), "EST05EDT");
    EXPECT_EQ(ListRuleNumbers(rule), NoNumbers);
}

} // namespace
