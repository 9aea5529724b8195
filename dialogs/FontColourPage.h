// "Schrift & Farbe", dialog 100: font, colours, frame and spacing.
#pragma once

#include "platform/pm/PmTypes.h"

MRESULT DialogSchriftFarbe(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
