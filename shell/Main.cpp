// The clock's executable: the requests of its command line, the check of the window system, the
// system's boot settings and machine services, then the program.
#include "platform/cp/BootConfig.h"
#include "platform/cp/DosSystem.h"
#include "platform/cp/InstallLayout.h"
#include "platform/services/DesktopMachineServices.h"
#include "shell/ClockCommandLine.h"
#include "shell/ClockProgram.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (const auto request = RunCommandLineRequest(argc, argv, QueryExecutablePath())) {
        std::fputs(request->err.c_str(), stderr);
        if (std::fputs(request->out.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
            std::fputs("kavoli: Schreibfehler auf der Standardausgabe\n", stderr);
            return 1;
        }
        return request->status;
    }
    if (const auto refusal = RefuseNativeWayland()) {
        std::fputs(refusal->c_str(), stderr);
        return 0;
    }
    // The TZ rules saved in config.sys are in force from the start, as after the system's boot.
    ApplyBootConfigTz();
    return RunClockProgram(argc, argv, InstallDesktopMachineServices);
}
