/*
 * Feeds argument lists straight to ParseTextArguments, without starting the executable, and checks
 * what comes back. A result holds either a request or an error text: the table of bad arguments
 * expects no request and a certain piece of the message, the other tests expect a request and look
 * at its fields. Because no process is started, many combinations can be tried cheaply, while the
 * tests that run the tool check exit codes and printed lines.
 */
#include "tools/text/TextArguments.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// errorPart is only searched for within the message, so the rest of the wording may change without
// breaking a case.
struct BadCase {
    std::vector<std::string> arguments;
    std::string errorPart;
};

TEST(TextArguments, RejectsBadArgumentsWithOneClearLine) {
    // Limits are tried right at their edge: 65536 is one above the largest capacity and 4294967296
    // is 2 to the power of 32, one more than 32 bits can hold. Other cases pair options that are
    // valid alone but not together.
    const std::vector<BadCase> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-q"}, "unknown option '-q'"},
        {{"--date", "2023-02-29"}, "day 29 does not exist"},
        {{"--date", "2024-13-01"}, "month 13 does not exist"},
        {{"--date", "2024-00-10"}, "month 0 does not exist"},
        {{"--date", "24-01-01"}, "expected YYYY-MM-DD"},
        {{"--date", "0000-01-01"}, "0001 to 9999"},
        {{"--time", "25:00:00"}, "out of range"},
        {{"--time", "12:60:00"}, "out of range"},
        {{"--time", "1:00:00"}, "expected HH:MM:SS"},
        {{"--moon", "--count", "0"}, "expected 1 to 1000"},
        {{"--moon", "--count", "-3"}, "expected 1 to 1000"},
        {{"--moon", "--count", "1000000000000"}, "expected 1 to 1000"},
        {{"--moon", "--count", "5x"}, "expected 1 to 1000"},
        {{"--capacity", "65536"}, "expected 0 to 65535"},
        {{"--capacity", "-1"}, "expected 0 to 65535"},
        {{"--dst", "abc"}, "whole number"},
        {{"--dst", "4294967296"}, "whole number"},
        {{"--date"}, "needs a value"},
        {{"--moon=1"}, "takes no value"},
        {{"%H", "%M"}, "more than one FORMAT"},
        {{"--count", "3"}, "goes with --moon"},
        {{"--moon", "--time", "10:00:00"}, "--moon takes only"},
        {{"--moon", "%H"}, "--moon takes only"},
        {{"--dst-at", "2024-03-31"}, "expected YYYY-MM-DDTHH:MM:SS"},
        {{"--dst-at", "2024-03-31T24:00:00"}, "out of range"},
        {{"--dst-at", "2024-03-31T02:00:00", "--date", "2024-01-01"}, "takes no other option"},
        {{"--dst-at", "2024-03-31T02:00:00", "--moon"}, "cannot be combined"},
    };
    for (const auto& c : cases) {
        const ParsedArguments parsed = ParseTextArguments(c.arguments);
        // front() names the case in a failure message, so a case needs at least one argument.
        EXPECT_FALSE(parsed.request) << c.arguments.front();
        EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos)
            << c.arguments.front() << ": " << parsed.error;
        // The message must come without a line end; the executable's error output is expected to
        // hold exactly one.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

TEST(TextArguments, ReadsClockTextRequest) {
    // Mixes both ways of giving a value, --time=... and a separate argument. Capacity 0 is the
    // lowest one allowed and must be kept as a real value, not be taken for a missing one and
    // replaced by 260.
    const auto parsed = ParseTextArguments(
        {"--date", "2024-02-29", "--time=23:59:59", "--dst", "3600", "--capacity", "0", "%T"});
    // Stops here on failure, since the next line dereferences the request.
    ASSERT_TRUE(parsed.request) << parsed.error;
    const TextRequest& r = *parsed.request;
    EXPECT_EQ(r.mode, TextMode::ClockText);
    EXPECT_EQ(r.date->day, 29);
    EXPECT_EQ(r.date->month, 2);
    EXPECT_EQ(r.date->year, 2024);
    // The weekday is not among the arguments; it has to be worked out from the date.
    EXPECT_EQ(r.date->weekday, 4); // a Thursday
    EXPECT_EQ(r.time->hours, 23);
    EXPECT_EQ(r.time->seconds, 59);
    EXPECT_EQ(r.dstState, 3600);
    EXPECT_EQ(r.capacity, 0);
    EXPECT_EQ(r.format, "%T");
}

TEST(TextArguments, DefaultsAndSpecialForms) {
    const auto plain = ParseTextArguments({});
    ASSERT_TRUE(plain.request);
    EXPECT_EQ(plain.request->format, " %F, %t. %B %J %H:%M  %W. Woche %Y. Tag ");
    EXPECT_EQ(plain.request->capacity, 260);
    EXPECT_EQ(plain.request->dstState, -1);
    EXPECT_FALSE(plain.request->date);

    // Everything behind "--" is text. Without it, a format that starts with a dash would be
    // refused as an unknown option, as "-q" is.
    const auto dashed = ParseTextArguments({"--", "-%H-"});
    ASSERT_TRUE(dashed.request);
    EXPECT_EQ(dashed.request->format, "-%H-");

    const auto moon = ParseTextArguments({"--moon", "--count", "1000"});
    ASSERT_TRUE(moon.request);
    EXPECT_EQ(moon.request->mode, TextMode::MoonPhases);
    EXPECT_EQ(moon.request->count, 1000);

    // --help wins over a wrong option that follows it.
    const auto help = ParseTextArguments({"--help", "--bogus"});
    ASSERT_TRUE(help.request);
    EXPECT_EQ(help.request->mode, TextMode::Help);
}

} // namespace
