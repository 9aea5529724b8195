// Fixed-width types, truth values and return codes shared by the Control Program and
// Presentation Manager services.
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using UCHAR = std::uint8_t;
using CHAR = char;
using USHORT = std::uint16_t;
using SHORT = std::int16_t;
using ULONG = std::uint32_t;
using LONG = std::int32_t;
using BOOL = std::uint32_t;
using APIRET = ULONG;
using HMODULE = ULONG;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

inline constexpr APIRET NO_ERROR = 0;
inline constexpr APIRET ERROR_FILE_NOT_FOUND = 2;
inline constexpr APIRET ERROR_ACCESS_DENIED = 5;
inline constexpr APIRET ERROR_INVALID_DRIVE = 15;
inline constexpr APIRET ERROR_NOT_READY = 21;
inline constexpr APIRET ERROR_WRITE_FAULT = 29;
inline constexpr APIRET ERROR_INVALID_PARAMETER = 87;
inline constexpr APIRET ERROR_BUFFER_OVERFLOW = 111;
inline constexpr APIRET ERROR_NO_VOLUME_LABEL = 125;
inline constexpr APIRET ERROR_ENVVAR_NOT_FOUND = 203;
inline constexpr APIRET ERROR_TS_DATETIME = 1079;
// The system keeps its clock synchronised (NTP) and takes no setting while it does.
inline constexpr APIRET ERROR_TS_SYNCHRONISED = 1090;
