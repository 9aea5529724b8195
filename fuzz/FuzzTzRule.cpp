// Any TZ value: the parser never reads outside it, and what it reads can be written back.
#include "timezone/TzRule.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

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
    ParseTzRule(written, reread);
    return 0;
}
