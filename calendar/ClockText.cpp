#include "calendar/ClockText.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarNames.h"
#include "calendar/HolidayTable.h"
#include "calendar/Utf8Text.h"
#include "platform/cp/DosDrives.h"
#include "platform/cp/DosSystem.h"
#include "timezone/TzRule.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace {

// The room of a letter that is no code, and of a drive that cannot be read: it never fits, so
// the letter shows instead.
constexpr std::size_t NoRoom = std::numeric_limits<std::size_t>::max();

// A number printed right-aligned in width characters, padded with fill: "%02d", "%2d", "%4d".
struct NumberField {
    unsigned value = 0;
    std::size_t width = 0;
    char fill = ' ';
};

// The text of one code and the room its acceptance asks for. A number is printed straight into
// the clock text once it is accepted.
struct CodeText {
    std::string_view text;
    std::optional<NumberField> number;
    std::size_t characters = 0; // characters of the text or number
    std::size_t room = NoRoom;  // characters the room test asks for
};

// Storage for texts of codes that come from outside the tables.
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

// "00" to "99", two characters each.
constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t value = 0; value < 100; ++value) {
        pairs[2 * value] = static_cast<char>('0' + value / 10);
        pairs[2 * value + 1] = static_cast<char>('0' + value % 10);
    }
    return pairs;
}();

// An ASCII character other than NUL and "%".
bool IsPlainAscii(char character) {
    const auto byte = static_cast<unsigned char>(character);
    return byte >= 0x01 && byte <= 0x7F && character != '%';
}

// The pieces of a clock text are short, so texts are scanned and copied eight bytes at a time
// where that many remain and in overlapping halves below that: byte loops and library calls would
// cost more than the work.
using Word = std::uint64_t;
constexpr std::size_t WordBytes = sizeof(Word);
constexpr Word LowBits = 0x0101010101010101;
constexpr Word HighBits = 0x8080808080808080;

Word LoadWord(const char* bytes) {
    Word word;
    std::memcpy(&word, bytes, WordBytes);
    return word;
}

// The high bit of each byte of the word that is zero. Exact for each byte (no carries cross
// bytes), so it holds on either byte order.
Word ZeroBytes(Word word) {
    constexpr Word lowSeven = LowBits * 0x7F;
    return ~(((word & lowSeven) + lowSeven) | word) & HighBits;
}

// The index in memory of the first byte flagged by its high bit in the mask (not zero).
std::size_t FirstFlaggedByte(Word mask) {
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<std::size_t>(std::countr_zero(mask)) / 8;
    } else {
        return static_cast<std::size_t>(std::countl_zero(mask)) / 8;
    }
}

// The number of plain ASCII characters at the start of the text.
std::size_t PlainAsciiPrefix(std::string_view text) {
    std::size_t length = 0;
    for (; text.size() - length >= WordBytes; length += WordBytes) {
        const Word word = LoadWord(text.data() + length);
        const Word stops = ZeroBytes(word) | ZeroBytes(word ^ (LowBits * '%')) | (word & HighBits);
        if (stops != 0) {
            return length + FirstFlaggedByte(stops);
        }
    }
    while (length < text.size() && IsPlainAscii(text[length])) {
        ++length;
    }
    return length;
}

// The number of characters of the text: its length when it is all ASCII.
std::size_t CountCharacters(std::string_view text) {
    Word highBits = 0;
    std::size_t position = 0;
    for (; text.size() - position >= WordBytes; position += WordBytes) {
        highBits |= LoadWord(text.data() + position) & HighBits;
    }
    for (; position < text.size(); ++position) {
        highBits |= static_cast<unsigned char>(text[position]) & 0x80U;
    }
    return highBits == 0 ? text.size() : CountUtf8Characters(text);
}

// Copies bytes [0, size) with two copies of Chunk bytes (Chunk <= size <= 2 * Chunk), the second
// ending at size.
template <std::size_t Chunk>
void CopyOverlapping(const char* from, std::size_t size, char* out) {
    std::memcpy(out, from, Chunk);
    std::memcpy(out + size - Chunk, from + size - Chunk, Chunk);
}

// Copies the text to out and returns the end.
char* CopyText(std::string_view text, char* out) {
    const char* const from = text.data();
    const std::size_t size = text.size();
    if (size >= WordBytes) {
        for (std::size_t offset = 0; offset + WordBytes < size; offset += WordBytes) {
            std::memcpy(out + offset, from + offset, WordBytes);
        }
        std::memcpy(out + size - WordBytes, from + size - WordBytes, WordBytes);
    } else if (size >= 4) {
        CopyOverlapping<4>(from, size, out);
    } else if (size >= 2) {
        CopyOverlapping<2>(from, size, out);
    } else if (size == 1) {
        *out = *from;
    }
    return out + size;
}

std::size_t DecimalDigits(unsigned value) {
    std::size_t digits = 1;
    for (; value >= 10; value /= 10) {
        ++digits;
    }
    return digits;
}

// Prints the number into out, which has room for its characters, and returns the end.
char* PrintNumber(const NumberField& number, std::size_t characters, char* out) {
    char* const end = out + characters;
    char* first = end;
    unsigned value = number.value;
    for (; value >= 100; value /= 100) {
        first -= 2;
        std::memcpy(first, &DigitPairs[2 * (value % 100)], 2);
    }
    if (value >= 10) {
        first -= 2;
        std::memcpy(first, &DigitPairs[2 * value], 2);
    } else {
        *--first = static_cast<char>('0' + value);
    }
    std::fill(out, first, number.fill);
    return end;
}

// A number that needs a fixed room, or its own length where that is larger: a number of more
// digits than its format asks for still counts in full, so the text never exceeds capacity.
CodeText NumberText(unsigned value, std::size_t width, char fill, std::size_t room) {
    const std::size_t characters = std::max(width, DecimalDigits(value));
    return {{}, NumberField{value, width, fill}, characters, std::max(room, characters)};
}

CodeText TwoDigits(unsigned value) {
    return NumberText(value, 2, '0', 2);
}

// An ASCII text that needs room for itself.
CodeText AsciiText(std::string_view text) {
    return {text, {}, text.size(), text.size()};
}

// A text of any characters that needs room for itself.
CodeText Utf8Text(std::string_view text) {
    const std::size_t characters = CountCharacters(text);
    return {text, {}, characters, characters};
}

// The first shownCharacters of a name of nameCharacters characters, needing room for all of it.
CodeText NameText(std::string_view name, std::size_t nameCharacters, std::size_t shownCharacters) {
    if (shownCharacters >= nameCharacters) {
        return {name, {}, nameCharacters, nameCharacters};
    }
    return {Utf8Prefix(name, shownCharacters), {}, shownCharacters, nameCharacters};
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
    case 't': return TwoDigits(dateTime.day);
    case 'm': return TwoDigits(dateTime.month);
    case 'j': return TwoDigits(dateTime.year % 100U);
    case 'J': return NumberText(dateTime.year, 4, ' ', 0);
    case 'H': return TwoDigits(dateTime.hours);
    case 'h': return TwoDigits(dateTime.hours > 12 ? dateTime.hours - 12U : dateTime.hours);
    case 'P': return AsciiText(dateTime.hours < 12 ? "AM" : "PM");
    case 'p': return AsciiText(dateTime.hours < 12 ? "am" : "pm");
    case 'M': return TwoDigits(dateTime.minutes);
    case 'S': return TwoDigits(dateTime.seconds);
    case 'W': return NumberText(WeekOfYear(dateTime.day, dateTime.month, dateTime.year), 2, ' ', 2);
    case 'Y': return NumberText(DayOfYear(dateTime.day, dateTime.month, dateTime.year), 3, ' ', 3);
    case 'T': {
        // Read afresh each time. TZ not set: both names empty, and the code yields nothing.
        TzRule& rule = scratch.tzRule.emplace();
        ReadTzRule(rule);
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
                end = code.number ? PrintNumber(*code.number, code.characters, end)
                                  : CopyText(code.text, end);
                characters += code.characters;
                ++position;
            }
            // Otherwise the next pass copies the letter as an ordinary character.
        } else if (IsPlainAscii(format[position])) {
            // A run of ASCII characters at once, as many as fit.
            const std::string_view run = format.substr(
                position, PlainAsciiPrefix(format.substr(position, capacity - characters)));
            end = CopyText(run, end);
            characters += run.size();
            position += run.size();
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
