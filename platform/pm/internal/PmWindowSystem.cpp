#include "PmWindowSystem.h"

#include "PmGeometry.h"
#include "PmTracking.h"
#include "PmWindowTable.h"
#include "PmX11.h"
#include "platform/pm/PmSeam.h"
#include "platform/pm/PmWindows.h"

#include <QElapsedTimer>
#include <QTimer>
#include <array>
#include <map>
#include <memory>

namespace {

constexpr int restMs = 150;             // no further move for this long: the move has ended
constexpr int requestPatienceMs = 3000; // the window system's longest delay for a request

struct Watch {
    std::optional<POINTL> requested; // the layer's last place, until the window system has it
    QElapsedTimer requestAge;
    std::unique_ptr<QTimer> rest;
};

std::map<HWND, Watch> watches;

bool SamePlace(POINTL a, POINTL b) {
    return a.x == b.x && a.y == b.y;
}

void CheckAtRest(HWND hwnd);

void WaitForRest(HWND hwnd) {
    Watch& watch = watches[hwnd];
    if (!watch.rest) {
        watch.rest = std::make_unique<QTimer>();
        watch.rest->setSingleShot(true);
        QObject::connect(watch.rest.get(), &QTimer::timeout, [hwnd] { CheckAtRest(hwnd); });
    }
    watch.rest->start(restMs);
}

// Puts Qt's idea of the place right again, so that what Qt maps through it (pop-ups of the
// window's controls) lands where the window is.
void MendQtPlace(WindowRecord& record) {
    if (record.widget->geometry().topLeft() != GlobalTopLeftOf(record)) {
        ApplyWindowGeometry(record, false);
    }
}

void CheckAtRest(HWND hwnd) {
    WindowRecord* record = FindWindowRecord(hwnd);
    auto found = watches.find(hwnd);
    if (record == nullptr || found == watches.end() || !record->widget ||
        !record->widget->isVisible() || IsTracking(hwnd)) {
        return;
    }
    Watch& watch = found->second;
    if (QueryPointerButton1().value_or(false)) {
        WaitForRest(hwnd); // the window manager is still dragging it
        return;
    }
    const std::optional<POINTL> place = WindowSystemPlace(*record);
    if (!place) {
        return;
    }
    if (watch.requested) {
        if (SamePlace(*watch.requested, *place)) {
            watch.requested.reset();
        } else if (watch.requestAge.elapsed() < requestPatienceMs) {
            WaitForRest(hwnd); // the layer's own request is still on its way
            return;
        } else {
            // The window system put it elsewhere than asked: take its place, report nothing.
            watch.requested.reset();
            record->x = place->x;
            record->y = place->y;
            return;
        }
    }
    if (!SamePlace(*place, POINTL{record->x, record->y})) {
        std::array<SWP, 2> positions{};
        WinQueryWindowPos(hwnd, &positions[1]);
        record->x = place->x;
        record->y = place->y;
        WinQueryWindowPos(hwnd, &positions[0]);
        positions[0].fl = SWP_MOVE;
        WinSendMsg(hwnd, WM_WINDOWPOSCHANGED, MPFROMP(positions.data()), 0);
        record = FindWindowRecord(hwnd);
        if (record == nullptr || !record->widget) {
            return;
        }
    }
    MendQtPlace(*record);
}

} // namespace

std::optional<POINTL> WindowSystemPlace(const WindowRecord& record) {
    if (const auto& told = CurrentPmSeam().windowSystemPlace) {
        if (std::optional<POINTL> place = told(record.hwnd)) {
            return place;
        }
    }
    if (!record.widget || !record.widget->isVisible()) {
        return std::nullopt;
    }
    const std::optional<std::pair<int, int>> origin = QueryWindowOrigin(record.widget->winId());
    if (!origin) {
        return std::nullopt;
    }
    const QRect screen = PrimaryScreenRect();
    return POINTL{origin->first - screen.x(),
                  screen.y() + screen.height() - origin->second - record.cy};
}

void NoteWindowSystemGeometry(WindowRecord& record) {
    if (!record.widget || !IsTopLevel(record)) {
        return;
    }
    if (!WindowSystemPlace(record)) {
        ReadTopLevelGeometry(record); // off X11 Qt's word is all there is, and it is right
        return;
    }
    // The size is the layer's; the place is the window system's, taken once the move has ended.
    WaitForRest(record.hwnd);
}

void NoteLayerGeometry(const WindowRecord& record) {
    Watch& watch = watches[record.hwnd];
    watch.requested = POINTL{record.x, record.y};
    watch.requestAge.start();
    WaitForRest(record.hwnd); // sees the request arrive even when no move event tells of it
}

void ForgetWindowSystemPlaceOf(HWND hwnd) {
    watches.erase(hwnd);
}
