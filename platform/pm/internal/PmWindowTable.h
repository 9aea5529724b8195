// The layer's handle table: one record per window, the widgets behind them, and the call of a
// window's procedure. Private to the layer.
#pragma once

#include "platform/pm/PmAccelerators.h"
#include "platform/pm/PmDialogs.h"
#include "platform/pm/PmSeam.h"
#include "platform/pm/PmTypes.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct PresParamValue {
    ULONG id = 0;
    std::vector<BYTE> value;
};

struct WindowRecord {
    HWND hwnd = 0;
    std::string className;
    ULONG id = 0;
    ULONG style = 0;
    HWND parent = HWND_DESKTOP;
    HWND owner = 0;
    HWND destroyWith = 0;       // a menu goes with the frame that loaded it
    std::vector<HWND> children; // front to back
    std::string text;
    std::string accessibleName; // given by SetAccessibleName; empty: from the text or label
    std::vector<PresParamValue> presParams;
    std::vector<BYTE> windowWords;
    void* userPointer = nullptr;
    PFNWP proc = nullptr;      // head of the subclass chain
    PFNWP classProc = nullptr; // the class's own procedure
    LONG x = 0; // lower-left corner relative to the parent (the desktop for top-level windows)
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;
    std::unique_ptr<QWidget> widget; // children are destroyed before their parent's widget

    // Frames.
    ULONG frameCreateFlags = 0;
    std::vector<ACCEL> accelerators;
    bool activateWhenShown = false;
    HWND focusChild = 0;

    // Dialogs.
    bool isDialog = false;
    bool dismissed = false;
    ULONG dialogResult = DID_ERROR;
    int modalLoops = 0;

    bool layerInput = true; // the layer turns the widget's Qt input into messages
    bool destroying = false;

    // Top-level windows: the place as the window system has it (PmPlacement.h, PmWindowSystem.h).
    bool placeOpen = false; // the template left the place open; the first show chooses it
    bool shownOnce = false;
};

// A fresh handle (windows, presentation spaces, bitmaps and switch entries share the counter).
std::uintptr_t AllocateHandle();

WindowRecord* FindWindowRecord(HWND hwnd);
// The record of a widget or of its nearest ancestor that is a window of the layer.
WindowRecord* FindWindowOfWidget(const QWidget* widget);

// Calls visit for every window record.
void ForEachWindowRecord(const std::function<void(const WindowRecord&)>& visit);

// Adds a record (its hwnd set by the caller) and links it to its parent.
WindowRecord& AddWindowRecord(std::unique_ptr<WindowRecord> record);
void LinkWidget(WindowRecord& record, std::unique_ptr<QWidget> widget);

// Destroys the window and its children (WM_DESTROY first to the window, then to the children).
void DestroyWindowTree(HWND hwnd);
void DestroyAllWindows();

// The top-level window (parent the desktop) that contains hwnd, or hwnd itself.
HWND TopLevelOf(HWND hwnd);
bool IsTopLevel(const WindowRecord& record);

// Calls the head of the window's procedure chain; spies see the message first.
MRESULT CallWindowProcedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, MessageDelivery delivery);

// Spies registered by MessageSpy.
void RegisterSpy(MessageSpy* spy);
void UnregisterSpy(MessageSpy* spy);
