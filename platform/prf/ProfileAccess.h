// Typed reads and writes of profile keys on top of the profile services. A read gives nothing
// when the key is missing or holds another size, and the caller uses its default.
#pragma once

#include "platform/cp/Os2Types.h"
#include "platform/prf/PrfProfile.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A string key's whole text, however long.
std::optional<std::string> QueryProfileText(HINI profile, const char* app, const char* key);

// The names of all keys of an application, in byte order.
std::vector<std::string> QueryProfileKeys(HINI profile, const char* app);

// Exactly N stored bytes.
template <std::size_t N>
std::optional<std::array<BYTE, N>> QueryProfileBytes(HINI profile, const char* app,
                                                     const char* key) {
    std::array<BYTE, N> bytes{};
    ULONG size = N;
    if (PrfQueryProfileData(profile, app, key, bytes.data(), &size) == FALSE) {
        return std::nullopt;
    }
    return bytes;
}

template <std::size_t N>
BOOL WriteProfileBytes(HINI profile, const char* app, const char* key,
                       const std::array<BYTE, N>& bytes) {
    return PrfWriteProfileData(profile, app, key, bytes.data(), N);
}

// Signed 32-bit values, little-endian, 4 bytes each; a pair takes 8 bytes (x then y).
std::optional<LONG> QueryProfileLong(HINI profile, const char* app, const char* key);
BOOL WriteProfileLong(HINI profile, const char* app, const char* key, LONG value);
std::optional<std::array<LONG, 2>> QueryProfileLongPair(HINI profile, const char* app,
                                                        const char* key);
BOOL WriteProfileLongPair(HINI profile, const char* app, const char* key,
                          const std::array<LONG, 2>& values);
