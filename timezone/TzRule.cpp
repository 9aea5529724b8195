#include "timezone/TzRule.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/Utf8Text.h"
#include "platform/cp/DosEnvironment.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace {

constexpr std::array<LONG TzRule::*, TzRuleNumberCount> RuleNumberFields = {
    &TzRule::startMonth,  &TzRule::startWeek, &TzRule::startDay,
    &TzRule::startSecond, &TzRule::endMonth,  &TzRule::endWeek,
    &TzRule::endDay,      &TzRule::endSecond, &TzRule::shiftSeconds};

constexpr std::size_t NameCharacters = 3;

// The last count characters of the text, or all of it when it has fewer.
std::string_view Utf8Suffix(std::string_view text, std::size_t count) {
    const std::size_t total = CountUtf8Characters(text);
    return text.substr(Utf8Prefix(text, total - std::min(total, count)).size());
}

// Decimal numbers read like strtol, but never beyond the end of the view.

struct DecimalRead {
    LONG value = 0;
    std::size_t end = 0; // where reading stopped; the start when there were no digits
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Leading blanks, an optional sign, then digits. All digits are consumed; a value beyond LONG's
// range saturates to its smallest or largest value.
DecimalRead ReadDecimal(std::string_view text, std::size_t start) {
    std::size_t i = start;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || !IsDigit(text[i])) {
        return {0, start};
    }
    constexpr long long MagnitudeLimit = -static_cast<long long>(std::numeric_limits<LONG>::min());
    long long magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), MagnitudeLimit);
    }
    const long long value = negative ? -magnitude : magnitude;
    return {static_cast<LONG>(std::min<long long>(value, std::numeric_limits<LONG>::max())), i};
}

// printf's "%02d": at least two characters, zeros between the sign and the digits.
std::string FormatTwoDigits(LONG value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) {
        text.insert(0, 2 - text.size(), '0');
    }
    return text;
}

} // namespace

int ParseTzRule(std::string_view value, TzRule& rule) {
    rule = TzRule{};

    // Names and offset count characters of UTF-8; ',' and ':' are single bytes that never stand
    // inside a character, so searching for them bytewise is safe.
    const std::string_view firstCharacters = Utf8Prefix(value, NameCharacters);
    const std::size_t characters = CountUtf8Characters(value);
    if (characters > 2) {
        rule.stdName = firstCharacters;
    }
    if (characters > 6) {
        // Before the first ',' (or the end); fewer characters when the ',' comes early.
        rule.dstName = Utf8Suffix(value.substr(0, value.find(',')), NameCharacters);
    }

    // The offset follows the standard name: hours, then minutes and seconds behind ':'. A value
    // of fewer than three characters has no offset.
    const DecimalRead hours = ReadDecimal(value, firstCharacters.size());
    rule.offsetHours = hours.value;
    std::size_t position = hours.end;
    for (LONG* field : {&rule.offsetMinutes, &rule.offsetSeconds}) {
        const std::size_t colon = value.find(':', position);
        if (colon == std::string_view::npos) {
            break;
        }
        const DecimalRead part = ReadDecimal(value, colon + 1);
        *field = part.value;
        position = part.end;
    }

    // The nine rule numbers, each behind its own ','; text up to the next ',' is skipped.
    position = 0;
    for (LONG TzRule::*field : RuleNumberFields) {
        const std::size_t comma = value.find(',', position);
        if (comma == std::string_view::npos) {
            return 0;
        }
        const DecimalRead number = ReadDecimal(value, comma + 1);
        rule.*field = number.value;
        position = number.end;
    }
    return 1;
}

int ReadTzRule(TzRule& rule) {
    const std::optional<std::string> value = DosScanEnv("TZ");
    if (!value) {
        rule = TzRule{};
        return 0;
    }
    return ParseTzRule(*value, rule);
}

TzRuleNumbers ListRuleNumbers(const TzRule& rule) {
    TzRuleNumbers numbers{};
    for (std::size_t i = 0; i < TzRuleNumberCount; ++i) {
        numbers[i] = rule.*RuleNumberFields[i];
    }
    return numbers;
}

std::string FormatZoneText(const TzRule& rule) {
    std::string text = rule.stdName;
    if (rule.offsetHours != 0 || rule.offsetMinutes != 0 || rule.offsetSeconds != 0) {
        text += FormatTwoDigits(rule.offsetHours);
    }
    if (rule.offsetMinutes != 0 || rule.offsetSeconds != 0) {
        text += ':' + FormatTwoDigits(rule.offsetMinutes);
    }
    if (rule.offsetSeconds != 0) {
        text += ':' + FormatTwoDigits(rule.offsetSeconds);
    }
    return text + rule.dstName;
}

std::string FormatTzString(std::string_view zoneText, const TzRuleNumbers& ruleNumbers) {
    std::string text(zoneText);
    for (const LONG number : ruleNumbers) {
        text += ',';
        text += std::to_string(number);
    }
    return text;
}

SHORT NthWeekdayOfMonth(LONG week, LONG weekday, LONG month, LONG year) {
    if (week == 0 || month < 1 || month > 12) {
        return 0;
    }
    const auto monthNumber = static_cast<float>(month);
    const auto shortYear = static_cast<SHORT>(year);
    long long day = 0;
    if (week > 0) {
        const long long first = DayOfWeek(1, monthNumber, shortYear);
        day = 1 + (weekday - first) + 7LL * (weekday >= first ? week - 1 : week);
    } else {
        const auto length =
            static_cast<SHORT>(MonthLengths[static_cast<std::size_t>(month)] +
                               (month == 2 ? IsLeapYear(static_cast<USHORT>(year)) : 0));
        const long long last = DayOfWeek(length, monthNumber, shortYear);
        day = length - (last - weekday) + 7LL * (last >= weekday ? week + 1 : week);
    }
    return static_cast<SHORT>(std::clamp<long long>(day, std::numeric_limits<SHORT>::min(),
                                                    std::numeric_limits<SHORT>::max()));
}
