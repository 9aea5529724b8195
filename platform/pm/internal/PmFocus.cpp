// Input focus, activation and the pointer.
#include "PmGeometry.h"
#include "PmSession.h"
#include "PmWindowTable.h"
#include "PmZOrder.h"
#include "platform/pm/PmSeam.h"
#include "platform/pm/PmWindows.h"

#include <QApplication>
#include <QCursor>

// The sources are asked in order of precedence: the seam, an open menu, Qt's focus widget, then
// the active window's remembered child. Each is used only when the ones before it give no answer.
HWND WinQueryFocus(HWND /*hwndDesktop*/) {
    if (const auto& fake = CurrentPmSeam().focusWindow) {
        if (std::optional<HWND> focus = fake()) {
            return *focus;
        }
    }
    PmSession& session = Session();
    if (session.openMenu != 0) {
        return session.openMenu;
    }
    if (const WindowRecord* record = FindWindowOfWidget(QApplication::focusWidget())) {
        return record->hwnd;
    }
    if (const WindowRecord* record = FindWindowOfWidget(QApplication::activeWindow())) {
        // The window is active but no focus widget maps to a record, so the child last given to
        // WinSetFocus stands in, or the window itself if there was none.
        return record->focusChild != 0 ? record->focusChild : record->hwnd;
    }
    return 0;
}

BOOL WinSetFocus(HWND /*hwndDesktop*/, HWND hwndNewFocus) {
    if (hwndNewFocus == HWND_DESKTOP || hwndNewFocus == NULLHANDLE) {
        if (QWidget* focus = QApplication::focusWidget()) {
            focus->clearFocus();
        }
        return TRUE;
    }
    WindowRecord* record = FindWindowRecord(hwndNewFocus);
    if (record == nullptr || !record->widget) {
        return FALSE;
    }
    // Noted on the top-level window even while that is inactive. Qt moves the real focus only in
    // an active window, and WinQueryFocus falls back on this note.
    if (WindowRecord* top = FindWindowRecord(TopLevelOf(hwndNewFocus))) {
        top->focusChild = hwndNewFocus;
    }
    // This reason passes the entry field's IsFocusChange test, so a focus set by the program still
    // sends EN_SETFOCUS and EN_KILLFOCUS.
    record->widget->setFocus(Qt::OtherFocusReason);
    return TRUE;
}

BOOL WinSetActiveWindow(HWND /*hwndDesktop*/, HWND hwnd) {
    WindowRecord* record = FindWindowRecord(TopLevelOf(hwnd));
    if (record == nullptr || !record->widget) {
        return FALSE;
    }
    Session().activeWindow = record->hwnd;
    if (record->widget->isVisible()) {
        record->widget->raise();
        record->widget->activateWindow();
        NoteZOrderUnknown(record->hwnd);
    } else {
        // A hidden window cannot be activated yet, so the request is left on the record for when
        // it is shown.
        record->activateWhenShown = true;
    }
    return TRUE;
}

HWND WinQueryActiveWindow(HWND /*hwndDesktop*/) {
    if (const WindowRecord* record = FindWindowOfWidget(QApplication::activeWindow())) {
        return TopLevelOf(record->hwnd);
    }
    // The remembered window may have been destroyed since, so its handle is returned only while it
    // still has a record.
    return FindWindowRecord(Session().activeWindow) != nullptr ? Session().activeWindow : 0;
}

BOOL WinQueryPointerPos(HWND /*hwndDesktop*/, POINTL* pptl) {
    if (pptl == nullptr) {
        return FALSE;
    }
    if (const auto& fake = CurrentPmSeam().pointerPos) {
        if (std::optional<POINTL> point = fake()) {
            *pptl = *point;
            return TRUE;
        }
    }
    *pptl = DesktopPointFromGlobal(QCursor::pos());
    return TRUE;
}

HWND WinWindowFromPoint(HWND hwndParent, const POINTL* pptl, BOOL fChildren) {
    const WindowRecord* parent = FindWindowRecord(hwndParent);
    if (parent == nullptr || !parent->widget || pptl == nullptr) {
        return 0;
    }
    QWidget* widget = parent->widget.get();
    // PM counts y up from the bottom pixel row. In a widget 100 high, y 0 is Qt row 99 and y 99 is
    // row 0.
    const QPoint local(pptl->x, widget->height() - 1 - pptl->y);
    if (!widget->rect().contains(local)) {
        return 0;
    }
    // Qt's own hit test, the one its pointer events take.
    QWidget* hit = widget->childAt(local);
    const WindowRecord* found = hit != nullptr ? FindWindowOfWidget(hit) : nullptr;
    if (found == nullptr) {
        return hwndParent;
    }
    if (fChildren == FALSE) {
        // Climbs from the innermost hit to the direct child of hwndParent. If the parent holds A
        // and A holds B, a hit on B returns A.
        while (found != nullptr && found->parent != hwndParent) {
            found = FindWindowRecord(found->parent);
        }
    }
    return found != nullptr ? found->hwnd : hwndParent;
}
