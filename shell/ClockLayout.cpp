#include "shell/ClockLayout.h"

#include "platform/pm/PmFrames.h"
#include "platform/pm/PmGpi.h"
#include "platform/pm/PmMessages.h"
#include "platform/pm/PmPresParams.h"
#include "platform/pm/PmSysValues.h"
#include "platform/pm/PmWindows.h"
#include "platform/prf/ProfileAccess.h"
#include "settings/ProfileKeys.h"
#include "shell/ClockState.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr LONG textBufferSize = 260;
// The key names are literals, so their data() ends in a zero.
const char* const settings = SettingsApplication.data();
// The range the font-and-colour page offers for the spacing; a hand-edited profile cannot make
// the clock's size overflow.
constexpr LONG mostSpacing = 200;

using LongPair = std::array<LONG, 2>;

struct BorderSize {
    LONG bx = 0;
    LONG by = 0;
};

// Puts the stored border style on the frame and returns the border's size.
BorderSize ApplyBorderStyle(HINI profile, HWND frame) {
    const LONG borderStyle = QueryProfileLong(profile, settings, RahmenstilKey.data()).value_or(0);
    ULONG style =
        WinQueryWindowULong(frame, QWL_STYLE) & ~(FS_DLGBORDER | FS_BORDER | FS_SIZEBORDER);
    style |= static_cast<ULONG>(borderStyle);
    WinSetWindowULong(frame, QWL_STYLE, style);
    WinSendMsg(frame, WM_UPDATEFRAME, 0, 0);
    switch (borderStyle) {
    case static_cast<LONG>(FS_BORDER):
        return {WinQuerySysValue(HWND_DESKTOP, SV_CXBORDER),
                WinQuerySysValue(HWND_DESKTOP, SV_CYBORDER)};
    case static_cast<LONG>(FS_DLGBORDER):
        return {WinQuerySysValue(HWND_DESKTOP, SV_CXDLGFRAME),
                WinQuerySysValue(HWND_DESKTOP, SV_CYDLGFRAME)};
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

void LayoutClockWindow(HINI profile) {
    const ClockState& clock = CurrentClockState();
    const BorderSize border = ApplyBorderStyle(profile, clock.frameWindow);
    const LONG sx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    const LONG sy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);

    const HPS ps = WinGetPS(clock.textWindow);
    if (ps == 0) {
        return;
    }
    const auto spacing =
        QueryProfileLongPair(profile, settings, AbstandTextKey.data()).value_or(LongPair{0, 0});
    const LONG h = std::clamp(spacing[0], 0, mostSpacing);
    const LONG v = std::clamp(spacing[1], 0, mostSpacing);

    std::array<char, textBufferSize> text{};
    const LONG length = WinQueryWindowText(clock.textWindow, textBufferSize, text.data());
    std::array<POINTL, TXTBOX_COUNT> box{};
    GpiQueryTextBox(ps, length, text.data(), TXTBOX_COUNT, box.data());
    const LONG tw = box[TXTBOX_BOTTOMRIGHT].x;
    const LONG th = box[TXTBOX_TOPLEFT].y;

    const LONG width =
        AlignWidth(2 * border.bx + tw + 2 * h, WinQuerySysValue(HWND_DESKTOP, SV_CXBYTEALIGN));
    const LONG height = 2 * border.by + th + 2 * v;
    const LONG textWidth = width - 2 * border.bx;
    const LONG textHeight = height - 2 * border.by;

    const auto place =
        QueryProfileLongPair(profile, settings, PlatzKey.data()).value_or(LongPair{0, 0});
    const LONG anchor = QueryProfileLong(profile, settings, AusrichtungKey.data()).value_or(0);
    // Right-anchored: the stored right edge stays put.
    const std::int64_t left = anchor != 0 ? std::int64_t{anchor} - width : place[0];
    // A clock larger than the screen sits at 0.
    const LONG x = KeepOnScreen(left, width, sx);
    const LONG y = KeepOnScreen(place[1], height, sy);

    WinSetWindowPos(clock.frameWindow, HWND_TOP, x, y, width, height,
                    SWP_SIZE | SWP_MOVE | SWP_SHOW);
    WinSetWindowPos(clock.textWindow, clock.frameWindow, border.bx, border.by, textWidth,
                    textHeight, SWP_SIZE | SWP_MOVE | SWP_SHOW);

    std::array<char, textBufferSize> font{};
    // Written when it changed: the same text again would only save the whole file once more at
    // every start and move.
    if (WinQueryPresParam(clock.textWindow, PP_FONTNAMESIZE, 0, nullptr, textBufferSize,
                          font.data(), QPF_NOINHERIT) != 0 &&
        QueryProfileText(profile, settings, FontNameSizeKey.data()) != font.data()) {
        PrfWriteProfileString(profile, settings, FontNameSizeKey.data(), font.data());
    }
    WinReleasePS(ps);
}
