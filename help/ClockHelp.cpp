#include "help/ClockHelp.h"

#include "platform/pm/PmMessageBox.h"
#include "platform/pm/PmQueue.h"
#include "platform/pm/PmResources.h"
#include "platform/pm/PmSysValues.h"
#include "platform/pm/PmWindows.h"
#include "platform/pmhelp/PmHelp.h"
#include "resources/Kavoli_Dlg.h"

#include <array>

namespace {

constexpr ULONG helpInitSize = 44;
constexpr LONG helpStringBufferSize = 22;
constexpr USHORT helpForHelpPanelId = 0;

// Asks the help instance for a panel; an error box owned by owner when it cannot be shown.
void DisplayHelpPanel(HWND owner, USHORT panelId, PCSZ failureText) {
    const ClockHelpState& help = CurrentHelpState();
    if (help.helpAvailable == FALSE) {
        return;
    }
    const MRESULT rc = WinSendMsg(help.helpInstance, HM_DISPLAY_HELP, MPFROMSHORT(panelId),
                                  MPFROMSHORT(HM_RESOURCEID));
    if (rc != 0) {
        WinMessageBox(HWND_DESKTOP, owner, failureText, nullptr, 0, MB_OK | MB_ICONHAND);
    }
}

} // namespace

ClockHelpState& CurrentHelpState() {
    static ClockHelpState state;
    return state;
}

void SetUpHelp(HWND window, ULONG helpTableId, HWND clockFrame) {
    // The instance replaced goes first, with its parsed help library: every opening of the
    // notebook sets help up anew.
    DestroyHelp();
    ClockHelpState& help = CurrentHelpState();

    // The anchor block is always the clock frame's, whichever window asks.
    const HAB hab = WinQueryAnchorBlock(clockFrame);
    std::array<char, helpStringBufferSize> title{};
    std::array<char, helpStringBufferSize> library{};
    if (WinLoadString(hab, 0, HelpTitleStringId, helpStringBufferSize, title.data()) == 0) {
        return;
    }
    if (WinLoadString(hab, 0, HelpLibraryStringId, helpStringBufferSize, library.data()) == 0) {
        return;
    }

    HELPINIT init;
    init.cb = helpInitSize;
    init.ulReturnCode = 0;
    init.pszTutorialName = nullptr;
    init.phtHelpTable = MakeHelpTableReference(static_cast<USHORT>(helpTableId));
    init.hmodHelpTableModule = 0;
    init.hmodAccelActionBarModule = 0;
    init.idAccelTable = 0;
    init.idActionBar = 0;
    init.pszHelpWindowTitle = title.data();
    init.fShowPanelId = 0;
    init.pszHelpLibraryName = library.data();

    help.helpInstance = WinCreateHelpInstance(hab, &init);
    if (help.helpInstance == 0 || init.ulReturnCode != 0) {
        return;
    }
    if (WinAssociateHelpInstance(help.helpInstance, window) == FALSE) {
        return;
    }
    help.helpAvailable = TRUE;

    // The cover page spans the screen's width and its height above the lowest fifth.
    const LONG screenWidth = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    const LONG screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    RECTL coverPage;
    coverPage.xLeft = 0;
    coverPage.yBottom = (screenHeight / 10) * 2;
    coverPage.xRight = screenWidth;
    coverPage.yTop = screenHeight;
    WinSendMsg(help.helpInstance, HM_SET_COVERPAGE_SIZE, MPFROMP(&coverPage), 0);
}

void DestroyHelp() {
    ClockHelpState& help = CurrentHelpState();
    if (help.helpInstance != 0) {
        WinDestroyHelpInstance(help.helpInstance);
        help.helpInstance = 0;
    }
    help.helpAvailable = FALSE;
}

void ShowHelpPanel(HWND owner, USHORT panelId) {
    DisplayHelpPanel(owner, panelId, "Hilfe ist nicht verfügbar");
}

void ShowHelpForHelp(HWND owner) {
    DisplayHelpPanel(owner, helpForHelpPanelId, "Hilfe für Hilfefunktion ist nicht verfügbar");
}
