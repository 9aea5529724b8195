/*
 * Each call goes to the services of CurrentMachineSeam(), looked up afresh every time, so a
 * MachineSeamOverride takes effect at once.
 */
#include "platform/cp/DosDateTime.h"

#include "platform/cp/MachineSeam.h"

APIRET DosGetDateTime(DATETIME* dateTime) {
    if (dateTime == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    return CurrentMachineSeam().readClock(*dateTime);
}

APIRET DosSetDateTime(const DATETIME* dateTime) {
    if (dateTime == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    return CurrentMachineSeam().setClock(*dateTime);
}

// A null pointer is also answered through done, before this function returns.
void DosSetDateTimeAsync(const DATETIME* dateTime, ClockSettingDone done) {
    if (dateTime == nullptr) {
        done(ERROR_INVALID_PARAMETER);
        return;
    }
    CurrentMachineSeam().setClockAsync(*dateTime, std::move(done));
}

SystemDaylight DosQuerySystemDaylight() {
    return CurrentMachineSeam().systemDaylight();
}
