#include "shell/ClockLayout.h"

#include "platform/pm/PmFrames.h"
#include "platform/pm/PmGpi.h"
#include "platform/pm/PmMessages.h"
#include "platform/pm/PmPresParams.h"
#include "platform/pm/PmQueue.h"
#include "platform/pm/PmSysValues.h"
#include "platform/pm/PmWindows.h"
#include "platform/prf/ProfileAccess.h"
#include "settings/ProfileKeys.h"
#include "settings/SettingsProfile.h"
#include "shell/ClockGeometry.h"
#include "shell/ClockState.h"

#include <array>
#include <string_view>

namespace {

constexpr LONG textBufferSize = 260;
// The key names are literals, so their data() ends in a zero.
const char* const settings = SettingsApplication.data();

// Two signed 32-bit values of the profile; 0, 0 when the read fails.
std::array<LONG, 2> ReadPair(HINI profile, std::string_view key) {
    return QueryProfileLongPair(profile, settings, key.data()).value_or(std::array<LONG, 2>{0, 0});
}

// The stored settings a layout starts from, read afresh each time; defaults for failed reads.
ClockGeometryInput ReadLayoutSettings(HINI profile) {
    const auto spacing = ReadPair(profile, AbstandTextKey);
    const auto place = ReadPair(profile, PlatzKey);
    return {.borderStyle = QueryProfileLong(profile, settings, RahmenstilKey.data()).value_or(0),
            .spacing = {.cx = spacing[0], .cy = spacing[1]},
            .place = {.x = place[0], .y = place[1]},
            .anchor = QueryProfileLong(profile, settings, AusrichtungKey.data()).value_or(0)};
}

// Replaces the frame's three border bits by the stored border style and has it redraw its border.
void ApplyBorderStyle(HWND frame, LONG borderStyle) {
    ULONG style =
        WinQueryWindowULong(frame, QWL_STYLE) & ~(FS_DLGBORDER | FS_BORDER | FS_SIZEBORDER);
    style |= static_cast<ULONG>(borderStyle);
    WinSetWindowULong(frame, QWL_STYLE, style);
    WinSendMsg(frame, WM_UPDATEFRAME, 0, 0);
}

PixelSize QuerySystemSize(LONG widthIndex, LONG heightIndex) {
    return {.cx = WinQuerySysValue(HWND_DESKTOP, widthIndex),
            .cy = WinQuerySysValue(HWND_DESKTOP, heightIndex)};
}

// The text window's current text measured in its current font: the width, and the height above
// the baseline (the descent is not counted).
PixelSize MeasureClockText(HPS ps, HWND textWindow) {
    std::array<char, textBufferSize> text{};
    const LONG length = WinQueryWindowText(textWindow, textBufferSize, text.data());
    std::array<POINTL, TXTBOX_COUNT> box{};
    GpiQueryTextBox(ps, length, text.data(), TXTBOX_COUNT, box.data());
    return {.cx = box[TXTBOX_BOTTOMRIGHT].x, .cy = box[TXTBOX_TOPLEFT].y};
}

// Sizes, places and shows frame and text window; the frame's z-order stays, and the first
// layout after start-up makes the clock visible.
void PlaceClockWindows(const ClockState& clock, const ClockGeometry& geometry) {
    const PixelRect& frame = geometry.frame;
    const PixelRect& text = geometry.text;
    WinSetWindowPos(clock.frameWindow, HWND_TOP, frame.x, frame.y, frame.cx, frame.cy,
                    SWP_SIZE | SWP_MOVE | SWP_SHOW);
    WinSetWindowPos(clock.textWindow, clock.frameWindow, text.x, text.y, text.cx, text.cy,
                    SWP_SIZE | SWP_MOVE | SWP_SHOW);
}

// Stores the text window's own font under "FontNameSize". Written when it changed: the same
// text again would only save the whole file once more at every start and move.
void StoreClockFont(HINI profile, HWND textWindow) {
    std::array<char, textBufferSize> font{};
    if (WinQueryPresParam(textWindow, PP_FONTNAMESIZE, 0, nullptr, textBufferSize, font.data(),
                          QPF_NOINHERIT) != 0 &&
        QueryProfileText(profile, settings, FontNameSizeKey.data()) != font.data()) {
        PrfWriteProfileString(profile, settings, FontNameSizeKey.data(), font.data());
    }
}

} // namespace

void LayoutClockWindow(HINI profile) {
    const ClockState& clock = CurrentClockState();
    ClockGeometryInput input = ReadLayoutSettings(profile);
    ApplyBorderStyle(clock.frameWindow, input.borderStyle);
    input.thinBorder = QuerySystemSize(SV_CXBORDER, SV_CYBORDER);
    input.dialogBorder = QuerySystemSize(SV_CXDLGFRAME, SV_CYDLGFRAME);
    input.screen = QuerySystemSize(SV_CXSCREEN, SV_CYSCREEN);
    input.byteAlign = WinQuerySysValue(HWND_DESKTOP, SV_CXBYTEALIGN);

    const HPS ps = WinGetPS(clock.textWindow);
    if (ps == 0) {
        return;
    }
    input.textBox = MeasureClockText(ps, clock.textWindow);
    PlaceClockWindows(clock, ComputeClockGeometry(input));
    StoreClockFont(profile, clock.textWindow);
    WinReleasePS(ps);
}

void LayOutClockNow() {
    const HINI profile = OpenSettingsProfile(WinQueryAnchorBlock(CurrentClockState().textWindow),
                                             SettingsFileName.data());
    LayoutClockWindow(profile);
    PrfCloseProfile(profile);
}

void PostLayoutRequest(HWND textWindow) {
    WinPostMsg(textWindow, WM_PRESPARAMCHANGED, MPFROMLONG(PP_FONTNAMESIZE), 0);
}
