#include "platform/services/DesktopMachineServices.h"

#include "platform/cp/MachineSeam.h"
#include "platform/services/BeepModuleLoader.h"
#include "platform/services/ClockSetting.h"

void InstallDesktopMachineServices() {
    MachineSeam& seam = CurrentMachineSeam();
    seam.beep = PlayBeepFromModule;
    seam.setClock = [](const DATETIME& local) {
        return SetClockThrough(local, DesktopClockSettingBackend());
    };
}
