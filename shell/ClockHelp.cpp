#include "shell/ClockHelp.h"

// TODO(help): the help viewer is not there yet. Until it is, SetUpHelp leaves help unavailable,
// so the popup menu's "~Hilfe" submenu stays disabled and F1 does nothing.

ClockHelpState& CurrentHelpState() {
    static ClockHelpState state;
    return state;
}

void SetUpHelp(HWND /*window*/, ULONG /*helpTableId*/) {
    CurrentHelpState().helpAvailable = FALSE;
}

void DestroyHelp() {
    CurrentHelpState().helpInstance = 0;
}

void ShowHelpPanel(HWND /*owner*/, USHORT /*panelId*/) {
    if (CurrentHelpState().helpAvailable == FALSE) {
        return;
    }
}

void ShowHelpForHelp(HWND /*owner*/) {
    if (CurrentHelpState().helpAvailable == FALSE) {
        return;
    }
}
