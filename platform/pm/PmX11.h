// The few X11 requests the layer makes itself. Private to the layer.
#pragma once

#include <optional>

// TRUE when Qt runs on the xcb platform.
bool RunningOnX11();

// Whether mouse button 1 is held now, asked of the X server; nothing off X11.
std::optional<bool> QueryPointerButton1();

// Asks the window manager to move the top-level X window with the mouse (_NET_WM_MOVERESIZE),
// starting from where the pointer is now. FALSE off X11 or when the window manager cannot.
bool StartWindowManagerMove(unsigned long window);

// Sends everything queued for the X server and waits until it has handled it.
void SyncWindowSystem();
