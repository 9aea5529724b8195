// Drops of colours and fonts on the program's windows, from the palettes and from other programs.
#include "PmInput.h"
#include "PmPalettes.h"
#include "PmPresentation.h"
#include "PmWindowTable.h"
#include "platform/pm/PmMessages.h"
#include "platform/pm/PmPresParams.h"
#include "platform/pm/PmWindows.h"

#include <QApplication>
#include <QDropEvent>
#include <QPointer>
#include <array>
#include <optional>
#include <string>

namespace {

// Gives back the trimmed text itself rather than the parsed font, so the string that passed the
// check is the one ApplyDrop stores. Missing text and text that does not parse as a font name and
// size both yield nullopt.
std::optional<std::string> FontText(const QMimeData& data) {
    if (!data.hasText()) {
        return std::nullopt;
    }
    std::string text = data.text().trimmed().toStdString();
    if (!FontFromNameSize(text)) {
        return std::nullopt;
    }
    return text;
}

// The program's innermost window under the point, or 0 (menus and the palettes take no drops).
HWND TargetAt(QWidget* widget, QPoint local) {
    if (widget == nullptr) {
        return 0;
    }
    // childAt expects coordinates of the widget it is called on, so the point is first mapped from
    // the receiving widget to its top-level one. It returns null where no child covers the point,
    // and the receiving widget then stands in.
    QWidget* top = widget->window();
    QWidget* hit = top->childAt(widget->mapTo(top, local));
    const WindowRecord* record = FindWindowOfWidget(hit != nullptr ? hit : widget);
    if (record == nullptr || record->className == WC_MENU ||
        IsPaletteWindow(TopLevelOf(record->hwnd))) {
        return 0;
    }
    return record->hwnd;
}

// Watches every widget of the application: top-level windows of the program accept drops, and
// drops of colours and fonts become presentation parameters.
class DropWatch : public QObject {
public:
    explicit DropWatch(QObject* parent) : QObject(parent) {}

protected:
    // Returning true ends the event here, while false leaves it to the widget's normal handling.
    // Watched objects need not be widgets: the casts then give null, which both AcceptDropsOn and
    // TargetAt tolerate.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show: AcceptDropsOn(qobject_cast<QWidget*>(watched)); return false;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            auto* widget = qobject_cast<QWidget*>(watched);
            if (drag->mimeData() == nullptr || !IsPaletteData(*drag->mimeData()) ||
                TargetAt(widget, drag->position().toPoint()) == 0) {
                return false;
            }
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            auto* widget = qobject_cast<QWidget*>(watched);
            if (drop->mimeData() == nullptr || !IsPaletteData(*drop->mimeData())) {
                return false;
            }
            // Applied before accepting, so a drop with no target or a rejected parameter is not
            // reported to the source as taken.
            if (!ApplyDrop(widget, drop->position().toPoint(), *drop->mimeData(),
                           drop->modifiers())) {
                return false;
            }
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            return true;
        }
        default: return false;
        }
    }

private:
    static void AcceptDropsOn(QWidget* widget) {
        if (widget == nullptr || !widget->isWindow() || widget->acceptDrops()) {
            return;
        }
        const WindowRecord* record = FindWindowOfWidget(widget);
        // The lookup may answer with a record that belongs to another widget, so the record's own
        // widget must be this one.
        if (record != nullptr && record->widget.get() == widget && record->className != WC_MENU &&
            !IsPaletteWindow(record->hwnd)) {
            // Qt sends drag events only to widgets that accept drops; without this the drag and
            // drop cases above would not be reached through this window.
            widget->setAcceptDrops(true);
        }
    }
};

QPointer<DropWatch> dropWatch;

// A drop on the centre of the window through the application's event path: as the window system
// delivers it, to the top-level widget (the one that accepts drops) at that point.
BOOL DeliverDrop(HWND target, const QMimeData& data, USHORT modifiers) {
    const WindowRecord* record = FindWindowRecord(target);
    if (record == nullptr || !record->widget) {
        return FALSE;
    }
    QWidget* widget = record->widget.get();
    QWidget* top = widget->window();
    // For example, a 100 by 40 widget at (10, 20) in its top-level widget has its centre at (49,
    // 19), which maps to (59, 39). TargetAt searches again from that point, so a child window
    // covering the centre gets the drop.
    const QPoint point = widget->mapTo(top, widget->rect().center());
    // Qt delivers a drop only where the drag's entry was accepted.
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::NoButton, QtModifiers(modifiers));
    // Cleared first so that the later isAccepted reflects a handler's decision and not the event's
    // initial state.
    enter.ignore();
    QCoreApplication::sendEvent(top, &enter);
    if (!enter.isAccepted()) {
        return FALSE;
    }
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::NoButton, QtModifiers(modifiers),
                    QEvent::Drop);
    drop.ignore();
    QCoreApplication::sendEvent(top, &drop);
    return drop.isAccepted() ? TRUE : FALSE;
}

} // namespace

bool IsPaletteData(const QMimeData& data) {
    return data.hasColor() || FontText(data).has_value();
}

// Colour takes precedence: data holding both a colour and a font name sets only the colour, and an
// invalid colour fails without trying the text.
bool ApplyDrop(QWidget* widget, QPoint local, const QMimeData& data,
               Qt::KeyboardModifiers modifiers) {
    const HWND target = TargetAt(widget, local);
    if (target == 0) {
        return false;
    }
    if (data.hasColor()) {
        const QColor color = qvariant_cast<QColor>(data.colorData());
        if (!color.isValid()) {
            return false;
        }
        // The parameter's bytes run blue, green, red: a colour with red 255, green 128 and blue 0
        // is stored as 0, 128, 255.
        const std::array<BYTE, 3> bytes{static_cast<BYTE>(color.blue()),
                                        static_cast<BYTE>(color.green()),
                                        static_cast<BYTE>(color.red())};
        const ULONG id =
            (modifiers & Qt::ControlModifier) != 0 ? PP_FOREGROUNDCOLOR : PP_BACKGROUNDCOLOR;
        return WinSetPresParam(target, id, static_cast<ULONG>(bytes.size()), bytes.data()) != FALSE;
    }
    // The size counts the terminating null, so a seven-character font string is passed as 8 bytes.
    if (const std::optional<std::string> font = FontText(data)) {
        return WinSetPresParam(target, PP_FONTNAMESIZE, static_cast<ULONG>(font->size() + 1),
                               font->c_str()) != FALSE;
    }
    return false;
}

// Can be called repeatedly: the filter is added once per application object. Before an application
// exists only the classes are registered, and a later call adds the filter. The QPointer turns
// null when the application deletes the filter, so no stale pointer blocks a new one. Windows get
// drop acceptance on their Show event, so one already visible waits until it is next shown.
void RegisterPaletteClasses() {
    RegisterPaletteWindowClasses();
    if (!dropWatch && QCoreApplication::instance() != nullptr) {
        dropWatch = new DropWatch(QCoreApplication::instance()); // owned by the application
        QCoreApplication::instance()->installEventFilter(dropWatch);
    }
}

BOOL InjectPaletteDrop(HWND target, PaletteKind kind, ULONG index, USHORT modifiers) {
    const std::unique_ptr<QMimeData> data = PaletteDragData(kind, index);
    return data ? DeliverDrop(target, *data, modifiers) : FALSE;
}

BOOL InjectForeignColorDrop(HWND target, BYTE red, BYTE green, BYTE blue, USHORT modifiers) {
    // A local object suffices because sendEvent returns only after the handlers have run.
    QMimeData data;
    data.setColorData(QColor(red, green, blue));
    return DeliverDrop(target, data, modifiers);
}

BOOL InjectForeignTextDrop(HWND target, const std::string& text, USHORT modifiers) {
    QMimeData data;
    data.setText(QString::fromStdString(text));
    return DeliverDrop(target, data, modifiers);
}
