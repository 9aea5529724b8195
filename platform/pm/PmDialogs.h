// Dialogs from the program's dialog templates (PmResources.h). A dialog is a frame window whose
// procedure is the dialog procedure, with its controls as children; the controls are created in
// template order, then the procedure gets WM_INITDLG.
#pragma once

#include "platform/pm/PmTypes.h"

// Command ids of the dialog's standard buttons.
inline constexpr ULONG DID_OK = 1;
inline constexpr ULONG DID_CANCEL = 2;
inline constexpr ULONG DID_ERROR = 0xFFFF;

// Loads dialog idDlg modeless: creates it under hwndParent (HWND_DESKTOP: a top-level window),
// owned by hwndOwner, sends WM_INITDLG (mp1 the first control that takes the focus, mp2
// pCreateParams) and shows it when its template says WS_VISIBLE; its pixels are drawn before
// WinLoadDlg returns. 0 when there is no such template.
HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                void* pCreateParams);

// Runs the dialog modally: a nested message loop on this thread that dispatches every message of
// the queue (the other windows' timers and posted messages go on) until WinDismissDlg; returns
// its result and leaves the dialog existing. A WM_QUIT ends it with DID_CANCEL and is posted again.
ULONG WinProcessDlg(HWND hwndDlg);

// WinLoadDlg, WinProcessDlg, then WinDestroyWindow; returns the WinDismissDlg result (DID_ERROR
// when the dialog could not be loaded). A template with FS_SYSMODAL blocks input to the other
// windows while it runs (they keep running).
ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                void* pCreateParams);

// Hides the dialog and ends its modal loop with ulResult (a modeless dialog is only hidden).
BOOL WinDismissDlg(HWND hwndDlg, ULONG ulResult);

// Default dialog processing: WM_COMMAND from a push button dismisses the dialog with the command
// id; WM_CLOSE posts WM_COMMAND DID_CANCEL; WM_CHAR Esc posts WM_COMMAND DID_CANCEL and Enter
// presses the BS_DEFAULT button; WM_HELP returns 0; the rest as WinDefWindowProc.
MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// WinSendMsg to the dialog's control idItem (0 when there is none).
MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText);
ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer);
