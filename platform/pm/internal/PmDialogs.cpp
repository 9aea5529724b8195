// Dialogs from templates, their modal loop and the default dialog procedure.
#include "platform/pm/PmDialogs.h"

#include "PmClasses.h"
#include "PmDialogKeys.h"
#include "PmDialogLoad.h"
#include "PmPresentation.h"
#include "PmSession.h"
#include "PmText.h"
#include "PmWindowTable.h"
#include "PmX11.h"
#include "platform/pm/PmButtons.h"
#include "platform/pm/PmFrames.h"
#include "platform/pm/PmHelpHook.h"
#include "platform/pm/PmQueue.h"
#include "platform/pm/PmResources.h"
#include "platform/pm/PmSeam.h"
#include "platform/pm/PmWindows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

namespace {

// Turns templates into dialogs, runs them modally and supplies the default answers to their
// messages. Loading creates a hidden frame and its controls, sends WM_INITDLG, and then shows,
// focuses and draws the dialog. The modal loop and its end meet only in the window record:
// WinDismissDlg stores the result and hides the window, and WinProcessDlg checks for that before
// it fetches another message. Dismissal never destroys the window; WinDlgBox does that after the
// loop, while callers of WinLoadDlg do it themselves.
constexpr int exposeWaitMs = 1000;

void StorePresParams(HWND hwnd, const std::vector<PresParamTemplate>& presParams) {
    WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return;
    }
    for (const PresParamTemplate& param : presParams) {
        StorePresParam(*record, param.id, param.value.data(),
                       static_cast<ULONG>(param.value.size()));
    }
    // Applied once after the whole list is stored, so the presentation is worked out from the
    // complete set.
    if (!presParams.empty()) {
        ApplyPresentation(*record);
    }
}

// Nested items get the enclosing control as parent but keep the dialog as owner at every depth.
// HWND_BOTTOM places each control behind its earlier siblings, so template order is kept, which
// the tab order and the groups depend on.
void CreateControls(HWND parent, HWND dialog, const std::vector<DialogItemTemplate>& items) {
    for (const DialogItemTemplate& item : items) {
        const void* data = item.controlData.empty() ? nullptr : item.controlData.data();
        const HWND control =
            WinCreateWindow(parent, item.windowClass.c_str(), item.text.c_str(), item.style, item.x,
                            item.y, item.cx, item.cy, dialog, HWND_BOTTOM, item.id, data, nullptr);
        // Skipping here drops the item's nested children too, as they would have no parent.
        if (control == 0) {
            continue; // a control of a class that does not exist is left out
        }
        StorePresParams(control, item.presParams);
        CreateControls(control, dialog, item.children);
    }
}

// The first control that takes the focus: a tab stop, else any enabled control but a static.
HWND FirstFocusControl(HWND dialog) {
    const WindowRecord* record = FindWindowRecord(dialog);
    if (record == nullptr) {
        return 0;
    }
    HWND candidate = 0;
    for (HWND child : record->children) {
        const WindowRecord* control = FindWindowRecord(child);
        if (control == nullptr || (control->style & WS_DISABLED) != 0 ||
            control->className == WC_STATIC) {
            continue;
        }
        if ((control->style & WS_TABSTOP) != 0) {
            return child;
        }
        // Only the first fallback is kept, and a later tab stop still beats it: an enabled button
        // without WS_TABSTOP followed by an entry field with it gives the entry field.
        if (candidate == 0) {
            candidate = child;
        }
    }
    return candidate;
}

// Shows the dialog's first picture before returning, so that a caller that blocks next (the
// start-up picture) leaves a drawn window on the screen.
void DrawNow(HWND dialog) {
    WindowRecord* record = FindWindowRecord(dialog);
    // A dialog whose template lacks WS_VISIBLE may still be hidden here; WinProcessDlg shows it
    // later.
    if (record == nullptr || !record->widget || !record->widget->isVisible()) {
        return;
    }
    QWidget* widget = record->widget.get();
    if (QWindow* window = widget->windowHandle()) {
        // The window system exposes a new window after a round trip or two; a short timer makes
        // sure the wait wakes up even if nothing else arrives.
        QTimer wake;
        wake.start(20);
        QElapsedTimer waited;
        waited.start();
        // Gives up after 1000 ms, so a window that is never exposed cannot block the load. The 20
        // ms timer bounds each wait, so the limit is checked even when no events arrive.
        while (!window->isExposed() && waited.elapsed() < exposeWaitMs) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    widget->repaint();
    // User input stays queued for the caller's own loop instead of being handled in the middle of
    // loading.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    SyncWindowSystem();
}

PFNHELPHOOK helpHook = nullptr;

} // namespace

// Returns the hook it replaces, so that a caller can put it back; null removes the hook.
PFNHELPHOOK WinSetHelpHook(PFNHELPHOOK pfnHook) {
    const PFNHELPHOOK previous = helpHook;
    helpHook = pfnHook;
    return previous;
}

MRESULT CallHelpHook(HWND hwnd, MPARAM mp1) {
    if (helpHook == nullptr) {
        return 0;
    }
    return helpHook(hwnd, SHORT1FROMMP(mp1)) != FALSE ? TRUE : FALSE;
}

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                void* pCreateParams) {
    // Only the program's own resources are searched: a module handle other than 0 finds no
    // template.
    const DialogTemplate* dialogTemplate = hmod == 0 ? FindDialogResource(idDlg) : nullptr;
    if (dialogTemplate == nullptr) {
        return 0;
    }
    return LoadDialogFromTemplate(*dialogTemplate, hwndParent, hwndOwner, pfnDlgProc,
                                  pCreateParams);
}

HWND LoadDialogFromTemplate(const DialogTemplate& dialogTemplate, HWND hwndParent, HWND hwndOwner,
                            PFNWP pfnDlgProc, void* pCreateParams) {
    if (pfnDlgProc == nullptr || !WindowSystemOpen()) {
        return 0;
    }
    const DialogItemTemplate& frame = dialogTemplate.frame;
    FRAMECDATA frameData;
    frameData.flCreateFlags = frame.createFlags & ~(FCF_ACCELTABLE | FCF_ICON);
    const std::string frameClass = frame.windowClass.empty() ? WC_FRAME : frame.windowClass;
    // Created without WS_VISIBLE whatever the template says, so that the controls and the
    // WM_INITDLG changes are in place before anything shows.
    const HWND dialog = WinCreateWindow(
        hwndParent, frameClass.c_str(), frame.text.c_str(), frame.style & ~WS_VISIBLE, frame.x,
        frame.y, frame.cx, frame.cy, hwndOwner, HWND_TOP, dialogTemplate.id, &frameData, nullptr);
    WindowRecord* record = FindWindowRecord(dialog);
    if (record == nullptr) {
        return 0;
    }
    record->isDialog = true;
    record->placeOpen = frame.openPlace;
    // Installed after creation, so the dialog procedure does not see the messages sent while the
    // frame was created; WM_INITDLG reaches it once the controls exist.
    record->proc = pfnDlgProc;
    if (record->widget) {
        // A click on the dialog's background (or a static on it) leaves the focus where it is.
        record->widget->setFocusPolicy(Qt::TabFocus);
    }
    StorePresParams(dialog, frame.presParams);
    CreateControls(dialog, dialog, frame.children);
    const HWND focus = FirstFocusControl(dialog);
    // Proposes the focus control in mp1. A result other than FALSE means that the procedure has
    // chosen the focus itself, and it is then left alone.
    const MRESULT keepFocus =
        WinSendMsg(dialog, WM_INITDLG, MPFROMHWND(focus), MPFROMP(pCreateParams));
    // The WM_INITDLG handler may have destroyed the dialog, so the old record pointer cannot be
    // used any more.
    record = FindWindowRecord(dialog);
    if (record == nullptr) {
        return 0;
    }
    // A dialog dismissed during WM_INITDLG must stay hidden; WinProcessDlg then returns its stored
    // result without starting a loop.
    if ((frame.style & WS_VISIBLE) != 0 && (record->style & WS_VISIBLE) == 0 &&
        !record->dismissed) {
        WinShowWindow(dialog, TRUE);
    }
    if (keepFocus == FALSE) {
        WinSetFocus(HWND_DESKTOP, focus != 0 ? focus : dialog);
    }
    DrawNow(dialog);
    return dialog;
}

ULONG WinProcessDlg(HWND hwndDlg) {
    WindowRecord* record = FindWindowRecord(hwndDlg);
    if (record == nullptr || !record->isDialog) {
        return DID_ERROR;
    }
    if (record->dismissed) {
        return record->dialogResult;
    }
    if ((record->style & WS_VISIBLE) == 0) {
        WinShowWindow(hwndDlg, TRUE);
    }
    // A dialog with an owner keeps its owner's frame from input while it runs.
    const HWND ownerFrame = TopLevelOf(record->owner);
    WindowRecord* owner = FindWindowRecord(ownerFrame);
    // Disables the owner only if it is enabled now, so a nested dialog with the same owner does
    // not enable it again while the outer one still runs. A dialog inside its owner's own
    // top-level window is excluded, since disabling that would disable the dialog too.
    const bool disableOwner = owner != nullptr && owner->widget && owner->widget->isEnabled() &&
                              ownerFrame != TopLevelOf(hwndDlg);
    if (disableOwner) {
        owner->widget->setEnabled(false);
    }
    ++record->modalLoops;
    if (const auto& told = CurrentPmSeam().modalLoopStarted) {
        told(hwndDlg);
    }
    const HAB hab = Session().hab;
    ULONG result = DID_ERROR;
    QMSG message;
    for (;;) {
        // Looked up on every pass, because the message just dispatched may have destroyed the
        // dialog; the result is then DID_ERROR.
        record = FindWindowRecord(hwndDlg);
        if (record == nullptr) {
            break; // destroyed while running
        }
        // Tested before WinGetMsg, which could otherwise wait for a message after the dialog has
        // already been dismissed.
        if (record->dismissed) {
            result = record->dialogResult;
            break;
        }
        if (!WinGetMsg(hab, &message, 0, 0, 0)) {
            // The program is ending: the outer loop must see WM_QUIT too.
            WinPostMsg(message.hwnd != 0 && FindWindowRecord(message.hwnd) ? message.hwnd : 0,
                       WM_QUIT, message.mp1, message.mp2);
            result = DID_CANCEL;
            WinDismissDlg(hwndDlg, DID_CANCEL);
            break;
        }
        WinDispatchMsg(hab, &message);
    }
    if (WindowRecord* still = FindWindowRecord(hwndDlg)) {
        --still->modalLoops;
    }
    if (disableOwner) {
        // Found again by handle, as the owner may have been destroyed while the loop ran.
        if (WindowRecord* stillOwner = FindWindowRecord(ownerFrame);
            stillOwner && stillOwner->widget) {
            stillOwner->widget->setEnabled(true);
        }
    }
    return result;
}

ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                void* pCreateParams) {
    const HWND dialog = WinLoadDlg(hwndParent, hwndOwner, pfnDlgProc, hmod, idDlg, pCreateParams);
    if (dialog == 0) {
        return DID_ERROR;
    }
    const ULONG result = WinProcessDlg(dialog);
    WinDestroyWindow(dialog);
    return result;
}

// Works for a dialog with or without a running loop. The window and its controls remain, so their
// contents can still be queried afterwards.
BOOL WinDismissDlg(HWND hwndDlg, ULONG ulResult) {
    WindowRecord* record = FindWindowRecord(hwndDlg);
    if (record == nullptr || !record->isDialog) {
        return FALSE;
    }
    record->dismissed = true;
    record->dialogResult = ulResult;
    WinShowWindow(hwndDlg, FALSE);
    return TRUE;
}

MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG: return FALSE;
    // Any command ends the dialog with its id as the result, so a procedure that wants to stay
    // open must handle WM_COMMAND itself.
    case WM_COMMAND: WinDismissDlg(hwndDlg, SHORT1FROMMP(mp1)); return 0;
    case WM_CLOSE:
        // Posted rather than dismissed directly, so that the dialog's own procedure sees the
        // cancel first and can act on it.
        WinPostMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        return 0;
    case WM_HELP: return CallHelpHook(hwndDlg, mp1);
    case WM_CHAR:
        if (HandleDialogKey(hwndDlg, mp1, mp2)) {
            return TRUE;
        }
        // A dialog inside another (a notebook page) leaves the other keys to the windows around it.
        if (const WindowRecord* record = FindWindowRecord(hwndDlg);
            record != nullptr && !IsTopLevel(*record)) {
            return WinDefWindowProc(hwndDlg, msg, mp1, mp2);
        }
        return FALSE;
    default: return FrameClassProc(hwndDlg, msg, mp1, mp2);
    }
}

// A missing item gives 0, which a caller cannot tell from a message that returned 0.
MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2) {
    const HWND item = WinWindowFromID(hwndDlg, idItem);
    return item != 0 ? WinSendMsg(item, msg, mp1, mp2) : 0;
}

BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText) {
    const HWND item = WinWindowFromID(hwndDlg, idItem);
    return item != 0 ? WinSetWindowText(item, pszText) : FALSE;
}

ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer) {
    const HWND item = WinWindowFromID(hwndDlg, idItem);
    if (item == 0) {
        // Leaves an empty string in the buffer for a missing item, so the caller does not read old
        // contents.
        CopyTextToBuffer("", cchBufferMax, pchBuffer);
        return 0;
    }
    return static_cast<ULONG>(WinQueryWindowText(item, cchBufferMax, pchBuffer));
}
