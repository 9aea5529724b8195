#include "clocktext/ClockText.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarNames.h"
#include "calendar/HolidayTable.h"
#include "calendar/Utf8Text.h"
#include "platform/cp/DosDrives.h"
#include "platform/cp/DosSystem.h"
#include "timezone/TzRule.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace {

// The room of a letter that is no code, and of a drive that cannot be read: it never fits, so
// the letter shows instead.
constexpr std::size_t NoRoom = std::numeric_limits<std::size_t>::max();

// The text of one code and the room its acceptance asks for.
struct CodeText {
    std::string_view text;
    std::size_t characters = 0; // characters of text
    std::size_t room = NoRoom;  // characters the room test asks for
};

// Storage for the texts of codes that are made rather than taken from a table.
struct CodeScratch {
    std::array<char, 32> digits;
    std::optional<TzRule> tzRule;
};

// Every character of the clock text, a UTF-8 sequence or a stray byte, takes at most 4 bytes.
constexpr std::size_t MostCharacterBytes = 4;
// The text of the largest capacity that callers pass (260) is made on the stack.
constexpr std::size_t StackTextBytes = MostCharacterBytes * 260;

template <std::size_t Count>
constexpr std::array<std::size_t, Count>
CharacterCounts(const std::array<std::string_view, Count>& names) {
    std::array<std::size_t, Count> counts{};
    for (std::size_t index = 0; index < Count; ++index) {
        counts[index] = CountUtf8Characters(names[index]);
    }
    return counts;
}

constexpr auto WeekdayNameCharacters = CharacterCounts(WeekdayNames);
constexpr auto MonthNameCharacters = CharacterCounts(MonthNames);

// 0 to 99 in two characters each, "%02d" ("00" to "99") and "%2d" (" 0" to "99").
constexpr std::array<char, 200> PairsOfDigits(char fill) {
    std::array<char, 200> pairs{};
    for (std::size_t value = 0; value < 100; ++value) {
        pairs[2 * value] = value < 10 ? fill : static_cast<char>('0' + value / 10);
        pairs[2 * value + 1] = static_cast<char>('0' + value % 10);
    }
    return pairs;
}
constexpr std::array<char, 200> DigitPairs = PairsOfDigits('0');
constexpr std::array<char, 200> SpacedDigitPairs = PairsOfDigits(' ');

// An ASCII character other than NUL and "%".
bool IsPlainAscii(char character) {
    const auto byte = static_cast<unsigned char>(character);
    return byte >= 0x01 && byte <= 0x7F && character != '%';
}

// Texts of codes are short: names are counted and copied eight bytes at a time where that many
// remain, since byte loops and library calls would cost more than the work.
constexpr std::size_t WordBytes = sizeof(std::uint64_t);

// The number of characters of the text: its length when it is all ASCII.
std::size_t CountCharacters(std::string_view text) {
    constexpr std::uint64_t highBits = 0x8080808080808080;
    std::uint64_t nonAscii = 0;
    std::size_t position = 0;
    for (; text.size() - position >= WordBytes; position += WordBytes) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + position, WordBytes);
        nonAscii |= word & highBits;
    }
    for (; position < text.size(); ++position) {
        nonAscii |= static_cast<unsigned char>(text[position]) & 0x80U;
    }
    return nonAscii == 0 ? text.size() : CountUtf8Characters(text);
}

// Copies a text of a word or more to out as words, the last one overlapping the one before, and
// returns the end.
char* CopyWords(std::string_view text, char* out) {
    const std::size_t size = text.size();
    for (std::size_t offset = 0; offset + WordBytes < size; offset += WordBytes) {
        std::memcpy(out + offset, text.data() + offset, WordBytes);
    }
    std::memcpy(out + size - WordBytes, text.data() + size - WordBytes, WordBytes);
    return out + size;
}

// Copies the text to out and returns the end. Two-byte texts (numbers from the tables, "AM") go
// as one copy; other texts shorter than a word, numbers just written byte by byte among them
// (which a wider load would have to wait for), byte by byte. Inline, as it sits in the loop of
// the expansion.
inline char* CopyText(std::string_view text, char* out) {
    if (text.size() >= WordBytes) {
        return CopyWords(text, out);
    }
    if (text.size() == 2) {
        std::memcpy(out, text.data(), 2);
        return out + 2;
    }
    for (const char character : text) {
        *out++ = character;
    }
    return out;
}

// An ASCII text that needs a fixed room, or its own length where that is larger: a number of
// more digits than its format asks for still counts in full, so the text never exceeds capacity.
CodeText AsciiText(std::string_view text, std::size_t room = 0) {
    return {text, text.size(), std::max(room, text.size())};
}

// A text of any characters that needs room for itself.
CodeText Utf8Text(std::string_view text) {
    const std::size_t characters = CountCharacters(text);
    return {text, characters, characters};
}

// The first shownCharacters of a name of nameCharacters characters, needing room for all of it.
CodeText NameText(std::string_view name, std::size_t nameCharacters, std::size_t shownCharacters) {
    if (shownCharacters >= nameCharacters) {
        return {name, nameCharacters, nameCharacters};
    }
    return {Utf8Prefix(name, shownCharacters), shownCharacters, nameCharacters};
}

// The value right-aligned in width characters, padded with fill: "%2d" with ' ', "%4d".
std::string_view FormatNumber(CodeScratch& scratch, unsigned value, std::size_t width, char fill) {
    char* const last = scratch.digits.data() + scratch.digits.size();
    char* first = last;
    const auto putPair = [&](unsigned pair) {
        first -= 2;
        first[0] = DigitPairs[2 * pair];
        first[1] = DigitPairs[2 * pair + 1];
    };
    for (; value >= 100; value /= 100) {
        putPair(value % 100);
    }
    if (value >= 10) {
        putPair(value);
    } else {
        *--first = static_cast<char>('0' + value);
    }
    while (static_cast<std::size_t>(last - first) < width && first != scratch.digits.data()) {
        *--first = fill;
    }
    return {first, static_cast<std::size_t>(last - first)};
}

// "%02d": values below 100 straight from the table.
std::string_view TwoDigits(CodeScratch& scratch, unsigned value) {
    if (value < 100) {
        return {&DigitPairs[2 * value], 2};
    }
    return FormatNumber(scratch, value, 2, '0');
}

// "%2d": values below 100 straight from the table.
std::string_view SpacedTwoDigits(CodeScratch& scratch, unsigned value) {
    if (value < 100) {
        return {&SpacedDigitPairs[2 * value], 2};
    }
    return FormatNumber(scratch, value, 2, ' ');
}

// The weekday as given, or from the date when the given one is no weekday.
USHORT CheckedWeekday(const DATETIME& dateTime) {
    if (dateTime.weekday < WeekdayNames.size()) {
        return dateTime.weekday;
    }
    return DayOfWeek(dateTime.day, static_cast<float>(dateTime.month),
                     static_cast<SHORT>(dateTime.year));
}

// The text of the code letter (any but L).
CodeText ExpandCode(char letter, const DATETIME& dateTime, LONG dstState, CodeScratch& scratch) {
    switch (letter) {
    case 'a':
    case 'A': {
        const USHORT weekday = CheckedWeekday(dateTime);
        const std::size_t characters = WeekdayNameCharacters[weekday];
        return NameText(WeekdayNames[weekday], characters, letter == 'a' ? 2 : characters);
    }
    case 'F':
        return Utf8Text(HolidayName(dateTime.day, dateTime.month, dateTime.year, dateTime.weekday));
    case 'b':
    case 'B': {
        if (dateTime.month < 1 || dateTime.month > MonthNames.size()) {
            return {}; // no such month: the letter shows
        }
        const std::size_t index = dateTime.month - 1U;
        const std::size_t characters = MonthNameCharacters[index];
        return NameText(MonthNames[index], characters, letter == 'b' ? 3 : characters);
    }
    case 't': return AsciiText(TwoDigits(scratch, dateTime.day), 2);
    case 'm': return AsciiText(TwoDigits(scratch, dateTime.month), 2);
    case 'j': return AsciiText(TwoDigits(scratch, dateTime.year % 100U), 2);
    case 'J': return AsciiText(FormatNumber(scratch, dateTime.year, 4, ' '));
    case 'H': return AsciiText(TwoDigits(scratch, dateTime.hours), 2);
    case 'h': {
        const unsigned hours = dateTime.hours > 12 ? dateTime.hours - 12U : dateTime.hours;
        return AsciiText(TwoDigits(scratch, hours), 2);
    }
    case 'P': return AsciiText(dateTime.hours < 12 ? "AM" : "PM", 2);
    case 'p': return AsciiText(dateTime.hours < 12 ? "am" : "pm", 2);
    case 'M': return AsciiText(TwoDigits(scratch, dateTime.minutes), 2);
    case 'S': return AsciiText(TwoDigits(scratch, dateTime.seconds), 2);
    case 'W': {
        const USHORT week = WeekOfYear(dateTime.day, dateTime.month, dateTime.year);
        return AsciiText(SpacedTwoDigits(scratch, week), 2);
    }
    case 'Y': {
        const USHORT dayOfYear = DayOfYear(dateTime.day, dateTime.month, dateTime.year);
        return AsciiText(FormatNumber(scratch, dayOfYear, 3, ' '), 3);
    }
    case 'T': {
        // Read once per text, afresh for every text. TZ not set: both names empty, and the
        // code yields nothing.
        if (!scratch.tzRule) {
            ReadTzRule(scratch.tzRule.emplace());
        }
        const TzRule& rule = *scratch.tzRule;
        return Utf8Text(dstState > 0 ? rule.dstName : rule.stdName);
    }
    case '%': return AsciiText("%");
    default: return {};
    }
}

// %L: the free mebibytes of the drive named by the letter, "%1.3f".
CodeText ExpandDriveFreeSpace(char letter, CodeScratch& scratch) {
    if (letter >= 'a' && letter <= 'z') {
        letter = static_cast<char>(letter - 'a' + 'A');
    }
    if (letter < 'A' || letter > 'Z') {
        return {};
    }
    // A drive that is not ready answers with a return code instead of a pop-up.
    DosError(FERR_DISABLEHARDERR);
    FSALLOCATE allocation{};
    const APIRET rc = DosQueryFSInfo(static_cast<ULONG>(letter - 'A' + 1), FSIL_ALLOC, &allocation,
                                     sizeof allocation);
    if (rc != NO_ERROR && rc != ERROR_NO_VOLUME_LABEL) {
        return {};
    }
    // Units times sectors always fit 64 bits; the bytes per sector could carry them beyond.
    const std::uint64_t sectors =
        static_cast<std::uint64_t>(allocation.cUnitAvail) * allocation.cSectorUnit;
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t freeBytes = allocation.cbSector != 0 && sectors > most / allocation.cbSector
                                        ? most
                                        : sectors * allocation.cbSector;
    const double mebibytes = static_cast<double>(freeBytes) / 1024.0 / 1024.0;
    char* const first = scratch.digits.data();
    const auto [end, error] =
        std::to_chars(first, first + scratch.digits.size(), mebibytes, std::chars_format::fixed, 3);
    if (error != std::errc{}) {
        return {};
    }
    return AsciiText({first, static_cast<std::size_t>(end - first)});
}

// Writes the clock text to out, which has room for MostCharacterBytes * capacity bytes, and
// returns its length in bytes.
std::size_t ExpandFormat(char* const out, USHORT capacity, std::string_view format,
                         const DATETIME& dateTime, LONG dstState) {
    CodeScratch scratch;
    char* end = out;
    std::size_t characters = 0; // written
    std::size_t position = 0;   // in the format
    while (characters < capacity && position < format.size()) {
        if (format[position] == '%') {
            // On the code letter; for %L on the drive letter that follows. A "%" or "%L" at the
            // end of the format is dropped.
            ++position;
            const bool driveCode = position < format.size() && format[position] == 'L';
            position += driveCode ? 1 : 0;
            if (position >= format.size()) {
                break;
            }
            const CodeText code = driveCode
                                      ? ExpandDriveFreeSpace(format[position], scratch)
                                      : ExpandCode(format[position], dateTime, dstState, scratch);
            if (code.room <= capacity - characters) {
                end = CopyText(code.text, end);
                characters += code.characters;
                ++position;
            }
            // Otherwise the next pass copies the letter as an ordinary character.
        } else if (IsPlainAscii(format[position])) {
            // A run of ASCII characters at once, as many as fit.
            const std::size_t limit =
                position + std::min(format.size() - position, capacity - characters);
            const std::size_t start = position;
            do {
                *end++ = format[position++];
            } while (position < limit && IsPlainAscii(format[position]));
            characters += position - start;
        } else if (format[position] == '\0') {
            break; // the end of a NUL-terminated format
        } else {
            const std::size_t size = Utf8CharacterSize(format, position);
            end = CopyText(format.substr(position, size), end);
            ++characters;
            position += size;
        }
    }
    return static_cast<std::size_t>(end - out);
}

} // namespace

std::string FormatClockText(USHORT capacity, std::string_view format, DATETIME dateTime,
                            LONG dstState) {
    const std::size_t roomBytes = MostCharacterBytes * capacity;
    if (roomBytes <= StackTextBytes) {
        std::array<char, StackTextBytes> text;
        return {text.data(), ExpandFormat(text.data(), capacity, format, dateTime, dstState)};
    }
    std::string text(roomBytes, '\0');
    text.resize(ExpandFormat(text.data(), capacity, format, dateTime, dstState));
    return text;
}
