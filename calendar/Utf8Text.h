// Character counting and cutting of UTF-8 text. A character is one well-formed UTF-8 sequence;
// every byte that does not start one (a stray continuation byte, a bad lead byte, a cut-off
// sequence) counts as one character of its own, so counting and cutting never fail.
#pragma once

#include <cstddef>
#include <string_view>

// Bytes of the character that starts at text[position] (position < text.size()): 1 to 4.
constexpr std::size_t Utf8CharacterSize(std::string_view text, std::size_t position) {
    const auto byteAt = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byteAt(position);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t size = 0;
    unsigned char secondLow = 0x80;  // the allowed range of the second byte excludes overlong
    unsigned char secondHigh = 0xBF; // forms, surrogates and code points beyond U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 1;
    }
    if (text.size() - position < size) {
        return 1;
    }
    const unsigned char second = byteAt(position + 1);
    if (second < secondLow || second > secondHigh) {
        return 1;
    }
    for (std::size_t index = 2; index < size; ++index) {
        const unsigned char next = byteAt(position + index);
        if (next < 0x80 || next > 0xBF) {
            return 1;
        }
    }
    return size;
}

// Number of characters of the text.
constexpr std::size_t CountUtf8Characters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t position = 0; position < text.size();
         position += Utf8CharacterSize(text, position)) {
        ++count;
    }
    return count;
}

// The first count characters of the text (all of it when it is shorter).
constexpr std::string_view Utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t position = 0;
    for (; count > 0 && position < text.size(); --count) {
        position += Utf8CharacterSize(text, position);
    }
    return text.substr(0, position);
}
