// Position, size, visibility, z-order and enabled state of windows, and coordinate mapping.
#include "PmGeometry.h"
#include "PmPlacement.h"
#include "PmSession.h"
#include "PmWindowSystem.h"
#include "PmWindowTable.h"
#include "PmZOrder.h"
#include "platform/pm/PmWindows.h"

#include <algorithm>
#include <array>

namespace {

// The flags come from the window's own WS_VISIBLE bit alone, so a child of a hidden parent still
// reads SWP_SHOW. WinSetWindowPos overwrites them with the caller's flags in the record it reports
// as new.
SWP PositionOf(const WindowRecord& record) {
    SWP swp;
    swp.fl = (record.style & WS_VISIBLE) != 0 ? SWP_SHOW : SWP_HIDE;
    swp.x = record.x;
    swp.y = record.y;
    swp.cx = record.cx;
    swp.cy = record.cy;
    swp.hwnd = record.hwnd;
    return swp;
}

// Moves only the widget: the caller must already have put WS_VISIBLE in the style, and no message
// is sent from here.
void ShowWidget(WindowRecord& record, bool show) {
    if (!record.widget) {
        return;
    }
    if (show) {
        // Placing comes before show() so that the widget appears at its chosen place. shownOnce
        // stays false until after the show, because the second test below depends on it too.
        if (IsTopLevel(record) && !record.shownOnce) {
            PlaceWindowForFirstShow(record);
        }
        record.widget->show();
        if (IsTopLevel(record) && !record.shownOnce) {
            record.shownOnce = true;
            // Records the place as the layer's own request, so that CheckAtRest does not take the
            // window's arrival there for a move made by the user.
            NoteLayerGeometry(record);
        }
        if (IsTopLevel(record) && record.activateWhenShown) {
            // Cleared first, so one request activates the window on one show and not on later
            // ones.
            record.activateWhenShown = false;
            record.widget->raise();
            record.widget->activateWindow();
            NoteZOrderUnknown(record.hwnd);
        }
    } else {
        record.widget->hide();
    }
}

// Keeps the parent's children list and the Qt stacking in step. With children A, B, C, putting A
// behind B gives B, A, C, and HWND_BOTTOM gives B, C, A. Any other value, such as 0, an unknown
// handle or the window itself, brings it to the front.
void ApplyChildZOrder(WindowRecord& record, HWND insertBehind) {
    WindowRecord* parent = FindWindowRecord(record.parent);
    if (parent == nullptr || !record.widget) {
        return;
    }
    std::vector<HWND> others;
    for (HWND sibling : parent->children) {
        if (sibling != record.hwnd) {
            others.push_back(sibling);
        }
    }
    std::vector<HWND> reordered;
    WindowRecord* above = FindWindowRecord(insertBehind);
    // Qt's stackUnder works between siblings only, hence the test for the same parent.
    const bool behindSibling =
        above != nullptr && above->parent == record.parent && above->widget && above != &record;
    if (insertBehind != HWND_BOTTOM && !behindSibling) {
        reordered.push_back(record.hwnd);
    }
    for (HWND sibling : others) {
        reordered.push_back(sibling);
        if (behindSibling && sibling == insertBehind) {
            reordered.push_back(record.hwnd);
        }
    }
    if (insertBehind == HWND_BOTTOM) {
        reordered.push_back(record.hwnd);
    }
    parent->children = std::move(reordered);
    if (insertBehind == HWND_BOTTOM) {
        record.widget->lower();
    } else if (behindSibling) {
        record.widget->stackUnder(above->widget.get());
    } else {
        record.widget->raise();
    }
}

} // namespace

// Applies the parts named in fl in a fixed order: geometry, visibility, z-order, activation. One
// WM_WINDOWPOSCHANGED then reports them together. Arguments whose flag is missing are ignored.
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
    WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return FALSE;
    }
    // Taken before any change, since it becomes the old position in the message.
    const SWP before = PositionOf(*record);
    bool sizeChanged = false;
    if ((fl & SWP_SIZE) != 0) {
        // Compares against the clamped value: a width of -5 is stored as 0 and is no change for a
        // window already 0 wide.
        sizeChanged = record->cx != std::max<LONG>(cx, 0) || record->cy != std::max<LONG>(cy, 0);
        record->cx = std::max<LONG>(cx, 0);
        record->cy = std::max<LONG>(cy, 0);
    }
    if ((fl & SWP_MOVE) != 0) {
        record->x = x;
        record->y = y;
        record->placeOpen = false; // the program chose the place
    }
    // A resize alone needs this too, because y is the lower edge while Qt counts from the top. On
    // a screen 1000 high with y 100, growing cy from 200 to 300 moves the top from 700 to 600.
    if ((fl & (SWP_SIZE | SWP_MOVE)) != 0) {
        ApplyWindowGeometry(*record, sizeChanged);
    }
    // SWP_HIDE wins when both flags are given.
    if ((fl & SWP_HIDE) != 0) {
        record->style &= ~WS_VISIBLE;
        ShowWidget(*record, false);
    } else if ((fl & SWP_SHOW) != 0) {
        const bool wasHidden = (record->style & WS_VISIBLE) == 0;
        record->style |= WS_VISIBLE;
        // Also repairs a widget that is hidden although the style says visible. isHidden() does
        // not count a widget that is out of sight merely because its parent is hidden.
        if (wasHidden || (record->widget && record->widget->isHidden())) {
            ShowWidget(*record, true);
        }
    }
    if ((fl & SWP_ZORDER) != 0) {
        if (IsTopLevel(*record)) {
            ApplyTopLevelZOrder(*record, hwndInsertBehind);
        } else {
            ApplyChildZOrder(*record, hwndInsertBehind);
        }
    }
    if ((fl & SWP_ACTIVATE) != 0) {
        WinSetActiveWindow(HWND_DESKTOP, hwnd);
    }
    // SWP_ACTIVATE alone sends no position message.
    if ((fl & (SWP_SIZE | SWP_MOVE | SWP_ZORDER | SWP_SHOW | SWP_HIDE)) != 0) {
        // The steps above can run other code that destroys the window, so the old pointer is not
        // reused. The call still counts as done.
        record = FindWindowRecord(hwnd);
        if (record == nullptr) {
            return TRUE;
        }
        // The new position comes first and the old one second, the order WinDefWindowProc reads.
        // The array lives on this stack, so the message must be sent, not posted, and a receiver
        // must copy what it wants to keep.
        std::array<SWP, 2> positions{PositionOf(*record), before};
        positions[0].fl = fl;
        positions[0].hwndInsertBehind = (fl & SWP_ZORDER) != 0 ? hwndInsertBehind : 0;
        WinSendMsg(hwnd, WM_WINDOWPOSCHANGED, MPFROMP(positions.data()), 0);
    }
    return TRUE;
}

// Answers from the record, not the widget. Where the window system reports places, a move by the
// window manager shows here only after CheckAtRest has stored it.
BOOL WinQueryWindowPos(HWND hwnd, SWP* pswp) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr || pswp == nullptr) {
        return FALSE;
    }
    *pswp = PositionOf(*record);
    return TRUE;
}

// The rectangle is in the window's own coordinates: a 200 by 50 window gives 0, 0, 200, 50
// wherever it stands.
BOOL WinQueryWindowRect(HWND hwnd, RECTL* prcl) {
    if (prcl == nullptr) {
        return FALSE;
    }
    if (hwnd == HWND_DESKTOP) {
        const QRect screen = PrimaryScreenRect();
        *prcl = RECTL{0, 0, screen.width(), screen.height()};
        return TRUE;
    }
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return FALSE;
    }
    *prcl = RECTL{0, 0, record->cx, record->cy};
    return TRUE;
}

BOOL WinShowWindow(HWND hwnd, BOOL fShow) {
    // The zeros have no effect, as neither SWP_SIZE, SWP_MOVE nor SWP_ZORDER is passed.
    return WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, fShow != FALSE ? SWP_SHOW : SWP_HIDE);
}

BOOL WinIsWindowVisible(HWND hwnd) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return FALSE;
    }
    // One hidden ancestor makes the window invisible. The walk ends at a parent without a record,
    // such as the desktop.
    for (; record != nullptr; record = FindWindowRecord(record->parent)) {
        if ((record->style & WS_VISIBLE) == 0) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL WinEnableWindow(HWND hwnd, BOOL fEnable) {
    WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return FALSE;
    }
    const bool enable = fEnable != FALSE;
    const bool wasEnabled = (record->style & WS_DISABLED) == 0;
    if (enable) {
        record->style &= ~WS_DISABLED;
    } else {
        record->style |= WS_DISABLED;
    }
    if (record->widget) {
        record->widget->setEnabled(enable);
    }
    // WM_ENABLE tells of a change only; enabling an enabled window sends nothing.
    if (wasEnabled != enable) {
        WinSendMsg(hwnd, WM_ENABLE, MPFROMSHORT(enable ? 1 : 0), 0);
    }
    return TRUE;
}

// Unlike WinIsWindowVisible, this ignores the ancestors.
BOOL WinIsWindowEnabled(HWND hwnd) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    return record != nullptr && (record->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL WinInvalidateRect(HWND hwnd, const RECTL* /*prcl*/, BOOL /*fIncludeChildren*/) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return FALSE;
    }
    if (record->widget) {
        // The rectangle is not used: the whole widget is scheduled for repainting, and update()
        // returns before any painting.
        record->widget->update();
    }
    return TRUE;
}

// Shifts each point in place by the difference of the two origins. From origin (100, 200) to
// origin (130, 180), the point (5, 5) becomes (-25, 25). Both handles are checked first, so a
// failed call leaves the points untouched.
BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, POINTL* prgptl, LONG cwpt) {
    if (prgptl == nullptr || cwpt < 0) {
        return FALSE;
    }
    const auto known = [](HWND hwnd) {
        return hwnd == HWND_DESKTOP || hwnd == NULLHANDLE || FindWindowRecord(hwnd) != nullptr;
    };
    if (!known(hwndFrom) || !known(hwndTo)) {
        return FALSE;
    }
    const POINTL from =
        hwndFrom == HWND_DESKTOP || hwndFrom == NULLHANDLE ? POINTL{} : DesktopOriginOf(hwndFrom);
    const POINTL to =
        hwndTo == HWND_DESKTOP || hwndTo == NULLHANDLE ? POINTL{} : DesktopOriginOf(hwndTo);
    for (LONG i = 0; i < cwpt; ++i) {
        prgptl[i].x += from.x - to.x;
        prgptl[i].y += from.y - to.y;
    }
    return TRUE;
}
