// Moves of a frame by the user (WM_TRACKFRAME). Private to the layer.
#pragma once

#include "platform/pm/PmTypes.h"

#include <QEvent>

// Starts tracking the frame with the TF_ flags; FALSE when it cannot start (no button held for a
// mouse move, hidden window).
bool StartFrameTracking(HWND frame, ULONG flags);

// The tracking's share of the frame widget's events; TRUE when it ate the event.
bool TrackingHandlesEvent(HWND frame, QEvent* event);

bool IsTracking(HWND frame);
