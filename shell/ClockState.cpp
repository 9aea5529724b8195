/*
 * Holds the one ClockState, built at the first call.
 */
#include "shell/ClockState.h"

ClockState& CurrentClockState() {
    static ClockState state;
    return state;
}
