#include "PmPlacement.h"

#include "PmGeometry.h"
#include "PmWindowTable.h"
#include "PmX11.h"
#include "platform/pm/PmFrames.h"
#include "platform/pm/PmWindows.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// How long the window manager may take to tell the frame of a window not yet shown.
constexpr int frameExtentsWaitMs = 500;

POINTL KeepOnScreen(const PlacementRequest& request, POINTL place) {
    const RECTL& screen = request.screen;
    // Right and bottom first, so that a window larger than the screen keeps its left and top edge.
    place.x = std::max(std::min(place.x, screen.xRight - request.width), screen.xLeft);
    place.y = std::min(std::max(place.y, screen.yBottom), screen.yTop - request.height);
    return place;
}

bool Overlaps(const RECTL& a, const RECTL& b) {
    return a.xLeft < b.xRight && b.xLeft < a.xRight && a.yBottom < b.yTop && b.yBottom < a.yTop;
}

bool CoversNothing(const PlacementRequest& request, POINTL place) {
    const RECTL window{place.x, place.y, place.x + request.width, place.y + request.height};
    return std::none_of(request.keepVisible.begin(), request.keepVisible.end(),
                        [&](const RECTL& kept) { return Overlaps(window, kept); });
}

} // namespace

POINTL ChooseWindowPlace(const PlacementRequest& request) {
    if (!request.placeOpen) {
        return KeepOnScreen(request, request.wanted);
    }
    const RECTL& screen = request.screen;
    const POINTL centre = KeepOnScreen(
        request, POINTL{screen.xLeft + (screen.xRight - screen.xLeft - request.width) / 2,
                        screen.yBottom + (screen.yTop - screen.yBottom - request.height) / 2});
    // The centre, the screen's edges, and beside each window to keep visible.
    std::vector<LONG> xs{centre.x, screen.xLeft, screen.xRight - request.width};
    std::vector<LONG> ys{centre.y, screen.yBottom, screen.yTop - request.height};
    for (const RECTL& kept : request.keepVisible) {
        xs.push_back(kept.xLeft - request.width);
        xs.push_back(kept.xRight);
        ys.push_back(kept.yBottom - request.height);
        ys.push_back(kept.yTop);
    }
    std::optional<POINTL> best;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (LONG y : ys) {
        for (LONG x : xs) {
            const POINTL place = KeepOnScreen(request, POINTL{x, y});
            if (!CoversNothing(request, place)) {
                continue;
            }
            const long long dx = place.x - centre.x;
            const long long dy = place.y - centre.y;
            if (dx * dx + dy * dy < bestDistance) {
                bestDistance = dx * dx + dy * dy;
                best = place;
            }
        }
    }
    return best.value_or(centre);
}

namespace {

// The other windows of the program that a new window should leave visible: the shown top-level
// windows that are neither dialogs nor menus (the clock, the palettes).
std::vector<RECTL> WindowsToKeepVisible(const WindowRecord& placed) {
    std::vector<RECTL> kept;
    ForEachWindowRecord([&](const WindowRecord& record) {
        if (&record == &placed || !IsTopLevel(record) || record.isDialog ||
            record.className == WC_MENU || !record.widget || !record.widget->isVisible()) {
            return;
        }
        kept.push_back(RECTL{record.x, record.y, record.x + record.cx, record.y + record.cy});
    });
    return kept;
}

} // namespace

void PlaceWindowForFirstShow(WindowRecord& record) {
    if (!record.widget || !IsTopLevel(record) || record.className == WC_MENU) {
        return;
    }
    FrameExtents frame;
    if ((record.frameCreateFlags & FCF_TITLEBAR) != 0) {
        frame = QueryFrameExtents(record.widget->winId(), frameExtentsWaitMs).value_or(frame);
    } else if (!record.placeOpen) {
        return; // no frame of the window manager, and the program chose the place
    }
    const QRect screen = PrimaryScreenRect();
    PlacementRequest request;
    request.screen = RECTL{0, 0, screen.width(), screen.height()};
    request.width = record.cx + frame.left + frame.right;
    request.height = record.cy + frame.top + frame.bottom;
    request.wanted = POINTL{record.x - frame.left, record.y - frame.bottom};
    request.placeOpen = record.placeOpen;
    if (record.placeOpen) {
        request.keepVisible = WindowsToKeepVisible(record);
    }
    const POINTL outer = ChooseWindowPlace(request);
    record.x = outer.x + frame.left;
    record.y = outer.y + frame.bottom;
    record.placeOpen = false;
    ApplyWindowGeometry(record,
                        false); // the window manager puts the inside there, its frame around
}
