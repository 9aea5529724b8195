// Where top-level windows really are. Qt's idea of a top-level window's place can be stale (it
// reads (0, 0) for a while after the first show under some window managers), so the layer asks
// the X server, keeps its own requests apart from moves made by someone else (the window
// manager's Alt+drag or keyboard move), and reports each of those, once it has come to rest, as
// one WM_WINDOWPOSCHANGED with SWP_MOVE. Private to the layer.
#pragma once

#include "platform/pm/PmTypes.h"

#include <optional>

struct WindowRecord;

// The lower-left corner of the window's inside in desktop coordinates as the window system has
// it now; nothing when it cannot tell (off X11, window not shown).
std::optional<POINTL> WindowSystemPlace(const WindowRecord& record);

// A Move or Resize event of a top-level widget.
void NoteWindowSystemGeometry(WindowRecord& record);

// The layer has just put the record's geometry on a shown top-level widget.
void NoteLayerGeometry(const WindowRecord& record);
