#include "platform/prf/ProfileLock.h"

#include "platform/cp/SafeFiles.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <signal.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr auto pollInterval = std::chrono::milliseconds(5);
constexpr auto emptyLockAge = std::chrono::seconds(1);
constexpr std::size_t lockFileLimit = 4096;

std::string HostName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
        return {};
    }
    return name;
}

// pid, program, host: the form other savers of the file (also earlier versions) know.
std::string LockText() {
    return std::to_string(::getpid()) + "\nkavoli\n" + HostName() + '\n';
}

bool IsOlderThan(const struct stat& info, std::chrono::seconds age) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto nowNs = std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    const auto thenNs =
        std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
    return nowNs - thenNs > age;
}

// Whether the pid written in the lock runs on this host.
bool OwnerRuns(std::string_view text) {
    const auto firstEnd = text.find('\n');
    const std::string_view pidText = text.substr(0, firstEnd);
    long pid = 0;
    for (const char c : pidText) {
        if (c < '0' || c > '9' || pid > INT_MAX / 10) {
            return false;
        }
        pid = pid * 10 + (c - '0');
    }
    if (pid <= 0) {
        return false;
    }
    // The third line names the host; a lock of another host is respected.
    std::string_view rest = firstEnd == std::string_view::npos ? "" : text.substr(firstEnd + 1);
    const auto secondEnd = rest.find('\n');
    rest = secondEnd == std::string_view::npos ? "" : rest.substr(secondEnd + 1);
    const std::string_view host = rest.substr(0, rest.find('\n'));
    if (!host.empty() && host != HostName()) {
        return true;
    }
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Removes the lock at path when its owner is gone. The flock taken on the old file makes two
// processes that both found it stale agree: only the one that still finds that very file at
// the name removes it.
void RemoveStaleLock(const std::string& path) {
    const int old = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (old < 0) {
        return;
    }
    struct stat held {};
    if (::flock(old, LOCK_EX | LOCK_NB) == 0 && ::fstat(old, &held) == 0 && S_ISREG(held.st_mode)) {
        char text[lockFileLimit] = {};
        const ssize_t count = ::pread(old, text, sizeof text - 1, 0);
        const std::string_view content(text, count > 0 ? static_cast<std::size_t>(count) : 0);
        const bool stale = content.empty() ? IsOlderThan(held, emptyLockAge) : !OwnerRuns(content);
        struct stat now {};
        if (stale && ::lstat(path.c_str(), &now) == 0 && now.st_ino == held.st_ino &&
            now.st_dev == held.st_dev) {
            ::unlink(path.c_str());
        }
    }
    ::close(old);
}

} // namespace

LockResult ProfileLock::TryLock(const std::string& lockPath, std::chrono::milliseconds wait) {
    Unlock();
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const int made =
            ::open(lockPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (made >= 0) {
            ::flock(made, LOCK_EX | LOCK_NB);
            if (WriteAllBytes(made, LockText()) == 0) {
                fd = made;
                path = lockPath;
                return LockResult::Locked;
            }
            ::close(made);
            ::unlink(lockPath.c_str());
            return LockResult::Failed; // a full disk: no use waiting
        }
        if (errno != EEXIST) {
            return LockResult::Failed;
        }
        RemoveStaleLock(lockPath);
        if (std::chrono::steady_clock::now() >= deadline) {
            return LockResult::Busy;
        }
        std::this_thread::sleep_for(pollInterval);
    }
}

void ProfileLock::Unlock() {
    if (fd < 0) {
        return;
    }
    struct stat held {};
    struct stat now {};
    if (::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &now) == 0 && now.st_ino == held.st_ino &&
        now.st_dev == held.st_dev) {
        ::unlink(path.c_str());
    }
    ::close(fd);
    fd = -1;
}
