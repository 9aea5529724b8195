// Where a top-level window goes when it is first shown: wholly on the screen, the window
// manager's frame included, and, when its template leaves the place open, where it leaves the
// program's other windows (the clock) visible. Private to the layer.
#pragma once

#include "platform/pm/PmTypes.h"

#include <vector>

struct WindowRecord;

// Desktop coordinates (lower-left origin, y up); rectangles are outer ones, frame included.
struct PlacementRequest {
    RECTL screen{};
    LONG width = 0;
    LONG height = 0;
    POINTL wanted{};        // the lower-left corner asked for (ignored when the place is open)
    bool placeOpen = false; // nobody asked for a place: the layer chooses one
    std::vector<RECTL> keepVisible{};
};

// The lower-left corner of the outer rectangle. A window larger than the screen keeps its top
// and left edge on it (title bar and system menu within reach). An open place is the screen's
// centre when that covers nothing of keepVisible, else the nearest place to the centre that
// covers none of it, else the centre.
POINTL ChooseWindowPlace(const PlacementRequest& request);

// At the first show of a top-level window: learns the window manager's frame, puts the window
// by the rule above and gives its widget that place.
void PlaceWindowForFirstShow(WindowRecord& record);
