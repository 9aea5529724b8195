// The dialog keyboard interface of the default dialog procedure: Tab and Shift+Tab through the tab
// stops, one stop per group of radio buttons, mnemonics, Enter and Esc. A dialog inside another
// (a notebook page) is part of the outer dialog's tab order. Private to the layer.
#pragma once

#include "platform/pm/PmTypes.h"

#include <vector>

// The outermost dialog that contains hwnd (hwnd itself when it is one), or 0.
HWND OutermostDialogOf(HWND hwnd);

// The siblings in the group of hwnd: from the nearest window at or before it with WS_GROUP up to
// the next window with WS_GROUP, in template order.
std::vector<HWND> GroupOf(HWND hwnd);

// The tab stops of the dialog in order: its visible, enabled WS_TABSTOP controls in template
// order, the controls of the visible dialogs inside them (a notebook's top page) right after the
// control that holds them. Of a group of radio buttons only its checked button is a stop, else
// its WS_TABSTOP button.
std::vector<HWND> DialogTabStops(HWND dialog);

// The control a mnemonic character picks in the dialog, searched from the dialog of the focus
// outwards: a push button, check box or radio button whose text marks it with '~', or the first
// tab stop after a static or group box that marks it. 0 for none.
HWND MnemonicControl(HWND dialog, HWND focus, ULONG character);

// WM_CHAR in the default dialog procedure: TRUE when it took the key.
bool HandleDialogKey(HWND dialog, MPARAM mp1, MPARAM mp2);
