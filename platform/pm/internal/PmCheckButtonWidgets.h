// The check box and radio button kinds of the button class, for PmButtons.cpp. Private to the
// layer.
#pragma once

#include "platform/pm/PmTypes.h"

#include <QWidget>
#include <memory>

struct WindowRecord;

// BS_CHECKBOX, BS_AUTOCHECKBOX, BS_RADIOBUTTON, BS_AUTORADIOBUTTON, BS_3STATE, BS_AUTO3STATE.
bool IsCheckButtonStyle(ULONG style);
std::unique_ptr<QWidget> MakeCheckButtonWidget(WindowRecord& record, QWidget* parentWidget);

// BM_SETCHECK, BM_QUERYCHECK and BM_QUERYCHECKINDEX of any button (0 for push buttons).
MRESULT CheckButtonMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The keys a push button or check box leaves to the dialog: Enter and the arrow keys.
bool IsDialogKey(int qtKey);
