// Qt input and window events of the layer's widgets as PM messages. Private to the layer.
#pragma once

#include "platform/pm/PmTypes.h"

#include <QKeyEvent>

struct WindowRecord;

// Watches the window's widget: mouse (when layerMouse), keys, close requests and moves of
// top-level windows by the window system.
void InstallInputTranslation(WindowRecord& record, bool layerMouse);
void RemoveInputTranslation();

// Whether a press on the widget must leave the focus where it is: a control with
// BS_NOPOINTERFOCUS.
bool TakesNoPointerFocus(QObject* receiver);

// A key on its way to a widget, before the widget or its parents see it: TRUE when the layer took
// it (an accelerator, a move, a key of the layer's own widgets).
bool TranslateKeyEvent(QObject* receiver, QKeyEvent* event);

// The PM form of a Qt key: VK_ code (0 for none), character, KC_ modifier flags.
struct PmKey {
    USHORT virtualKey = 0;
    ULONG character = 0;
    USHORT modifiers = 0;
};
PmKey PmKeyFromQt(const QKeyEvent& event);
// The Qt key of a VK_ code (Qt::Key_unknown for none).
int QtKeyFromVirtualKey(USHORT virtualKey);
// The Qt modifiers of KC_SHIFT, KC_CTRL and KC_ALT flags.
Qt::KeyboardModifiers QtModifiers(USHORT modifiers);

// The mouse buttons the layer last saw held (VK_BUTTON1 = bit 0, 2 = bit 1, 3 = bit 2).
unsigned HeldMouseButtons();
void ForgetHeldMouseButtons();
// Where (Qt global) the pointer was at the last mouse event of a window of the program.
QPoint LastPointerPosition();
// Where (Qt global) button 1 was last pressed.
QPoint LastButton1PressPoint();
