/*
 * Parses the command line into one request, or into one error line with no request. A single loop
 * reads the arguments through a shared cursor, which the helpers move on when an option takes the
 * following argument as its value. Values are checked as they are read, while conflicts between
 * options are judged after the loop, so the order of the options does not matter there. --help and
 * --version end the parsing at once, before any such conflict is looked for.
 */
#include "tools/text/TextArguments.h"

#include "calendar/CalendarArithmetic.h"
#include "tools/text/WholeNumber.h"

#include <string_view>

namespace {

// Exactly `digits` decimal digits.
std::optional<int> ParseDigits(std::string_view text, std::size_t digits) {
    // The exact length keeps out short fields such as "7" for "07"; signs and spaces fail the
    // digit test below.
    if (text.size() != digits) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// YYYY-MM-DD, a real Gregorian date of the years 1 to 9999; weekday filled.
std::optional<DATETIME> ParseDate(std::string_view text, std::string& error) {
    // The length and separators are tested first, which makes the fixed substr positions valid.
    // Each field is tried only when the one before it parsed, so an empty day stands for a failure
    // anywhere. Year 0000 still passes here, as it holds a value, and is caught by the range
    // check.
    const auto year = text.size() == 10 && text[4] == '-' && text[7] == '-'
                          ? ParseDigits(text.substr(0, 4), 4)
                          : std::nullopt;
    const auto month = year ? ParseDigits(text.substr(5, 2), 2) : std::nullopt;
    const auto day = month ? ParseDigits(text.substr(8, 2), 2) : std::nullopt;
    if (!day) {
        error = "invalid date '" + std::string(text) + "': expected YYYY-MM-DD";
        return std::nullopt;
    }
    if (*year < 1) {
        error = "invalid date '" + std::string(text) + "': the year must be 0001 to 9999";
        return std::nullopt;
    }
    if (*month < 1 || *month > 12) {
        error = "invalid date '" + std::string(text) + "': month " + std::to_string(*month) +
                " does not exist";
        return std::nullopt;
    }
    const auto y = static_cast<USHORT>(*year);
    // MonthLengths is indexed by the month number itself, so the month must have been checked
    // before. 2023-02-29 gives 28 + 0 and is refused; 2024-02-29 gives 28 + 1 and passes.
    const int length =
        MonthLengths[static_cast<std::size_t>(*month)] + (*month == 2 ? IsLeapYear(y) : 0);
    if (*day < 1 || *day > length) {
        error = "invalid date '" + std::string(text) + "': day " + std::to_string(*day) +
                " does not exist in that month";
        return std::nullopt;
    }
    DATETIME date;
    date.day = static_cast<UCHAR>(*day);
    date.month = static_cast<UCHAR>(*month);
    date.year = y;
    date.weekday = static_cast<UCHAR>(
        DayOfWeek(static_cast<SHORT>(*day), static_cast<float>(*month), static_cast<SHORT>(y)));
    return date;
}

// HH:MM:SS on a 24-hour clock.
std::optional<DATETIME> ParseTime(std::string_view text, std::string& error) {
    // Works like the date: a wrong shape or a bad field leaves seconds empty, and the ranges are
    // checked afterwards.
    const auto hours = text.size() == 8 && text[2] == ':' && text[5] == ':'
                           ? ParseDigits(text.substr(0, 2), 2)
                           : std::nullopt;
    const auto minutes = hours ? ParseDigits(text.substr(3, 2), 2) : std::nullopt;
    const auto seconds = minutes ? ParseDigits(text.substr(6, 2), 2) : std::nullopt;
    if (!seconds) {
        error = "invalid time '" + std::string(text) + "': expected HH:MM:SS";
        return std::nullopt;
    }
    // 24:00:00 and a leap second such as 23:59:60 are refused.
    if (*hours > 23 || *minutes > 59 || *seconds > 59) {
        error = "invalid time '" + std::string(text) + "': out of range (00:00:00 to 23:59:59)";
        return std::nullopt;
    }
    DATETIME time;
    time.hours = static_cast<UCHAR>(*hours);
    time.minutes = static_cast<UCHAR>(*minutes);
    time.seconds = static_cast<UCHAR>(*seconds);
    return time;
}

// The reading position, passed by reference so that a helper can consume the following argument.
// It refers to the caller's vector, which must outlive it.
struct Cursor {
    const std::vector<std::string>& arguments;
    std::size_t index = 0;
};

// The value of an option, given as "--name value" or "--name=value".
std::optional<std::string> TakeValue(Cursor& cursor, std::string_view name,
                                     std::optional<std::string> inlineValue, std::string& error) {
    // An empty inline value, as in "--date=", still counts as given; the option's own parser then
    // refuses it.
    if (inlineValue) {
        return inlineValue;
    }
    if (cursor.index + 1 >= cursor.arguments.size()) {
        error = "option " + std::string(name) + " needs a value";
        return std::nullopt;
    }
    // Stops on the value itself; the increment of the caller's loop then steps past it. A leading
    // '-' is no obstacle, so "--dst -1" reads -1.
    return cursor.arguments[++cursor.index];
}

// --follow, and --settings with its optional FILE ("--settings=FILE", or the next argument when
// it does not begin with '-'). False for other options; error set when the option is misused.
bool ParseFollowOption(Cursor& cursor, const std::string& name,
                       const std::optional<std::string>& inlineValue, TextRequest& request,
                       std::string& error) {
    // A misused option also returns true, as it was recognised, so the caller must look at error
    // before going on.
    if (name == "--follow") {
        if (inlineValue) {
            error = "option --follow takes no value";
        }
        request.follow = true;
        return true;
    }
    if (name != "--settings") {
        return false;
    }
    request.fromSettings = true;
    if (inlineValue) {
        // In "--settings --follow" the next argument stays for the loop. In "--settings clock.ini"
        // it is consumed, and so would be a FORMAT placed there.
        request.settingsFile = *inlineValue;
    } else if (cursor.index + 1 < cursor.arguments.size() &&
               !cursor.arguments[cursor.index + 1].starts_with('-')) {
        request.settingsFile = cursor.arguments[++cursor.index];
    }
    // An empty settingsFile stands for the file the clock uses, so without this check
    // "--settings=" would quietly select that one.
    if (inlineValue && inlineValue->empty()) {
        error = "option --settings= needs a file";
    }
    return true;
}

} // namespace

ParsedArguments ParseTextArguments(const std::vector<std::string>& arguments) {
    ParsedArguments result;
    TextRequest request;
    // An alias, so the helpers write straight into the result. result.request stays empty until a
    // parse succeeds, which is how the caller tells the two outcomes apart.
    std::string& error = result.error;
    bool moon = false;
    std::optional<std::string> dstAt;
    // These flags record what was typed, which the request's values cannot show: "--count 5"
    // leaves the same count as the default, yet is refused without --moon.
    bool formatGiven = false;
    bool timeGiven = false;
    bool dstGiven = false;
    bool capacityGiven = false;
    bool countGiven = false;
    bool dateGiven = false;
    bool optionsEnded = false;

    Cursor cursor{arguments};
    for (; cursor.index < arguments.size(); ++cursor.index) {
        const std::string& argument = arguments[cursor.index];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" and an empty argument count as FORMAT too, not as options.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            if (formatGiven) {
                error = "more than one FORMAT given: '" + argument + "'";
                return result;
            }
            request.format = argument;
            formatGiven = true;
            continue;
        }
        if (argument[1] != '-') {
            error = "unknown option '" + argument + "' (see --help)";
            return result;
        }
        std::string name = argument;
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so "--settings=a=b" names the file "a=b".
        if (const auto equals = argument.find('='); equals != std::string::npos) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        const bool takesValue = name == "--date" || name == "--time" || name == "--dst" ||
                                name == "--capacity" || name == "--count" || name == "--dst-at";
        if (name == "--version") {
            request.mode = TextMode::Version;
            result.request = request;
            return result;
        }
        if (!takesValue && inlineValue && name != "--settings") {
            error = "option " + name + " takes no value";
            return result;
        }
        if (name == "--help") {
            request.mode = TextMode::Help;
            result.request = request;
            return result;
        }
        if (name == "--moon") {
            moon = true;
            continue;
        }
        // Asked before the unknown-option test below, because --follow and --settings are not in
        // takesValue.
        if (ParseFollowOption(cursor, name, inlineValue, request, error)) {
            if (!error.empty()) {
                return result;
            }
            continue;
        }
        // Past this point the name is one of the six in takesValue. A new option with a value
        // needs an entry there and a branch of its own below.
        if (!takesValue) {
            error = "unknown option '" + argument + "' (see --help)";
            return result;
        }
        const auto value = TakeValue(cursor, name, inlineValue, error);
        if (!value) {
            return result;
        }
        if (name == "--date") {
            // A repeated --date replaces the earlier one, so the last counts; the other options
            // with a value behave the same.
            request.date = ParseDate(*value, error);
            if (!request.date) {
                return result;
            }
            dateGiven = true;
        } else if (name == "--time") {
            request.time = ParseTime(*value, error);
            if (!request.time) {
                return result;
            }
            timeGiven = true;
        } else if (name == "--dst") {
            const auto number = ParseWholeNumber(*value);
            // Text that is no number, or one too large for long long, comes back empty and gets
            // the same message as a number outside 32 bits.
            if (!number || *number < INT32_MIN || *number > INT32_MAX) {
                error = "invalid --dst '" + *value + "': expected a whole number of seconds";
                return result;
            }
            request.dstState = static_cast<LONG>(*number);
            dstGiven = true;
            // The local flag serves the conflict checks below; this one travels with the request.
            request.dstGiven = true;
        } else if (name == "--capacity") {
            const auto number = ParseWholeNumber(*value);
            if (!number || *number < 0 || *number > 65535) {
                error = "invalid --capacity '" + *value + "': expected 0 to 65535";
                return result;
            }
            request.capacity = static_cast<USHORT>(*number);
            capacityGiven = true;
            request.capacityGiven = true;
        } else if (name == "--count") {
            const auto number = ParseWholeNumber(*value);
            if (!number || *number < 1 || *number > MaxMoonCount) {
                error = "invalid --count '" + *value + "': expected 1 to " +
                        std::to_string(MaxMoonCount);
                return result;
            }
            request.count = static_cast<int>(*number);
            countGiven = true;
        } else {
            // What remains is --dst-at. Its text is kept unparsed, so that a conflict with other
            // options is reported before a malformed moment.
            dstAt = *value;
        }
    }

    // Tested ahead of the mode choice below, so the branches for --moon and --dst-at need not
    // consider --follow or --settings.
    if ((request.follow || request.fromSettings) && (moon || dstAt)) {
        error = std::string(request.follow ? "--follow" : "--settings") +
                " goes with the clock text, not with --moon or --dst-at";
        return result;
    }
    if (request.fromSettings && formatGiven) {
        error = "--settings takes the format from the clock's settings; give no FORMAT";
        return result;
    }
    // --settings alone may still be combined with --date and --time.
    if (request.follow && (dateGiven || timeGiven)) {
        error = "--follow prints the text of now; it takes no --date or --time";
        return result;
    }
    if (moon && dstAt) {
        error = "--moon and --dst-at cannot be combined";
        return result;
    }
    if (moon) {
        if (timeGiven || dstGiven || capacityGiven || formatGiven) {
            error = "--moon takes only --date and --count";
            return result;
        }
        request.mode = TextMode::MoonPhases;
    } else if (dstAt) {
        if (dateGiven || timeGiven || dstGiven || capacityGiven || countGiven || formatGiven) {
            error = "--dst-at takes no other option";
            return result;
        }
        // For 2024-03-31T02:00:00 the 'T' is at index 10, leaving ten characters for the date and
        // eight for the time. A 'T' elsewhere gives a piece of the wrong length, which ParseDate
        // or ParseTime refuses.
        const auto t = dstAt->find('T');
        if (t == std::string::npos) {
            error = "invalid --dst-at '" + *dstAt + "': expected YYYY-MM-DDTHH:MM:SS";
            return result;
        }
        request.date = ParseDate(std::string_view(*dstAt).substr(0, t), error);
        if (!request.date) {
            return result;
        }
        request.time = ParseTime(std::string_view(*dstAt).substr(t + 1), error);
        if (!request.time) {
            return result;
        }
        request.mode = TextMode::DaylightShift;
    } else if (countGiven) {
        // Reached only without --moon and --dst-at, so the mode is still the clock text, with or
        // without --follow.
        error = "--count goes with --moon";
        return result;
    }
    result.request = request;
    return result;
}

// The text must end in a line end, because main cuts off the last character before printing it as
// a line. The defaults and limits in it are written by hand: 260, 5 and the default FORMAT repeat
// TextRequest, 1000 repeats MaxMoonCount, and they must change together.
const char* TextUsage() {
    return "Usage:\n"
           "  kavoli-text [--date YYYY-MM-DD] [--time HH:MM:SS] [--dst N] [--capacity N] [FORMAT]\n"
           "      Prints the clock text of FORMAT (default \" %F, %t. %B %J %H:%M  %W. Woche %Y. "
           "Tag \").\n"
           "      Date and time default to now; --dst is the daylight-saving state (-1 off, 0\n"
           "      standard time, >0 the shift in seconds; default -1); --capacity the most\n"
           "      characters (0 to 65535, default 260).\n"
           "  kavoli-text --moon [--date YYYY-MM-DD] [--count N]\n"
           "      Prints the next N (1 to 1000, default 5) principal moon phases from that day\n"
           "      on: YYYY-MM-DD<TAB>phase<TAB>date line.\n"
           "  kavoli-text --dst-at YYYY-MM-DDTHH:MM:SS\n"
           "      Prints the daylight shift in seconds at that local moment under TZ: -1 (no\n"
           "      rule), 0 or the shift.\n"
           "  kavoli-text --switches YYYY [--dst N]\n"
           "      Prints every move the automatic daylight-saving switch would make in year\n"
           "      YYYY under the rule in TZ, starting with the state N (default 0), on a clock\n"
           "      that ticks once a second and takes every setting: tick<TAB>time set<TAB>new\n"
           "      state. Check a rule with it before switching the automatic switching on.\n"
           "  kavoli-text --follow [--dst N] [--capacity N] [FORMAT]\n"
           "      Prints the text now and again whenever it changes, checked at every whole\n"
           "      second, one line each; ends when the reader goes away.\n"
           "  kavoli-text [--follow] --settings [FILE] [--date ...] [--time ...] [--dst N]\n"
           "      Takes the display format, today's user holiday and the daylight-saving state\n"
           "      from the clock's settings FILE (default: the Kavoli.ini the clock uses), and\n"
           "      TZ from the SET TZ line of the clock's config.sys; capacity 150 as the clock.\n"
           "  kavoli-text --help | --version\n"
           "      Prints this text, or the version.\n"
           "A FORMAT that begins with '-' follows \"--\".\n"
           "Codes: %a %A weekday, %F holiday or weekday, %b %B month, %t day, %m month, %j %J\n"
           "year, %H %h hours, %P %p AM/PM, %M minutes, %S seconds, %W week, %Y day of the year,\n"
           "%T time-zone name, %L<drive> free MiB, %% percent.\n";
}
