/*
 * Turns typed calls into synchronous messages to a page's controls; the setters ignore the reply.
 */
#include "dialogs/PageControls.h"

#include "platform/pm/PmButtons.h"
#include "platform/pm/PmDialogs.h"
#include "platform/pm/PmMessages.h"

LONG QuerySpinValue(HWND page, USHORT spinId, USHORT how) {
    LONG value = 0;
    // Length 0 asks for the number instead of text; value stays 0 if nothing answers.
    WinSendDlgItemMsg(page, spinId, SPBM_QUERYVALUE, MPFROMP(&value), MPFROM2SHORT(0, how));
    return value;
}

void SetSpinLimits(HWND page, USHORT spinId, LONG lower, LONG upper) {
    // The message takes the upper limit first.
    WinSendDlgItemMsg(page, spinId, SPBM_SETLIMITS, MPFROMLONG(upper), MPFROMLONG(lower));
}

// With an array set, value is the zero-based index: March is 2.
void SetSpinValue(HWND page, USHORT spinId, LONG value) {
    WinSendDlgItemMsg(page, spinId, SPBM_SETCURRENTVALUE, MPFROMLONG(value), 0);
}

bool IsButtonChecked(HWND page, USHORT buttonId) {
    // A three-state button's indeterminate state also counts as checked.
    return WinSendDlgItemMsg(page, buttonId, BM_QUERYCHECK, 0, 0) != 0;
}

void CheckButton(HWND page, USHORT buttonId) {
    WinSendDlgItemMsg(page, buttonId, BM_SETCHECK, MPFROMSHORT(1), 0);
}
