// The clock's size and place as arithmetic alone: frame and text window fitted to the text plus
// border and spacing, placed by the stored place and anchoring and kept on the screen. No
// windows and no profile: the layout (ClockLayout.cpp) reads and measures what goes in and puts
// the windows where the result says.
#pragma once

#include "platform/cp/Os2Types.h"

// A width and a height in pixels.
struct PixelSize {
    LONG cx = 0;
    LONG cy = 0;
    bool operator==(const PixelSize&) const = default;
};

// A point in pixels, y upwards.
struct PixelPoint {
    LONG x = 0;
    LONG y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// A rectangle by its lower-left corner and its size, in pixels.
struct PixelRect {
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;
    bool operator==(const PixelRect&) const = default;
};

// What one layout starts from: the stored settings, the platform's metrics and the text's size.
struct ClockGeometryInput {
    LONG borderStyle = 0;     // "Rahmenstil": FS_BORDER thin, FS_DLGBORDER dialog, else no border
    PixelSize thinBorder{};   // SV_CXBORDER, SV_CYBORDER
    PixelSize dialogBorder{}; // SV_CXDLGFRAME, SV_CYDLGFRAME
    PixelSize screen{};       // SV_CXSCREEN, SV_CYSCREEN
    LONG byteAlign = 1;       // SV_CXBYTEALIGN: the frame's width is a multiple of it
    PixelSize spacing{};      // "AbstandText" as stored: h and v, taken as 0 to 200 each
    PixelSize textBox{};      // the text's width and its height above the baseline
    PixelPoint place{};       // "Platz": the stored lower-left corner
    LONG anchor = 0;          // "Ausrichtung": 0 left-anchored, else the x of the right edge
};

// Where the layout puts the windows.
struct ClockGeometry {
    PixelRect frame{}; // on the desktop
    PixelRect text{};  // the text window, in the frame: inside the border, filling the rest
    bool operator==(const ClockGeometry&) const = default;
};

// The frame is the text box plus border (thin or dialog by the border style, none for any other
// style) and spacing on each side, its width raised to the next multiple of byteAlign (a unit below
// 2 aligns nothing); the text window fills it inside the border. A right-anchored frame ends at the
// anchor, a left-anchored one starts at the stored x. The frame is then kept on the screen, the far
// edge first: one larger than the screen sits at 0.
ClockGeometry ComputeClockGeometry(const ClockGeometryInput& input);
