// A whole number given on the command line.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

// The decimal number that is the whole text (an optional sign in front), or nothing.
inline std::optional<long long> ParseWholeNumber(std::string_view text) {
    long long value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') {
        ++first;
    }
    const auto [end, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc{} || end != last) {
        return std::nullopt;
    }
    return value;
}
