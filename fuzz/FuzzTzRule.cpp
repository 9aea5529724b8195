// Any TZ value: the parser never reads outside it, and what it reads is written back so that
// reading the written text gives the same rule again.
#include "calendar/Utf8Text.h"
#include "timezone/TzRule.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool SameRule(const TzRule& a, const TzRule& b) {
    return a.stdName == b.stdName && a.dstName == b.dstName && a.offsetHours == b.offsetHours &&
           a.offsetMinutes == b.offsetMinutes && a.offsetSeconds == b.offsetSeconds &&
           ListRuleNumbers(a) == ListRuleNumbers(b);
}

// Whether the text form can hold the rule: it has a standard name (a value of fewer than three
// characters has none, and its written text would begin with a comma that a reader takes for the
// name), and neither name holds a character of the offset or the rule numbers (digits, signs,
// ':', ',' or blanks), which a reader would take for one, nor a byte that is not part of a
// well-formed UTF-8 character (a cut-off sequence joins what follows it).
bool IsWellFormed(std::string_view name) {
    for (std::size_t i = 0; i < name.size(); i += Utf8CharacterSize(name, i)) {
        if (static_cast<unsigned char>(name[i]) >= 0x80 && Utf8CharacterSize(name, i) == 1) {
            return false;
        }
    }
    return name.find('\0') == std::string_view::npos;
}

bool CanBeWritten(const TzRule& rule) {
    constexpr std::string_view numberCharacters = "0123456789+-:, \t\n\v\f\r";
    return !rule.stdName.empty() && IsWellFormed(rule.stdName) && IsWellFormed(rule.dstName) &&
           rule.stdName.find_first_of(numberCharacters) == std::string::npos &&
           rule.dstName.find_first_of(numberCharacters) == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view value(reinterpret_cast<const char*>(data), size);
    TzRule rule;
    const int complete = ParseTzRule(value, rule);
    if (complete != 0 && complete != 1) {
        std::abort();
    }
    if (rule.stdName.size() > 12 || rule.dstName.size() > 12) {
        std::abort(); // three characters of at most four bytes each
    }
    const std::string zone = FormatZoneText(rule);
    const std::string written = FormatTzString(zone, ListRuleNumbers(rule));
    TzRule reread;
    const int rereadComplete = ParseTzRule(written, reread);
    // A rule read complete (all nine numbers) comes back as it was, when its text form can hold
    // it. (Without numbers a missing daylight name stays empty; with them it is the standard
    // name, so an incomplete rule may come back with one.)
    if (complete == 1 && CanBeWritten(rule) && (rereadComplete != 1 || !SameRule(rule, reread))) {
        std::abort();
    }
    return 0;
}
