// Handles, window procedures, the records that travel with messages, and the helpers that pack
// values into message parameters and results.
#pragma once

#include "platform/cp/Os2Handles.h"
#include "platform/cp/Os2Types.h"

#include <concepts>
#include <cstdint>

using HWND = std::uintptr_t;
using HMQ = std::uintptr_t;
using HPS = std::uintptr_t;
using HBITMAP = std::uintptr_t;
using HPOINTER = std::uintptr_t;
using HPROGRAM = std::uintptr_t;
using HSWITCH = std::uintptr_t;
using MPARAM = std::uintptr_t;
using MRESULT = std::uintptr_t;
using PID = ULONG;

using PSZ = char*;
using PCSZ = const char*;
using PCH = char*;
using PVOID = void*;

// A window procedure: the window, the message id and its two parameters; returns the result.
using PFNWP = MRESULT (*)(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

inline constexpr std::uintptr_t NULLHANDLE = 0;

// Pseudo-windows. Real handles are far above these.
inline constexpr HWND HWND_DESKTOP = 1;
inline constexpr HWND HWND_OBJECT = 2;
inline constexpr HWND HWND_TOP = 3;
inline constexpr HWND HWND_BOTTOM = 4;

// A point in PM coordinates: pixels, y upwards; desktop points have their origin at the
// lower-left corner of the primary screen, window points at the window's lower-left corner.
struct POINTL {
    LONG x = 0;
    LONG y = 0;
};

// Inclusive-exclusive rectangle: xRight and yTop lie just outside.
struct RECTL {
    LONG xLeft = 0;
    LONG yBottom = 0;
    LONG xRight = 0;
    LONG yTop = 0;
};

// A window's position: lower-left corner relative to its parent, size, and the SWP_ flags of
// the change it describes.
struct SWP {
    ULONG fl = 0;
    LONG cy = 0;
    LONG cx = 0;
    LONG y = 0;
    LONG x = 0;
    HWND hwndInsertBehind = 0;
    HWND hwnd = 0;
    ULONG ulReserved1 = 0;
    ULONG ulReserved2 = 0;
};

// A queued message.
struct QMSG {
    HWND hwnd = 0;
    ULONG msg = 0;
    MPARAM mp1 = 0;
    MPARAM mp2 = 0;
    ULONG time = 0; // milliseconds since the queue was created
    POINTL ptl;     // pointer position (desktop) when the message was posted
    ULONG reserved = 0;
};

inline constexpr MPARAM MPVOID = 0;

template <std::integral T>
constexpr MPARAM MPFROMSHORT(T s) {
    return static_cast<MPARAM>(static_cast<USHORT>(s));
}

template <std::integral A, std::integral B>
constexpr MPARAM MPFROM2SHORT(A s1, B s2) {
    return static_cast<MPARAM>(static_cast<ULONG>(static_cast<USHORT>(s1)) |
                               (static_cast<ULONG>(static_cast<USHORT>(s2)) << 16));
}

template <std::integral T>
constexpr MPARAM MPFROMLONG(T l) {
    return static_cast<MPARAM>(static_cast<ULONG>(l));
}

constexpr MPARAM MPFROMHWND(HWND hwnd) {
    return hwnd;
}

inline MPARAM MPFROMP(const void* p) {
    return reinterpret_cast<MPARAM>(p);
}

constexpr USHORT SHORT1FROMMP(MPARAM mp) {
    return static_cast<USHORT>(mp & 0xFFFFu);
}

constexpr USHORT SHORT2FROMMP(MPARAM mp) {
    return static_cast<USHORT>((mp >> 16) & 0xFFFFu);
}

constexpr UCHAR CHAR1FROMMP(MPARAM mp) {
    return static_cast<UCHAR>(mp & 0xFFu);
}

constexpr UCHAR CHAR2FROMMP(MPARAM mp) {
    return static_cast<UCHAR>((mp >> 8) & 0xFFu);
}

constexpr UCHAR CHAR3FROMMP(MPARAM mp) {
    return static_cast<UCHAR>((mp >> 16) & 0xFFu);
}

constexpr UCHAR CHAR4FROMMP(MPARAM mp) {
    return static_cast<UCHAR>((mp >> 24) & 0xFFu);
}

constexpr ULONG LONGFROMMP(MPARAM mp) {
    return static_cast<ULONG>(mp & 0xFFFFFFFFu);
}

constexpr HWND HWNDFROMMP(MPARAM mp) {
    return mp;
}

inline void* PVOIDFROMMP(MPARAM mp) {
    return reinterpret_cast<void*>(mp);
}

template <std::integral T>
constexpr MRESULT MRFROMSHORT(T s) {
    return static_cast<MRESULT>(static_cast<USHORT>(s));
}

template <std::integral A, std::integral B>
constexpr MRESULT MRFROM2SHORT(A s1, B s2) {
    return MPFROM2SHORT(s1, s2);
}

template <std::integral T>
constexpr MRESULT MRFROMLONG(T l) {
    return static_cast<MRESULT>(static_cast<ULONG>(l));
}

inline MRESULT MRFROMP(const void* p) {
    return reinterpret_cast<MRESULT>(p);
}

constexpr USHORT SHORT1FROMMR(MRESULT mr) {
    return static_cast<USHORT>(mr & 0xFFFFu);
}

constexpr USHORT SHORT2FROMMR(MRESULT mr) {
    return static_cast<USHORT>((mr >> 16) & 0xFFFFu);
}

constexpr ULONG LONGFROMMR(MRESULT mr) {
    return static_cast<ULONG>(mr & 0xFFFFFFFFu);
}

inline void* PVOIDFROMMR(MRESULT mr) {
    return reinterpret_cast<void*>(mr);
}
