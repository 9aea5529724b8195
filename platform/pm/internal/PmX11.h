// The few X11 requests the layer makes itself. Private to the layer.
#pragma once

#include <optional>
#include <utility>

// TRUE when Qt runs on the xcb platform.
bool RunningOnX11();

// Whether mouse button 1 is held now, asked of the X server; nothing off X11.
std::optional<bool> QueryPointerButton1();

// Whether the X display that DISPLAY names can be opened: asked before Qt's xcb platform is
// loaded, which ends the process when it cannot connect.
bool CanOpenX11Display();

// Where the X server has the top-left corner of the window's contents now, in root coordinates:
// the truth about a top-level window, whatever Qt has been told of it. Nothing off X11.
std::optional<std::pair<int, int>> QueryWindowOrigin(unsigned long window);

// The window manager's frame around a top-level window, in pixels on each side.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The frame the window manager puts around the window: what it has set (_NET_FRAME_EXTENTS), or,
// for a window not yet shown, what it answers to _NET_REQUEST_FRAME_EXTENTS within waitMs.
// Nothing off X11 or when the window manager does not tell.
std::optional<FrameExtents> QueryFrameExtents(unsigned long window, int waitMs);

// Asks the window manager to move the top-level X window with the mouse (_NET_WM_MOVERESIZE),
// starting from where the pointer is now. FALSE off X11 or when the window manager cannot.
bool StartWindowManagerMove(unsigned long window);

// Sends everything queued for the X server and waits until it has handled it.
void SyncWindowSystem();
