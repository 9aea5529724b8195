// The clock's executable: the system's boot settings and machine services, then the program.
#include "platform/cp/BootConfig.h"
#include "platform/services/DesktopMachineServices.h"
#include "shell/ClockProgram.h"

int main(int argc, char** argv) {
    // The TZ rules saved in config.sys are in force from the start, as after the system's boot.
    ApplyBootConfigTz();
    return RunClockProgram(argc, argv, InstallDesktopMachineServices);
}
