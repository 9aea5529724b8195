/*
 * Checks the application's type first, because QApplication::beep() needs a widget application.
 */
#include "platform/services/DisplayBell.h"

#include <QApplication>

void RingDisplayBell() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QApplication::beep();
    }
}
