/*
 * Turns stored profile bytes into typed values and back, on top of the Prf calls. Numbers pass
 * through the two byte converters, so the stored form doesn't depend on the machine's byte order.
 * Text and key lists take two calls, one for the size and one for the content, and the file may
 * change between them.
 */
#include "platform/prf/ProfileAccess.h"

#include <cstdint>

namespace {

constexpr std::size_t longSize = 4;

template <std::size_t N>
std::array<BYTE, N * longSize> BytesOfLongs(const std::array<LONG, N>& values) {
    std::array<BYTE, N * longSize> bytes{};
    for (std::size_t i = 0; i < N; ++i) {
        // Unsigned, so that shifting a negative value is plain bit work: -2 is stored as FE FF FF
        // FF.
        const auto value = static_cast<std::uint32_t>(values[i]);
        for (std::size_t b = 0; b < longSize; ++b) {
            bytes[i * longSize + b] = static_cast<BYTE>(value >> (8 * b));
        }
    }
    return bytes;
}

template <std::size_t N>
std::array<LONG, N> LongsOfBytes(const std::array<BYTE, N * longSize>& bytes) {
    std::array<LONG, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        std::uint32_t value = 0;
        for (std::size_t b = 0; b < longSize; ++b) {
            // Widened before the shift; a BYTE would become a signed int, and a top byte of 80 or
            // more would reach its sign bit.
            value |= static_cast<std::uint32_t>(bytes[i * longSize + b]) << (8 * b);
        }
        values[i] = static_cast<LONG>(value);
    }
    return values;
}

} // namespace

std::optional<std::string> QueryProfileText(HINI profile, const char* app, const char* key) {
    ULONG size = 0;
    if (app == nullptr || key == nullptr ||
        PrfQueryProfileSize(profile, app, key, &size) == FALSE) {
        return std::nullopt;
    }
    // A byte value is sized without a terminator, so one more byte keeps its last character: abc
    // stored as 3 bytes needs 4.
    std::string buffer(static_cast<std::size_t>(size) + 1, '\0');
    const ULONG copied = PrfQueryProfileString(profile, app, key, nullptr, buffer.data(),
                                               static_cast<ULONG>(buffer.size()));
    // 0 means the key went away after the size was read; an empty string gives 1.
    if (copied == 0) {
        return std::nullopt;
    }
    buffer.resize(copied - 1);
    return buffer;
}

std::vector<std::string> QueryProfileKeys(HINI profile, const char* app) {
    std::vector<std::string> keys;
    ULONG size = 0;
    if (app == nullptr || PrfQueryProfileSize(profile, app, nullptr, &size) == FALSE || size == 0) {
        return keys;
    }
    std::string buffer(size, '\0');
    const ULONG copied = PrfQueryProfileString(profile, app, nullptr, nullptr, buffer.data(), size);
    // Stops at the list's end zero: for a and bc, copied is 6, names start at 0 and 2, and 5 ends
    // the loop.
    for (std::size_t start = 0; start + 1 < copied;) {
        const std::size_t end = buffer.find('\0', start);
        keys.push_back(buffer.substr(start, end - start));
        start = end + 1;
    }
    return keys;
}

std::optional<LONG> QueryProfileLong(HINI profile, const char* app, const char* key) {
    const auto bytes = QueryProfileBytes<longSize>(profile, app, key);
    if (!bytes) {
        return std::nullopt;
    }
    return LongsOfBytes<1>(*bytes)[0];
}

BOOL WriteProfileLong(HINI profile, const char* app, const char* key, LONG value) {
    // TRUE may also mean the change is held until the file's lock is free.
    return WriteProfileBytes(profile, app, key, BytesOfLongs<1>({value}));
}

std::optional<std::array<LONG, 2>> QueryProfileLongPair(HINI profile, const char* app,
                                                        const char* key) {
    const auto bytes = QueryProfileBytes<2 * longSize>(profile, app, key);
    if (!bytes) {
        return std::nullopt;
    }
    return LongsOfBytes<2>(*bytes);
}

BOOL WriteProfileLongPair(HINI profile, const char* app, const char* key,
                          const std::array<LONG, 2>& values) {
    return WriteProfileBytes(profile, app, key, BytesOfLongs<2>(values));
}
