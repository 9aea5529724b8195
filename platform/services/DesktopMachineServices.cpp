/*
 * Points the machine seam's beep and clock setters at the desktop versions. Both setters run
 * SetClockThrough and differ in whether the backend waits for the time service.
 */
#include "platform/services/DesktopMachineServices.h"

#include "platform/cp/MachineSeam.h"
#include "platform/services/BeepModuleLoader.h"
#include "platform/services/ClockSetting.h"

void InstallDesktopMachineServices() {
    MachineSeam& seam = CurrentMachineSeam();
    seam.beep = PlayBeepFromModule;
    seam.setClock = [](const DATETIME& local) {
        APIRET result = ERROR_NOT_READY;
        // The waiting backend calls back before this returns, so the reference to result stays
        // valid.
        SetClockThrough(local, DesktopClockSettingBackend(true),
                        [&result](APIRET answer) { result = answer; });
        return result;
    };
    seam.setClockAsync = [](const DATETIME& local, ClockSettingDone done) {
        SetClockThrough(local, DesktopClockSettingBackend(false), std::move(done));
    };
}
