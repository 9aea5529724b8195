/*
 * Splits WM_CHAR by IsTextFieldKey alone; hwnd and msg matter only to the default procedure.
 */
#include "PmTextControlClass.h"

#include "PmLineEdit.h"
#include "platform/pm/PmWindows.h"

MRESULT TextControlCharMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (IsTextFieldKey(mp1, mp2)) {
        return TRUE;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
