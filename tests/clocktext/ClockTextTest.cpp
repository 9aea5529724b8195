/*
 * Tests FormatClockText, which expands percent codes in a format into clock text of at most a
 * given number of characters. Most tests are tables of FormatCase rows run through ExpectFormats,
 * with dates from MakeDateTime. PlainExpansion is a second, simple implementation of the same
 * rules, and random formats are run through both and compared. What the text takes from the
 * machine is set by the tests: TZ through an environment variable held for one block, and drives
 * through the MachineSeam override of the DriveFreeSpace fixture.
 */
#include "clocktext/ClockText.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarNames.h"
#include "calendar/HolidayTable.h"
#include "calendar/Utf8Text.h"
#include "platform/cp/MachineSeam.h"
#include "tests/support/ScopedEnvironmentVariable.h"
#include "timezone/TzRule.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// Roomy enough that the rows using it are not cut; tests of the room rules give small capacities
// of their own.
constexpr USHORT ClockCapacity = 150;

// Without a time the result is midnight. As this function is not constexpr, the tables that hold
// its results are const and are filled at run time.
DATETIME MakeDateTime(USHORT year, UCHAR month, UCHAR day, UCHAR hours = 0, UCHAR minutes = 0,
                      UCHAR seconds = 0) {
    DATETIME dateTime;
    dateTime.year = year;
    dateTime.month = month;
    dateTime.day = day;
    dateTime.hours = hours;
    dateTime.minutes = minutes;
    dateTime.seconds = seconds;
    // Derived from the date, so that a row cannot name a weekday that contradicts it. A test that
    // wants a wrong weekday overwrites the field afterwards.
    dateTime.weekday = static_cast<UCHAR>(
        DayOfWeek(static_cast<SHORT>(day), static_cast<float>(month), static_cast<SHORT>(year)));
    return dateTime;
}

const DATETIME ChristmasEve2020 = MakeDateTime(2020, 12, 24, 17, 5, 9); // a Thursday

// The capacity counts characters, not bytes, which matters for rows with umlauts.
struct FormatCase {
    USHORT capacity;
    std::string_view format;
    DATETIME dateTime;
    std::string_view expected;
};

// Passes 0 as the last argument, which stands for standard time; the time zone test calls the
// function directly to vary it.
void ExpectFormats(const auto& cases) {
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatClockText(c.capacity, c.format, c.dateTime, 0), c.expected)
            << "capacity " << c.capacity << " format \"" << c.format << '"';
    }
}

TEST(FormatClockText, DefaultDateAndNumberFormatsOnChristmasEve) {
    // The leap year 2020 has 335 days up to the end of November, so 24 December is day 359. It is
    // the 52nd Thursday of the year, hence week 52.
    const std::array<FormatCase, 3> cases = {{
        {ClockCapacity, " %F, %t. %B %J %H:%M  %W. Woche %Y. Tag ", ChristmasEve2020,
         " Heiligabend, 24. Dezember 2020 17:05  52. Woche 359. Tag "},
        {200, "%A, %t. %b %J", ChristmasEve2020, "Donnerstag, 24. Dez 2020"},
        {ClockCapacity, "%a %m/%j %S", ChristmasEve2020, "Do 12/20 09"},
    }};
    ExpectFormats(cases);
}

TEST(FormatClockText, NumbersAndNames) {
    // Numbers keep a fixed width: day of year, week and full year are padded with spaces to 3, 2
    // and 4 places, the short year with a zero. 1 March 2024 is day 31 + 29 + 1 = 61.
    const std::array<FormatCase, 9> cases = {{
        {ClockCapacity, "%Y", MakeDateTime(2024, 3, 1), " 61"},
        {ClockCapacity, "%Y|%W", MakeDateTime(2024, 1, 1), "  1| 1"},
        {ClockCapacity, "%W", MakeDateTime(2016, 1, 4), " 1"},
        {ClockCapacity, "%J %j", MakeDateTime(2016, 1, 4), "2016 16"},
        {ClockCapacity, "%j", MakeDateTime(2005, 1, 4), "05"},
        {ClockCapacity, "%J", MakeDateTime(812, 1, 4), " 812"},
        {ClockCapacity, "%b|%B", MakeDateTime(2024, 3, 1), "Mär|März"},
        {ClockCapacity, "%F", MakeDateTime(2024, 1, 6), "Heilige Drei Könige"},
        {ClockCapacity, "%F", MakeDateTime(2024, 1, 2), "Dienstag"},
    }};
    ExpectFormats(cases);
}

TEST(FormatClockText, HoursOfTheTwelveHourClock) {
    // Just the hours above 12 are reduced, so midnight shows as 00 and noon as 12; the change from
    // AM to PM comes at 12.
    const std::array<FormatCase, 6> cases = {{
        {ClockCapacity, "%h %P %p", MakeDateTime(2024, 1, 1, 0, 30), "00 AM am"},
        {ClockCapacity, "%h %P %p", MakeDateTime(2024, 1, 1, 11, 59), "11 AM am"},
        {ClockCapacity, "%h %P %p", MakeDateTime(2024, 1, 1, 12, 0), "12 PM pm"},
        {ClockCapacity, "%h %P %p", MakeDateTime(2024, 1, 1, 13, 0), "01 PM pm"},
        {ClockCapacity, "%h %P %p", MakeDateTime(2024, 1, 1, 23, 0), "11 PM pm"},
        {ClockCapacity, "%H", MakeDateTime(2024, 1, 1, 23, 0), "23"},
    }};
    ExpectFormats(cases);
}

TEST(FormatClockText, PercentSignsAndUnknownCodes) {
    // An unknown code loses its percent sign and keeps its letter. In "%%%" the first two signs
    // give one, and the third has nothing after it and vanishes.
    const std::array<FormatCase, 6> cases = {{
        {ClockCapacity, "%Q", ChristmasEve2020, "Q"},
        {ClockCapacity, "100%", ChristmasEve2020, "100"},
        {ClockCapacity, "%", ChristmasEve2020, ""},
        {ClockCapacity, "50%% Rabatt", ChristmasEve2020, "50% Rabatt"},
        {ClockCapacity, "%%%", ChristmasEve2020, "%"},
        {ClockCapacity, "%ä!", ChristmasEve2020, "ä!"}, // a non-ASCII letter shows whole
    }};
    ExpectFormats(cases);
}

// A code whose room does not fit drops its "%" and shows its letter; later shorter codes can
// still fit; output stops at capacity characters.
TEST(FormatClockText, RoomRulesCountCharacters) {
    const DATETIME march = MakeDateTime(2024, 3, 14, 8, 7);
    // A weekday or month code needs the room of the whole name even when it writes the short form.
    // "%a" on a Thursday asks for the 10 characters of Donnerstag: capacity 9 refuses all four
    // codes, while capacity 10 takes the first and leaves 8, too few for the next.
    const std::array<FormatCase, 12> cases = {{
        {10, "Datum: %B!", MakeDateTime(2024, 12, 2), "Datum: B!"},
        {9, "%a%a%a%a", ChristmasEve2020, "aaaa"},
        {10, "%a%a%a%a", ChristmasEve2020, "Doaaa"},
        {6, "12345%H", march, "12345H"},
        {7, "12345%H", march, "1234508"},
        {7, "%B%M", march, "März07"}, // "März" is four characters although five bytes
        {4, "%b", march, "Mär"},      // %b needs the room of "März"
        {3, "%b", march, "b"},
        {5, "ÄÖÜäöüß", march, "ÄÖÜäö"},
        {0, "abc", march, ""},
        {3, "abcdef", march, "abc"},
        {2, "%%%%%%", march, "%%"},
    }};
    ExpectFormats(cases);
}

TEST(FormatClockText, FormatEndsAtEmbeddedNul) {
    // The sv suffix keeps the characters after the NUL in the view. A plain literal would already
    // end there, and the function's own stop would go untested.
    EXPECT_EQ(FormatClockText(ClockCapacity, "%H\0%M"sv, ChristmasEve2020, 0), "17");
}

// The literals are split after \x80 because a hex escape takes in all hex digits that follow, and
// the letter b is one of them.
TEST(FormatClockText, InvalidUtf8IsCopiedByteForByteWithinCapacity) {
    // Stray continuation byte, a lead byte without continuation, a cut-off sequence at the end.
    const std::string_view format = "a\x80"
                                    "b\xC3z\xE2\x82"sv;
    const std::string text = FormatClockText(ClockCapacity, format, ChristmasEve2020, 0);
    EXPECT_EQ(text, format);
    // Each of the seven bytes counts as one character here, including both bytes of the cut-off
    // sequence at the end.
    EXPECT_EQ(CountUtf8Characters(text), 7U);
    EXPECT_EQ(FormatClockText(3, format, ChristmasEve2020, 0), "a\x80"
                                                               "b"sv);
    // A sequence is never split: "ä" is one character, an overlong form is two.
    EXPECT_EQ(FormatClockText(2, "äö", ChristmasEve2020, 0), "äö");
    EXPECT_EQ(CountUtf8Characters("\xC0\xAF"), 2U);
}

// Fields outside their ranges never make a text longer than its room, nor index past a table.
TEST(FormatClockText, OutOfRangeFieldsStayWithinCapacity) {
    DATETIME odd = ChristmasEve2020;
    odd.day = 255;
    odd.hours = 200;
    odd.weekday = 9;
    EXPECT_EQ(FormatClockText(ClockCapacity, "%t %H", odd, 0), "255 200");
    // The day takes three digits instead of the usual two and fills the room, so the text ends
    // before the hours are reached.
    EXPECT_EQ(FormatClockText(3, "%t%H", odd, 0), "255");
    // Which name stands for weekday 9 is left open; the text must merely not be empty.
    EXPECT_EQ(FormatClockText(ClockCapacity, "%A", odd, 0).empty(), false);
    odd.month = 13;
    // Months 13 and 0 have no name, so the code is treated like one that does not fit and its
    // letter shows.
    EXPECT_EQ(FormatClockText(ClockCapacity, "%b %B", odd, 0), "b B");
    odd.month = 0;
    EXPECT_EQ(FormatClockText(ClockCapacity, "%B", odd, 0), "B");
}

TEST(FormatClockText, TimeZoneNameFollowsDaylightState) {
    {
        // The braces limit this setting to its block, so that the next block can start with its
        // own state of TZ.
        const ScopedEnvironmentVariable tz("TZ", "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600");
        EXPECT_EQ(FormatClockText(ClockCapacity, "[%T]", ChristmasEve2020, -1), "[CET]");
        EXPECT_EQ(FormatClockText(ClockCapacity, "[%T]", ChristmasEve2020, 0), "[CET]");
        EXPECT_EQ(FormatClockText(ClockCapacity, "[%T]", ChristmasEve2020, 3600), "[CES]");
        // The bracket takes one character and CET needs three, which makes 4 against a capacity of
        // 3. The percent sign is dropped, and T and the closing bracket still fit.
        EXPECT_EQ(FormatClockText(3, "[%T]", ChristmasEve2020, 0), "[T]");
    }
    {
        const ScopedEnvironmentVariable tz("TZ", std::nullopt);
        // Without TZ the name is empty even in daylight time. An empty name needs no room, so the
        // two brackets fit a capacity of 2.
        EXPECT_EQ(FormatClockText(ClockCapacity, "[%T]", ChristmasEve2020, 3600), "[]");
        EXPECT_EQ(FormatClockText(2, "[%T]", ChristmasEve2020, 0), "[]");
    }
}

// The expansion done plainly, one character and one code at a time, for comparison on formats
// that the tables above do not think of; standard time, and no %L (it reads the machine).
std::string PlainExpansion(USHORT capacity, std::string_view format, const DATETIME& dt) {
    // If there is no NUL, find returns npos and substr keeps the whole format.
    format = format.substr(0, format.find('\0'));
    // An unsigned value has at most ten digits, so the buffer holds each pattern used here and the
    // length from snprintf is the length of the text.
    const auto number = [](const char* pattern, unsigned value) {
        std::array<char, 16> buffer{};
        const int length = std::snprintf(buffer.data(), buffer.size(), pattern, value);
        return std::string(buffer.data(), static_cast<std::size_t>(length));
    };
    // Neither table access is checked, so callers must pass a weekday from 0 to 6 and a month from
    // 1 to 12. The subtraction is needed because the month names start at index 0.
    const std::string_view weekday = WeekdayNames[dt.weekday];
    const std::string_view month = MonthNames[dt.month - 1U];
    std::string text;
    // Counted apart from text.size(), because the capacity limits characters and one of them can
    // take several bytes.
    std::size_t characters = 0;
    std::size_t position = 0;
    while (characters < capacity && position < format.size()) {
        if (format[position] != '%') {
            const std::size_t size = Utf8CharacterSize(format, position);
            text += format.substr(position, size);
            position += size;
            ++characters;
            continue;
        }
        // Steps from the percent sign to its letter. A sign at the very end has none and adds
        // nothing.
        if (++position == format.size()) {
            break;
        }
        std::string code;
        // The least room a code asks for. Codes that leave it at 0, such as F, J and T, need just
        // the length of their own text.
        std::size_t room = 0;
        switch (format[position]) {
        case 'a': code = Utf8Prefix(weekday, 2), room = CountUtf8Characters(weekday); break;
        case 'A': code = weekday, room = CountUtf8Characters(weekday); break;
        case 'F': code = HolidayName(dt.day, dt.month, dt.year, dt.weekday); break;
        case 'b': code = Utf8Prefix(month, 3), room = CountUtf8Characters(month); break;
        case 'B': code = month, room = CountUtf8Characters(month); break;
        case 't': code = number("%02u", dt.day), room = 2; break;
        case 'm': code = number("%02u", dt.month), room = 2; break;
        case 'j': code = number("%02u", dt.year % 100U), room = 2; break;
        case 'J': code = number("%4u", dt.year); break;
        case 'H': code = number("%02u", dt.hours), room = 2; break;
        case 'h': code = number("%02u", dt.hours > 12 ? dt.hours - 12U : dt.hours), room = 2; break;
        case 'P': code = dt.hours < 12 ? "AM" : "PM", room = 2; break;
        case 'p': code = dt.hours < 12 ? "am" : "pm", room = 2; break;
        case 'M': code = number("%02u", dt.minutes), room = 2; break;
        case 'S': code = number("%02u", dt.seconds), room = 2; break;
        case 'W': code = number("%2u", WeekOfYear(dt.day, dt.month, dt.year)), room = 2; break;
        case 'Y': code = number("%3u", DayOfYear(dt.day, dt.month, dt.year)), room = 3; break;
        case 'T': {
            TzRule rule;
            ReadTzRule(rule);
            code = rule.stdName;
            break;
        }
        case '%': code = "%", room = 1; break;
        default: continue; // no code: the letter is copied next
        }
        // Raises the room to the real length where the text is longer than the minimum, so that
        // the capacity holds for these codes too.
        room = std::max(room, CountUtf8Characters(code));
        // When the code does not fit, the position stays on its letter, and the next round copies
        // that letter as plain text. This is how the percent sign alone gets lost.
        if (characters + room <= capacity) {
            text += code;
            characters += CountUtf8Characters(code);
            ++position;
        }
    }
    return text;
}

TEST(FormatClockText, MatchesPlainExpansionOnRandomFormats) {
    // Neighbouring pieces can join into something new: "%" before "Tag" makes the code %T followed
    // by "ag", and "\xC3" before "\x80" makes one valid two-byte character. No piece begins with
    // L, so %L cannot arise.
    constexpr std::array<std::string_view, 36> pieces = {"%a",
                                                         "%A",
                                                         "%F",
                                                         "%b",
                                                         "%B",
                                                         "%t",
                                                         "%m",
                                                         "%j",
                                                         "%J",
                                                         "%H",
                                                         "%h",
                                                         "%P",
                                                         "%p",
                                                         "%M",
                                                         "%S",
                                                         "%W",
                                                         "%Y",
                                                         "%%",
                                                         "%Q",
                                                         "%",
                                                         "%ä",
                                                         "x",
                                                         " ",
                                                         ". Woche ",
                                                         "ä",
                                                         "ß",
                                                         "€",
                                                         "\x80",
                                                         "\xC3",
                                                         "\xE2\x82",
                                                         "\xF0\x9F\x98\x80",
                                                         "abcdefghijk",
                                                         "%F%F",
                                                         ", ",
                                                         "\0",
                                                         "Tag"};
    // The fixed seed repeats the same run with the same build, so a failure can be reproduced.
    std::mt19937 random(20201224);
    const auto pick = [&](std::size_t count) {
        // The distribution includes both of its bounds, so pick returns 0 to count - 1 and count
        // must be at least 1.
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    for (int round = 0; round < 20000; ++round) {
        std::string format;
        // From 0 to 11 pieces, so the empty format occurs as well.
        const std::size_t pieceCount = pick(12);
        for (std::size_t piece = 0; piece < pieceCount; ++piece) {
            format += pieces[pick(pieces.size())];
        }
        const auto year = static_cast<USHORT>(1901 + pick(199));
        const auto month = static_cast<UCHAR>(1 + pick(12));
        // The month lengths are indexed by the month number itself, unlike the month names.
        // February gains a day in leap years, so the day drawn below exists in its month.
        const auto days =
            static_cast<std::size_t>(MonthLengths[month] + (month == 2 ? IsLeapYear(year) : 0));
        const DATETIME dateTime = MakeDateTime(
            year, month, static_cast<UCHAR>(1 + pick(days)), static_cast<UCHAR>(pick(24)),
            static_cast<UCHAR>(pick(60)), static_cast<UCHAR>(pick(60)));
        // Values from 0 to 69 are often smaller than the expanded text, which brings the room
        // rules into play.
        const auto capacity = static_cast<USHORT>(pick(70));
        const std::string text = FormatClockText(capacity, format, dateTime, 0);
        ASSERT_EQ(text, PlainExpansion(capacity, format, dateTime))
            << "capacity " << capacity << " format \"" << format << '"';
        // Checked on its own, since a mistake shared by both expansions would pass the comparison.
        ASSERT_LE(CountUtf8Characters(text), capacity);
    }
}

// Replaces the drive lookup and the free space query with fakes, so the results do not depend on
// the machine. The fake knows one drive and records each directory whose free space is asked for.
class DriveFreeSpace : public testing::Test {
protected:
    // Drives are numbered from A = 1, so D is 4.
    static constexpr ULONG DriveD = 4;

    MachineSeam FakeDrives() {
        MachineSeam seam;
        seam.driveDirectory = [](ULONG drive) -> std::optional<std::string> {
            if (drive == DriveD) {
                return "/fake/D";
            }
            return std::nullopt;
        };
        seam.freeBytes = [this](const std::string& directory) -> std::optional<unsigned long long> {
            queried.push_back(directory);
            // 1572864 / 1048576 = 1.5, which the format shows as 1.500.
            return 1572864;
        };
        return seam;
    }

    // Must stay above fake: members are destroyed in reverse order, so the override goes first,
    // and its callback does not outlive the list it writes to.
    std::vector<std::string> queried;
    MachineSeamOverride fake{FakeDrives()};
};

TEST_F(DriveFreeSpace, MebibytesWithThreeDecimals) {
    const std::array<FormatCase, 8> cases = {{
        {ClockCapacity, "%LD MB", ChristmasEve2020, "1.500 MB"},
        {ClockCapacity, "%Ld MB", ChristmasEve2020, "1.500 MB"},
        {ClockCapacity, "%LQ", ChristmasEve2020, "Q"},
        {ClockCapacity, "%L1", ChristmasEve2020, "1"},
        {ClockCapacity, "x%L", ChristmasEve2020, "x"},
        {ClockCapacity, "%Lä", ChristmasEve2020, "ä"},
        {5, "%LD", ChristmasEve2020, "1.500"},
        {4, "%LD", ChristmasEve2020, "D"}, // no room: the drive letter shows
    }};
    ExpectFormats(cases);
    // The four rows with drive D each ask once, even the one with too little room; an unknown
    // drive or a missing letter leads to no query.
    EXPECT_EQ(queried.size(), 4U);
}

} // namespace
