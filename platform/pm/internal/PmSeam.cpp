/*
 * Keeps the exchangeable seam object of the layer and lets a caller drive windows with made-up
 * input. The Inject functions find the window's widget, build a Qt event and send it at once, so
 * its handlers have run when the call returns. Mouse presses, releases and moves share one set of
 * held buttons, so each injected press needs its release before unrelated input follows.
 */
#include "platform/pm/PmSeam.h"

#include "PmGeometry.h"
#include "PmInput.h"
#include "PmWindowTable.h"
#include "platform/pm/PmMessages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace {

PmSeam seam;

Qt::MouseButton QtButton(PointerButton button) {
    switch (button) {
    case PointerButton::Left: return Qt::LeftButton;
    case PointerButton::Right: return Qt::RightButton;
    case PointerButton::Middle: return Qt::MiddleButton;
    }
    return Qt::LeftButton;
}

Qt::MouseButtons injectedButtons;

} // namespace

PmSeam& CurrentPmSeam() {
    return seam;
}

// Overrides nest like a stack: each one keeps the seam it replaced, so they must end in the
// reverse order of their creation.
PmSeamOverride::PmSeamOverride(PmSeam replacement) : previous(std::move(seam)) {
    seam = std::move(replacement);
}

PmSeamOverride::~PmSeamOverride() {
    seam = std::move(previous);
}

MessageSpy::MessageSpy(HWND hwnd) : window(hwnd) {
    // The spy is registered by its address, so it has to stay in place until its destructor
    // removes it.
    RegisterSpy(this);
}

MessageSpy::~MessageSpy() {
    UnregisterSpy(this);
}

std::vector<ULONG> MessageSpy::MessageIds(const std::vector<ULONG>& ignore) const {
    std::vector<ULONG> ids;
    // Keeps the order of arrival and repeated ids; only the ids listed in ignore are left out.
    for (const SpiedMessage& message : messages) {
        if (std::find(ignore.begin(), ignore.end(), message.msg) == ignore.end()) {
            ids.push_back(message.msg);
        }
    }
    return ids;
}

void MessageSpy::Record(const SpiedMessage& message) {
    messages.push_back(message);
}

void InjectMouseButton(HWND hwnd, PointerButton button, bool down, POINTL desktopPoint) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr || !record->widget) {
        return;
    }
    QWidget* widget = record->widget.get();
    const QPoint global = GlobalPointFromDesktop(desktopPoint);
    const Qt::MouseButton qtButton = QtButton(button);
    // The set changes before the event is built, because Qt's buttons() includes the button on its
    // press and no longer has it on its release. With left held, pressing right reports both, and
    // releasing left then reports right alone.
    if (down) {
        injectedButtons |= qtButton;
    } else {
        injectedButtons &= ~Qt::MouseButtons(qtButton);
    }
    QMouseEvent event(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease,
                      QPointF(widget->mapFromGlobal(global)), QPointF(global), qtButton,
                      injectedButtons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void InjectMouseMove(HWND hwnd, POINTL desktopPoint) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr || !record->widget) {
        return;
    }
    QWidget* widget = record->widget.get();
    const QPoint global = GlobalPointFromDesktop(desktopPoint);
    QMouseEvent event(QEvent::MouseMove, QPointF(widget->mapFromGlobal(global)), QPointF(global),
                      Qt::NoButton, injectedButtons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void InjectKey(HWND hwnd, USHORT virtualKey, ULONG character, USHORT modifiers, bool release) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr || !record->widget) {
        return;
    }
    QWidget* target = record->widget.get();
    // Keys go to the focus widget when it lies in the same top-level window, as typed keys would;
    // otherwise to the window's own widget.
    if (QWidget* focus = QApplication::focusWidget();
        focus != nullptr && focus->window() == target->window()) {
        target = focus;
    }
    int key = virtualKey != 0 ? QtKeyFromVirtualKey(virtualKey) : Qt::Key_unknown;
    QString text;
    if (character != 0) {
        const char32_t code = static_cast<char32_t>(character);
        text = QString::fromUcs4(&code, 1);
        if (virtualKey == 0) {
            // Without a virtual key the code comes from the upper-case character: 'a' (97) gives
            // 65, which is Qt::Key_A, while the text stays "a".
            key = static_cast<int>(QChar::toUpper(static_cast<char32_t>(character)));
        }
    }
    QKeyEvent event(release ? QEvent::KeyRelease : QEvent::KeyPress, key, QtModifiers(modifiers),
                    text);
    QCoreApplication::sendEvent(target, &event);
}

void ProcessWindowSystemEvents() {
    // Deferred deletions are sent explicitly, since processEvents alone may leave them waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
