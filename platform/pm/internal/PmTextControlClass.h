// What the entry field, combo box and spin button classes share: their keyboard handling and their
// registration. Private to the layer.
#pragma once

#include "PmClasses.h"
#include "PmWindowTable.h"
#include "platform/pm/PmTypes.h"

#include <QWidget>
#include <memory>
#include <string>
#include <utility>

// WM_CHAR of a control with a text field: TRUE for the keys the field uses itself, the others go
// to the default procedure (and so to the owner).
MRESULT TextControlCharMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Registers a control class whose widget is a ControlWidget(hwnd, parentWidget) that keeps its own
// Qt mouse handling.
template <class ControlWidget>
void RegisterTextControlClass(std::string name, PFNWP proc) {
    WindowClass control;
    control.name = std::move(name);
    control.proc = proc;
    control.makeWidget = [](WindowRecord& record, QWidget* parentWidget) {
        return std::unique_ptr<QWidget>(std::make_unique<ControlWidget>(record.hwnd, parentWidget));
    };
    control.layerMouseInput = false;
    RegisterWindowClass(std::move(control));
}
