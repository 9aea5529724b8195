// Check boxes and radio buttons of the button class (WC_BUTTON, PmButtons.h): BS_CHECKBOX,
// BS_AUTOCHECKBOX, BS_RADIOBUTTON, BS_AUTORADIOBUTTON, BS_3STATE, BS_AUTO3STATE.
//
// - A click (mouse, the space bar, BM_CLICK) sends WM_CONTROL MPFROM2SHORT(id, BN_CLICKED) with
//   mp2 the button's window to the owner (else the parent).
// - BS_AUTOCHECKBOX toggles itself, BS_AUTO3STATE steps 0, 1, 2; BS_CHECKBOX, BS_3STATE and
//   BS_RADIOBUTTON only tell the owner, which sets the check with BM_SETCHECK.
// - BS_AUTORADIOBUTTON checks itself and unchecks the other automatic radio buttons of its group:
//   the sibling windows from the nearest one at or before it that has WS_GROUP up to the next one
//   with WS_GROUP (a group box with WS_GROUP starts the group of the buttons after it). Clicking a
//   checked one leaves it checked.
// - BM_SETCHECK mp1 0, 1 or 2 (2: indeterminate, 3-state buttons) sets only this button and
//   returns the previous state; it sends nothing. BM_QUERYCHECK returns the state.
//   BM_QUERYCHECKINDEX returns the 0-based index of the checked radio button in the group, -1
//   for none.
#pragma once

#include "platform/pm/PmButtons.h"
