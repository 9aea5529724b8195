// Qt's input and window events of the layer's widgets, turned into queued PM messages.
#include "PmInput.h"

#include "PmAcceleratorTables.h"
#include "PmGeometry.h"
#include "PmSession.h"
#include "PmTracking.h"
#include "PmWindowSystem.h"
#include "PmWindowTable.h"
#include "PmZOrder.h"
#include "platform/pm/PmButtons.h"
#include "platform/pm/PmMessages.h"
#include "platform/pm/PmWindows.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <algorithm>
#include <array>
#include <memory>

namespace {

// One pair of the table that is searched in both directions: by PmKeyFromQt for incoming keys and
// by QtKeyFromVirtualKey for the way back.
struct KeyMapping {
    int qtKey;
    USHORT virtualKey;
};

// Both searches take the first match, so a value repeated in either column would hide the later
// entry. Return and the keypad's Enter have separate virtual keys. Letters and digits are not
// listed and travel as characters.
constexpr std::array keyMappings{
    KeyMapping{Qt::Key_Backspace, VK_BACKSPACE},
    KeyMapping{Qt::Key_Tab, VK_TAB},
    KeyMapping{Qt::Key_Backtab, VK_BACKTAB},
    KeyMapping{Qt::Key_Return, VK_NEWLINE},
    KeyMapping{Qt::Key_Shift, VK_SHIFT},
    KeyMapping{Qt::Key_Control, VK_CTRL},
    KeyMapping{Qt::Key_Alt, VK_ALT},
    KeyMapping{Qt::Key_AltGr, VK_ALTGRAF},
    KeyMapping{Qt::Key_Pause, VK_PAUSE},
    KeyMapping{Qt::Key_CapsLock, VK_CAPSLOCK},
    KeyMapping{Qt::Key_Escape, VK_ESC},
    KeyMapping{Qt::Key_Space, VK_SPACE},
    KeyMapping{Qt::Key_PageUp, VK_PAGEUP},
    KeyMapping{Qt::Key_PageDown, VK_PAGEDOWN},
    KeyMapping{Qt::Key_End, VK_END},
    KeyMapping{Qt::Key_Home, VK_HOME},
    KeyMapping{Qt::Key_Left, VK_LEFT},
    KeyMapping{Qt::Key_Up, VK_UP},
    KeyMapping{Qt::Key_Right, VK_RIGHT},
    KeyMapping{Qt::Key_Down, VK_DOWN},
    KeyMapping{Qt::Key_Print, VK_PRINTSCRN},
    KeyMapping{Qt::Key_Insert, VK_INSERT},
    KeyMapping{Qt::Key_Delete, VK_DELETE},
    KeyMapping{Qt::Key_ScrollLock, VK_SCRLLOCK},
    KeyMapping{Qt::Key_NumLock, VK_NUMLOCK},
    KeyMapping{Qt::Key_Enter, VK_ENTER},
    KeyMapping{Qt::Key_SysReq, VK_SYSRQ},
    KeyMapping{Qt::Key_F1, VK_F1},
    KeyMapping{Qt::Key_F2, VK_F2},
    KeyMapping{Qt::Key_F3, VK_F3},
    KeyMapping{Qt::Key_F4, VK_F4},
    KeyMapping{Qt::Key_F5, VK_F5},
    KeyMapping{Qt::Key_F6, VK_F6},
    KeyMapping{Qt::Key_F7, VK_F7},
    KeyMapping{Qt::Key_F8, VK_F8},
    KeyMapping{Qt::Key_F9, VK_F9},
    KeyMapping{Qt::Key_F10, VK_F10},
    KeyMapping{Qt::Key_F11, VK_F11},
    KeyMapping{Qt::Key_F12, VK_F12},
};

// Pointer state is shared by all windows of the layer. Bit n of heldButtons stands for the button
// with index n, so left and middle held together give 1 + 4 = 5.
unsigned heldButtons = 0;
QPoint lastPointer;
// In Qt's global coordinates, so that distances stay right when the pointer crosses into another
// window.
std::array<QPoint, 3> pressPoints;
// Set by a press and cleared by a drag, a double click or the release. A release posts a click
// only while it is still set.
std::array<bool, 3> clickPossible{};

// PM numbers the right button 2 and the middle one 3, so they get index 1 and 2. The result
// indexes the message arrays below, which must keep this order; -1 marks a button without PM
// messages.
int ButtonIndex(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return 0;
    case Qt::RightButton: return 1;
    case Qt::MiddleButton: return 2;
    default: return -1;
    }
}

constexpr std::array<ULONG, 3> downMessages{WM_BUTTON1DOWN, WM_BUTTON2DOWN, WM_BUTTON3DOWN};
constexpr std::array<ULONG, 3> upMessages{WM_BUTTON1UP, WM_BUTTON2UP, WM_BUTTON3UP};
constexpr std::array<ULONG, 3> doubleMessages{WM_BUTTON1DBLCLK, WM_BUTTON2DBLCLK, WM_BUTTON3DBLCLK};
constexpr std::array<ULONG, 3> clickMessages{WM_BUTTON1CLICK, WM_BUTTON2CLICK, WM_BUTTON3CLICK};

USHORT ModifierFlags(Qt::KeyboardModifiers modifiers) {
    USHORT flags = 0;
    if ((modifiers & Qt::ShiftModifier) != 0) {
        flags |= KC_SHIFT;
    }
    if ((modifiers & Qt::ControlModifier) != 0) {
        flags |= KC_CTRL;
    }
    if ((modifiers & Qt::AltModifier) != 0) {
        flags |= KC_ALT;
    }
    return flags;
}

// Posts the PM messages for one mouse event and returns true in every case, so Qt does nothing
// more with the mouse on the layer's own widgets.
bool TranslateMouse(const WindowRecord& record, QMouseEvent* event) {
    const POINTL point = WindowPointFromWidget(record, event->position().toPoint());
    const MPARAM mp1 = MPFROM2SHORT(point.x, point.y);
    const MPARAM mp2 = MPFROM2SHORT(HT_NORMAL, ModifierFlags(event->modifiers()));
    const QPoint global = event->globalPosition().toPoint();
    lastPointer = global;
    if (event->type() == QEvent::MouseMove) {
        for (std::size_t i = 0; i < pressPoints.size(); ++i) {
            // With a drag distance of 10, a pointer 6 right and 5 down of the press is 11 away and
            // ends the click. Moving back does not restore it.
            if (clickPossible[i] && (global - pressPoints[i]).manhattanLength() >
                                        QGuiApplication::styleHints()->startDragDistance()) {
                clickPossible[i] = false;
            }
        }
        // Moves are posted only while a button is down. Others just update lastPointer.
        if (heldButtons != 0) {
            WinPostMsg(record.hwnd, WM_MOUSEMOVE, mp1, mp2);
        }
        return true;
    }
    const int index = ButtonIndex(event->button());
    if (index < 0) {
        return true;
    }
    const auto i = static_cast<std::size_t>(index);
    const unsigned bit = 1u << index;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        heldButtons |= bit;
        pressPoints[i] = global;
        clickPossible[i] = true;
        WinPostMsg(record.hwnd, downMessages[i], mp1, mp2);
        break;
    case QEvent::MouseButtonDblClick:
        heldButtons |= bit;
        // Qt sends a double click in place of the second press. With the click ruled out here, the
        // whole sequence is down, up, click, double click, up, with no second click message.
        clickPossible[i] = false;
        WinPostMsg(record.hwnd, doubleMessages[i], mp1, mp2);
        break;
    case QEvent::MouseButtonRelease:
        heldButtons &= ~bit;
        WinPostMsg(record.hwnd, upMessages[i], mp1, mp2);
        // The click follows the button's up message, so the window has seen the release before it
        // acts on the click.
        if (clickPossible[i]) {
            WinPostMsg(record.hwnd, clickMessages[i], mp1, mp2);
        }
        clickPossible[i] = false;
        break;
    default: break;
    }
    return true;
}

// The nearest dialog that contains hwnd, or 0.
HWND DialogOf(HWND hwnd) {
    // The search starts with hwnd itself, so a dialog that has the focus is its own answer.
    for (const WindowRecord* record = FindWindowRecord(hwnd); record != nullptr;
         record = FindWindowRecord(record->parent)) {
        if (record->isDialog) {
            return record->hwnd;
        }
    }
    return 0;
}

// Keys: accelerators of the top-level frame first, F1 in a dialog as WM_HELP, else WM_CHAR to
// the focus window. TRUE when Qt must not see the key as well.
bool TranslateKey(const WindowRecord& focus, QKeyEvent* event) {
    const bool release = event->type() == QEvent::KeyRelease;
    // Qt reports a release before each repeat of a held key. Those are swallowed, so the window
    // gets one KC_KEYUP, when the key really goes up.
    if (release && event->isAutoRepeat()) {
        return true;
    }
    const PmKey key = PmKeyFromQt(*event);
    const HWND top = TopLevelOf(focus.hwnd);
    // Accelerators and help act on the press only. The release of such a key still goes out below
    // as a WM_CHAR with KC_KEYUP.
    if (!release) {
        if (TranslateAccelerator(top, key)) {
            return true;
        }
        if (key.virtualKey == VK_F1 && key.modifiers == 0) {
            if (const HWND dialog = DialogOf(focus.hwnd)) {
                // The message goes to the dialog but carries the id of the window with the focus,
                // which tells the dialog what help is wanted for.
                WinPostMsg(dialog, WM_HELP, MPFROMSHORT(focus.id),
                           MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
                return true;
            }
        }
    }
    // The flags tell the receiver which of the other fields hold something: virtual key, character
    // and scan code are each marked only when present.
    USHORT flags = key.modifiers;
    if (key.virtualKey != 0) {
        flags |= KC_VIRTUALKEY;
    }
    if (key.character != 0) {
        flags |= KC_CHAR;
    }
    if (event->nativeScanCode() != 0) {
        flags |= KC_SCANCODE;
    }
    if (release) {
        flags |= KC_KEYUP;
    } else if (event->isAutoRepeat()) {
        // A repeated press is marked as already down, which lets a receiver tell it from the first
        // one.
        flags |= KC_PREVDOWN;
    }
    const ULONG repeat = 1;
    // Only eight bits are left for the scan code in mp1, so 0x11E is sent as 0x1E.
    const ULONG scanCode = event->nativeScanCode() & 0xFFu;
    // Flags fill bits 0 to 15, the repeat count starts at bit 16 and the scan code at bit 24. A
    // first press with scan code 0x1E adds 0x1E010000 to the flags.
    const MPARAM mp1 = static_cast<MPARAM>(flags) | (repeat << 16) | (scanCode << 24);
    const MPARAM mp2 = MPFROM2SHORT(key.character & 0xFFFFu, key.virtualKey);
    // Posted before it is decided whether Qt sees the key, so the program gets WM_CHAR even for a
    // key that a Qt control handles as well.
    WinPostMsg(focus.hwnd, WM_CHAR, mp1, mp2);
    // Tab and Shift+Tab in a dialog move the focus by the dialog's tab stops, never by Qt's chain.
    const bool tab = (key.virtualKey == VK_TAB || key.virtualKey == VK_BACKTAB) &&
                     (key.modifiers & (KC_CTRL | KC_ALT)) == 0;
    // Alt and a letter is a mnemonic, never text for a field.
    const bool mnemonic =
        key.character > ' ' && (key.modifiers & KC_ALT) != 0 && (key.modifiers & KC_CTRL) == 0;
    // Outside a dialog neither case applies, and a Qt control gets Tab and Alt keys as usual.
    if ((tab || mnemonic) && DialogOf(focus.hwnd) != 0) {
        return true;
    }
    // The layer's own widgets have no key handling of their own; Qt's controls keep theirs.
    return focus.layerInput;
}

// Mouse, close requests and moves of one window's widget.
class WidgetEventFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
        // The filter sees all events of the widgets, so those of no interest leave before the
        // record lookup.
        if (!mouse && type != QEvent::Close && type != QEvent::Move && type != QEvent::Resize &&
            type != QEvent::WindowActivate) {
            return false;
        }
        WindowRecord* record = FindWindowOfWidget(qobject_cast<QWidget*>(watched));
        // The lookup may lead from an inner widget to the window around it. Only a record's own
        // widget is accepted here.
        if (record == nullptr || record->widget.get() != watched) {
            return false;
        }
        const HWND top = TopLevelOf(record->hwnd);
        // Tracking is asked first, so that during a drag the pointer moves the frame and does not
        // also reach a window as mouse messages.
        if (IsTracking(top) && TrackingHandlesEvent(top, event)) {
            return true;
        }
        if (mouse) {
            // Qt's own controls handle the mouse themselves and get no PM mouse messages.
            if (!record->layerInput) {
                return false;
            }
            return TranslateMouse(*record, static_cast<QMouseEvent*>(event));
        }
        // Children also get move and resize events, but those come from the layer placing them,
        // not from the window system.
        if (!IsTopLevel(*record)) {
            return false;
        }
        switch (type) {
        case QEvent::Close:
            // The window system asks to close: the window decides through WM_CLOSE.
            event->ignore();
            WinPostMsg(record->hwnd, WM_CLOSE, 0, 0);
            return true;
        case QEvent::Move:
        // The new place is noted and Qt still handles the event, since its widget has to follow
        // the change as well.
        case QEvent::Resize: NoteWindowSystemGeometry(*record); return false;
        case QEvent::WindowActivate: NoteZOrderUnknown(record->hwnd); return false;
        default: return false;
        }
    }
};

std::unique_ptr<WidgetEventFilter> widgetFilter;

} // namespace

void InstallInputTranslation(WindowRecord& record, bool layerMouse) {
    // Stored even when no filter is installed, because TranslateKey returns it to decide whether
    // Qt also gets a key.
    record.layerInput = layerMouse;
    if (!record.widget || record.className == WC_MENU) {
        return;
    }
    if (!widgetFilter) {
        widgetFilter = std::make_unique<WidgetEventFilter>();
    }
    // Installing the same filter again only moves it to the front in Qt, so a repeated call does
    // not double the messages.
    record.widget->installEventFilter(widgetFilter.get());
}

// The way in for keys, which the widget filter does not look at. False leaves the key to Qt: for
// receivers that are no widgets, for widgets outside the layer and for menus.
bool TranslateKeyEvent(QObject* receiver, QKeyEvent* event) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    WindowRecord* record = widget != nullptr ? FindWindowOfWidget(widget) : nullptr;
    if (record == nullptr || record->className == WC_MENU) {
        return false;
    }
    const HWND top = TopLevelOf(record->hwnd);
    // Keys too go to a running tracking operation before they can act as accelerators or text.
    if (IsTracking(top) && TrackingHandlesEvent(top, event)) {
        return true;
    }
    return TranslateKey(*record, event);
}

bool TakesNoPointerFocus(QObject* receiver) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    const WindowRecord* record = widget != nullptr ? FindWindowOfWidget(widget) : nullptr;
    return record != nullptr && record->className == WC_BUTTON &&
           (record->style & BS_NOPOINTERFOCUS) != 0;
}

void RemoveInputTranslation() {
    // Qt takes a destroyed filter off the objects it watched, so widgets that still exist keep
    // working. The next InstallInputTranslation makes a new one.
    widgetFilter.reset();
    ForgetHeldMouseButtons();
}

PmKey PmKeyFromQt(const QKeyEvent& event) {
    PmKey key;
    const auto found = std::find_if(keyMappings.begin(), keyMappings.end(),
                                    [&](const KeyMapping& m) { return m.qtKey == event.key(); });
    if (found != keyMappings.end()) {
        key.virtualKey = found->virtualKey;
    }
    const QString text = event.text();
    // Control characters are no text: Return or Ctrl+C sets no character and is known by its
    // virtual key or modifiers. toUcs4 joins a surrogate pair, so a character beyond 16 bits
    // counts as one.
    if (!text.isEmpty() && text.at(0).isPrint()) {
        key.character = text.toUcs4().value(0);
    } else if (key.virtualKey == VK_SPACE) {
        key.character = ' ';
    }
    key.modifiers = ModifierFlags(event.modifiers());
    return key;
}

// The reverse of ModifierFlags. Other bits in the value, such as KC_CHAR, have no Qt modifier and
// are ignored.
Qt::KeyboardModifiers QtModifiers(USHORT modifiers) {
    Qt::KeyboardModifiers result;
    if ((modifiers & KC_SHIFT) != 0) {
        result |= Qt::ShiftModifier;
    }
    if ((modifiers & KC_CTRL) != 0) {
        result |= Qt::ControlModifier;
    }
    if ((modifiers & KC_ALT) != 0) {
        result |= Qt::AltModifier;
    }
    return result;
}

int QtKeyFromVirtualKey(USHORT virtualKey) {
    const auto found =
        std::find_if(keyMappings.begin(), keyMappings.end(),
                     [virtualKey](const KeyMapping& m) { return m.virtualKey == virtualKey; });
    // A virtual key outside the table gives Qt::Key_unknown, which callers have to expect.
    return found != keyMappings.end() ? found->qtKey : Qt::Key_unknown;
}

unsigned HeldMouseButtons() {
    return heldButtons;
}

// For times when a release may never arrive. A release that does come later posts its up message
// but no click. The pointer positions are kept.
void ForgetHeldMouseButtons() {
    heldButtons = 0;
    clickPossible.fill(false);
}

// In Qt's global coordinates, as of the last mouse event TranslateMouse saw. Movement over Qt's
// own controls does not update it.
QPoint LastPointerPosition() {
    return lastPointer;
}

// Stays after the button is released. A double click does not change it, so it then still gives
// the point of the first press.
QPoint LastButton1PressPoint() {
    return pressPoints[0];
}
