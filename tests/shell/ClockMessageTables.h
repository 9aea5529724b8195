// The parts of the clock's message flows that several flows share, as rows of message tables
// (tests/support/MessageSequence.h). The clock's windows are the roles "frame" and "text window".
#pragma once

#include "platform/pm/Pm.h"
#include "tests/support/MessageSequence.h"

// What a layout asks of both windows.
inline constexpr ULONG clockLayoutFlags = SWP_SIZE | SWP_MOVE | SWP_SHOW;

// One layout: the stored border style goes on the frame, then frame and text window are sized,
// placed and shown. WM_SIZE and WM_MOVE come only when the size or the place changed.
inline constexpr ExpectedMessage clockLayout[] = {
    Sent("frame", WM_UPDATEFRAME),
    Sent("frame", WM_WINDOWPOSCHANGED).SwpFlags(clockLayoutFlags),
    Sent("frame", WM_SIZE).Optional(),
    Sent("frame", WM_MOVE).Optional(),
    Sent("text window", WM_WINDOWPOSCHANGED).SwpFlags(clockLayoutFlags),
    Sent("text window", WM_SIZE).Optional(),
    Sent("text window", WM_MOVE).Optional(),
};

// WM_USER: the settings are read and the stored font goes on the text window, which lays the
// clock out at once.
inline constexpr ExpectedMessage clockReloadRequest[] = {
    Posted("text window", WM_USER),
    Sent("text window", WM_PRESPARAMCHANGED).Mp1(PP_FONTNAMESIZE),
};

// After the new text is set the reload posts a layout request.
inline constexpr ExpectedMessage clockLayoutRequest[] = {
    Posted("text window", WM_PRESPARAMCHANGED).Mp1(PP_FONTNAMESIZE),
};

// A settings reload lays the clock out twice, and both layouts are intended: setting the font lays
// out at once (as a font dropped on the clock does), while the text still shows; the posted
// request lays out the new text once it is set.
inline constexpr auto clockReload =
    Rows(clockReloadRequest, clockLayout, clockLayoutRequest, clockLayout);

// A left press on a movable clock that may be activated: the text window asks the frame to track
// a move and passes the press on to it (its base procedure hands mouse messages to its parent).
inline constexpr ExpectedMessage clockDragStarted[] = {
    Posted("text window", WM_BUTTON1DOWN),
    Sent("frame", WM_BUTTON1DOWN),
    Posted("frame", WM_TRACKFRAME).Mp1(TF_MOVE),
};
