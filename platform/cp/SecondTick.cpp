#include "platform/cp/SecondTick.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

int lastWriteError = 0;

} // namespace

void SleepUntilNextWholeSecond() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // A relative sleep to a millisecond past the next second: the clock read after waking is
    // surely in the new second, and a clock set back meanwhile cannot stretch the wait.
    constexpr long nanosecondsPerSecond = 1'000'000'000;
    const long rest = nanosecondsPerSecond - now.tv_nsec + 1'000'000;
    timespec wait{rest / nanosecondsPerSecond, rest % nanosecondsPerSecond};
    timespec remaining{};
    while (nanosleep(&wait, &remaining) != 0 && errno == EINTR) {
        wait = remaining;
    }
}

LineWrite WriteOutputLine(std::string_view text) {
    static const bool pipeSignalIgnored = [] {
        std::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)pipeSignalIgnored;
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                         std::fputc('\n', stdout) != EOF && std::fflush(stdout) == 0;
    if (written) {
        return LineWrite::Written;
    }
    lastWriteError = errno;
    std::clearerr(stdout);
    return lastWriteError == EPIPE ? LineWrite::ClosedPipe : LineWrite::Failed;
}

const char* LastWriteErrorText() {
    return lastWriteError != 0 ? std::strerror(lastWriteError) : "unknown error";
}
