// Conversion between PM coordinates (lower-left origin of the primary screen, y up; children
// relative to their parent's lower-left corner) and Qt's (top-left, y down). Private to the layer.
#pragma once

#include "platform/pm/PmTypes.h"

#include <QPoint>
#include <QRect>

struct WindowRecord;

// The primary screen in Qt's global coordinates (800 x 600 at 0, 0 without a screen).
QRect PrimaryScreenRect();

POINTL DesktopPointFromGlobal(QPoint global);
QPoint GlobalPointFromDesktop(POINTL desktop);

// The window's lower-left corner in desktop coordinates.
POINTL DesktopOriginOf(HWND hwnd);

// A top-level window's top-left corner in Qt's global coordinates, from its record.
QPoint GlobalTopLeftOf(const WindowRecord& record);

// Puts the record's position and size on its widget (children: flipped against the parent's
// height); with children, their widgets follow a change of this window's height.
void ApplyWindowGeometry(WindowRecord& record, bool includeChildren);

// Takes a top-level widget's place from Qt (after the window system moved it).
void ReadTopLevelGeometry(WindowRecord& record);

// A point of a window in PM window coordinates from a Qt widget-local point.
POINTL WindowPointFromWidget(const WindowRecord& record, QPoint local);
