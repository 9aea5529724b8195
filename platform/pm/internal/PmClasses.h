// The registry of window classes: each class has its procedure and makes the Qt widget of its
// windows. A new control class is a file of its own that defines Register...Class() and is listed
// once in RegisterBuiltInClasses (PmClasses.cpp). Private to the layer.
#pragma once

#include "platform/pm/PmTypes.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct WindowRecord;

struct WindowClass {
    std::string name; // "#3", or a name of WinRegisterClass
    PFNWP proc = nullptr;
    ULONG style = 0;
    ULONG windowDataBytes = 0;
    // The widget of a new window (its record complete but for the widget), parented to
    // parentWidget (null for a top-level window). Null: a plain widget painting the background.
    std::function<std::unique_ptr<QWidget>(WindowRecord& record, QWidget* parentWidget)> makeWidget;
    // TRUE: the layer turns the widget's Qt mouse events into WM_BUTTON... messages and eats
    // them. FALSE: the widget keeps its own Qt mouse handling (push buttons, entry fields).
    bool layerMouseInput = true;
};

// Adds the class, replacing one of the same name.
void RegisterWindowClass(WindowClass windowClass);
const WindowClass* FindWindowClass(std::string_view name);
void ClearWindowClasses();

// The layer's own classes.
void RegisterBuiltInClasses();
void RegisterFrameClass();
void RegisterStaticClass();
void RegisterButtonClass();
void RegisterMenuClass();
void RegisterEntryFieldClass();
void RegisterSpinButtonClass();
void RegisterComboBoxClass();
void RegisterNotebookClass();
void RegisterPaletteClasses(); // the palette windows (PmPalettes.h)

// The frame class procedure; the default dialog procedure ends in it.
MRESULT FrameClassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Hands WM_HELP of hwnd to the help hook (PmHelpHook.h); 0 without one.
MRESULT CallHelpHook(HWND hwnd, MPARAM mp1);
