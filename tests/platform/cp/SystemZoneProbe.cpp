// Prints how the system zone treats daylight time at each moment given (seconds since the epoch,
// UTC): "kept", "standard" or "daylight", one a line. The tests run it with another zone bound
// over /etc/localtime in a mount namespace of its own.
#include "platform/cp/SystemZone.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const SystemDaylight daylight = SystemDaylightAt(std::strtoll(argv[i], nullptr, 10));
        std::puts(daylight == SystemDaylight::KeptOffset ? "kept"
                  : daylight == SystemDaylight::Daylight ? "daylight"
                                                         : "standard");
    }
    return 0;
}
