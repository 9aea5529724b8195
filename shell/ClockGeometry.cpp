#include "shell/ClockGeometry.h"

#include "platform/pm/PmFrames.h"

#include <algorithm>
#include <cstdint>

namespace {

// The range the font-and-colour page offers for the spacing; a hand-edited profile cannot make
// the clock's size overflow.
constexpr LONG mostSpacing = 200;

PixelSize BorderSizeOf(const ClockGeometryInput& input) {
    switch (input.borderStyle) {
    case static_cast<LONG>(FS_BORDER): return input.thinBorder;
    case static_cast<LONG>(FS_DLGBORDER): return input.dialogBorder;
    default: return {};
    }
}

// The next multiple of unit at or above width; a unit below 2 aligns nothing.
LONG AlignWidth(LONG width, LONG unit) {
    if (unit < 2 || width % unit == 0) {
        return width;
    }
    return width + unit - width % unit;
}

// Keeps one coordinate of the frame on the screen: the far edge first, then the near one.
LONG KeepOnScreen(std::int64_t position, LONG size, LONG screenSize) {
    position = std::min<std::int64_t>(position, std::int64_t{screenSize} - size);
    return static_cast<LONG>(std::max<std::int64_t>(position, 0));
}

} // namespace

ClockGeometry ComputeClockGeometry(const ClockGeometryInput& input) {
    const PixelSize border = BorderSizeOf(input);
    const LONG h = std::clamp(input.spacing.cx, 0, mostSpacing);
    const LONG v = std::clamp(input.spacing.cy, 0, mostSpacing);

    const LONG width = AlignWidth(2 * border.cx + input.textBox.cx + 2 * h, input.byteAlign);
    const LONG height = 2 * border.cy + input.textBox.cy + 2 * v;

    // Right-anchored: the stored right edge stays put.
    const std::int64_t left =
        input.anchor != 0 ? std::int64_t{input.anchor} - width : input.place.x;
    return {.frame = {.x = KeepOnScreen(left, width, input.screen.cx),
                      .y = KeepOnScreen(input.place.y, height, input.screen.cy),
                      .cx = width,
                      .cy = height},
            .text = {.x = border.cx,
                     .y = border.cy,
                     .cx = width - 2 * border.cx,
                     .cy = height - 2 * border.cy}};
}
