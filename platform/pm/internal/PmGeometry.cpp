/*
 * Turns places and points between PM's upward y and Qt's downward y, and keeps window records and
 * widgets in step. Control runs two ways: ApplyWindowGeometry pushes a record's position and size
 * onto its widget, and ReadTopLevelGeometry pulls a top-level widget's place back into the record.
 * Points are flipped with a - 1 because they name pixels, while window edges are flipped without
 * it because position plus size is already a boundary. The screen rectangle is asked for again at
 * each conversion, so nothing is cached here.
 */
#include "PmGeometry.h"

#include "PmWindowSystem.h"
#include "PmWindowTable.h"
#include "platform/pm/PmFrames.h"

#include <QGuiApplication>
#include <QScreen>

QRect PrimaryScreenRect() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        return screen->geometry();
    }
    return QRect(0, 0, 800, 600);
}

POINTL DesktopPointFromGlobal(QPoint global) {
    const QRect screen = PrimaryScreenRect();
    // On a screen 600 high at 0, 0, Qt row 0 becomes y 599 and row 599 becomes y 0.
    // GlobalPointFromDesktop is the exact inverse.
    return POINTL{global.x() - screen.x(), screen.y() + screen.height() - 1 - global.y()};
}

QPoint GlobalPointFromDesktop(POINTL desktop) {
    const QRect screen = PrimaryScreenRect();
    return QPoint(screen.x() + desktop.x, screen.y() + screen.height() - 1 - desktop.y);
}

POINTL DesktopOriginOf(HWND hwnd) {
    POINTL origin;
    for (const WindowRecord* record = FindWindowRecord(hwnd); record != nullptr;
         record = FindWindowRecord(record->parent)) {
        origin.x += record->x;
        origin.y += record->y;
        // A top-level window's position already counts from the desktop, so the sum ends there. A
        // child at (10, 20) in a frame at (100, 50) gives (110, 70).
        if (IsTopLevel(*record)) {
            break;
        }
    }
    return origin;
}

QPoint GlobalTopLeftOf(const WindowRecord& record) {
    // The top edge in Qt is the PM y of the window's top edge.
    const QRect screen = PrimaryScreenRect();
    return QPoint(screen.x() + record.x, screen.y() + screen.height() - record.y - record.cy);
}

void ApplyWindowGeometry(WindowRecord& record, bool includeChildren) {
    if (record.widget) {
        QRect target;
        if (IsTopLevel(record)) {
            target = QRect(GlobalTopLeftOf(record), QSize(record.cx, record.cy));
        } else {
            const WindowRecord* parent = FindWindowRecord(record.parent);
            const LONG parentHeight = parent != nullptr ? parent->cy : record.cy;
            // In a parent 200 high, a child with y 10 and height 30 gets its Qt top at 200 - 10 -
            // 30 = 160. A taller parent therefore moves the child's top although its record is
            // unchanged.
            target = QRect(record.x, parentHeight - record.y - record.cy, record.cx, record.cy);
        }
        if (record.widget->geometry() != target) {
            record.widget->setGeometry(target);
            if (IsTopLevel(record) && record.shownOnce && record.widget->isVisible()) {
                NoteLayerGeometry(record);
            }
        }
        // setGeometry above is still bound by an earlier fixed size, so this call is also what
        // lets a new size through. An empty size is left out, as it would pin the window to
        // nothing.
        if (IsTopLevel(record) && (record.frameCreateFlags & FCF_TITLEBAR) != 0 &&
            (record.style & FS_SIZEBORDER) == 0 && target.width() > 0 && target.height() > 0) {
            // A titled frame without sizing border keeps its size (no maximise button).
            record.widget->setFixedSize(target.size());
        }
    }
    if (includeChildren) {
        for (HWND child : record.children) {
            if (WindowRecord* childRecord = FindWindowRecord(child)) {
                // One level is enough: grandchildren are placed against their own parent's height,
                // which has not changed.
                ApplyWindowGeometry(*childRecord, false);
            }
        }
    }
}

void ReadTopLevelGeometry(WindowRecord& record) {
    if (!record.widget || !IsTopLevel(record)) {
        return;
    }
    const QRect geometry = record.widget->geometry();
    const QRect screen = PrimaryScreenRect();
    record.x = geometry.x() - screen.x();
    // The reverse of GlobalTopLeftOf: on a 600 high screen, Qt top 300 and height 200 give y 100.
    record.y = screen.y() + screen.height() - geometry.y() - geometry.height();
    record.cx = geometry.width();
    record.cy = geometry.height();
}

POINTL WindowPointFromWidget(const WindowRecord& record, QPoint local) {
    return POINTL{local.x(), record.cy - 1 - local.y()};
}
