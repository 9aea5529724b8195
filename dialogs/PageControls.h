// The messages every page sends its spin buttons and check or radio buttons, by the control's id.
#pragma once

#include "platform/pm/PmSpinButton.h"
#include "platform/pm/PmTypes.h"

// The spin button's value; how is an SPBQ_ flag (typed text that is not valid stays shown with
// SPBQ_UPDATEIFVALID, is put back with SPBQ_ALWAYSUPDATE).
LONG QuerySpinValue(HWND page, USHORT spinId, USHORT how = SPBQ_UPDATEIFVALID);

void SetSpinLimits(HWND page, USHORT spinId, LONG lower, LONG upper);
void SetSpinValue(HWND page, USHORT spinId, LONG value);

bool IsButtonChecked(HWND page, USHORT buttonId);
void CheckButton(HWND page, USHORT buttonId);
