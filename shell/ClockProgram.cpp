/*
 * Runs the clock from start to end: the presentation manager and its message queue come up first,
 * then the windows, the window list entry and help, and then the message loop runs until it is
 * told to quit. The window handles and the replaced window procedures live in the shared
 * ClockState, which CreateClockWindows fills, so the steps after it depend on that call. Shutdown
 * saves pending settings before it takes the windows and the queue down.
 */
#include "shell/ClockProgram.h"

#include "help/ClockHelp.h"
#include "platform/pm/PmFrames.h"
#include "platform/pm/PmQueue.h"
#include "platform/pm/PmStatics.h"
#include "platform/pm/PmSwitchList.h"
#include "platform/pm/PmWindows.h"
#include "platform/prf/PrfProfile.h"
#include "resources/KavoliResources.h"
#include "resources/Kavoli_Dlg.h"
#include "shell/ClockState.h"
#include "shell/ClockWindow.h"
#include "shell/FrameWindow.h"
#include "shell/StartupPicture.h"

#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view switchTitle = "Kavoli V2.00";
// At the end the clock may wait longer for another saver than while it runs.
constexpr ULONG quitLockWaitMilliseconds = 2000;
constexpr std::string_view startupPictureArgument = "NOLOGO";

// The picture shows only when the first argument is exactly "NOLOGO".
bool WantsStartupPicture(int argc, const char* const* argv) {
    return argc > 1 && argv != nullptr && argv[1] != nullptr &&
           std::string_view(argv[1]) == startupPictureArgument;
}

} // namespace

void CreateClockWindows() {
    ClockState& clock = CurrentClockState();
    FRAMECDATA frameData;
    frameData.cb = 10;
    frameData.flCreateFlags = FCF_ICON | FCF_ACCELTABLE;
    frameData.hmodResources = 0;
    frameData.idResources = static_cast<USHORT>(ClockIconId);
    clock.frameWindow = WinCreateWindow(HWND_DESKTOP, WC_FRAME, nullptr, 0, 0, 0, 0, 0, 0, HWND_TOP,
                                        ClockFrameWindowId, &frameData, nullptr);
    clock.textWindow = WinCreateWindow(
        clock.frameWindow, WC_STATIC, nullptr, SS_TEXT | DT_CENTER | DT_VCENTER | WS_GROUP, 0, 0, 0,
        0, clock.frameWindow, HWND_TOP, ClockTextWindowId, nullptr, nullptr);
    // Each call returns the procedure it replaces; keeping it lets the new procedure pass on
    // messages it does not handle itself.
    clock.textBaseProc = WinSubclassWindow(clock.textWindow, SubTextWin);
    clock.frameBaseProc = WinSubclassWindow(clock.frameWindow, SubFrameWin);
    // Both windows start with zero size. The message waits in the queue until RunMessageLoop
    // fetches it, and by then SubTextWin is in place to receive it.
    WinPostMsg(clock.textWindow, WM_USER, 0, 0);
}

void AddClockSwitchEntry() {
    SWCNTRL entry;
    entry.hwnd = CurrentClockState().frameWindow;
    entry.hwndIcon = 0;
    entry.hprog = 0;
    entry.idProcess = 0;
    entry.idSession = 0;
    entry.uchVisibility = SWL_VISIBLE;
    entry.fbJump = SWL_JUMPABLE;
    // The title views a string literal, so the extra byte is its terminating zero: 12 characters,
    // 13 bytes copied.
    std::memcpy(entry.szSwtitle, switchTitle.data(), switchTitle.size() + 1);
    WinAddSwitchEntry(&entry);
}

void RunMessageLoop(HAB hab) {
    QMSG message;
    // WinGetMsg returns FALSE for WM_QUIT, which ends the loop without dispatching that message.
    while (WinGetMsg(hab, &message, 0, 0, 0) != FALSE) {
        WinDispatchMsg(hab, &message);
    }
}

int RunClockProgram(int argc, const char* const* argv, void (*installMachineServices)()) {
    RegisterKavoliResources();
    const HAB hab = WinInitialize(0);
    if (hab == 0) {
        return 0;
    }
    if (installMachineServices != nullptr) {
        // Runs once the anchor block exists but before the queue and the windows, so the services
        // are installed by the time messages arrive. A null pointer skips the step.
        installMachineServices();
    }
    const HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (hmq == 0) {
        // The anchor block is already held here, so this early return has to release it, unlike
        // the one above.
        WinTerminate(hab);
        return 0;
    }
    if (WantsStartupPicture(argc, argv)) {
        ShowStartupPicture(hab);
    }
    CreateClockWindows();
    AddClockSwitchEntry();
    // Read only after CreateClockWindows has stored the handle.
    const HWND frame = CurrentClockState().frameWindow;
    SetUpHelp(frame, ClockHelpTableId, frame);
    WinSetActiveWindow(HWND_DESKTOP, frame);

    RunMessageLoop(hab);
    SavePendingProfileWrites(quitLockWaitMilliseconds); // a change another saver held up

    DestroyHelp();
    WinDestroyWindow(CurrentClockState().textWindow);
    // The queue belongs to the anchor block, so it goes first and WinTerminate comes last.
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
