// The lock file "NAME.lock" beside a profile, held while it is saved. It holds the owner's pid,
// program name and host, one a line, and the owner keeps an flock on it, so that a lock whose
// owner is gone is known at once: the kernel drops the flock with the process.
#pragma once

#include <chrono>
#include <string>

enum class LockResult { Locked, Busy, Failed };

class ProfileLock {
public:
    ProfileLock() = default;
    ~ProfileLock() { Unlock(); }
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // Tries for at most wait. A lock of a process that is gone (no flock on it, and its pid not
    // running, or empty and older than a second) is taken over at once. Failed: the lock file
    // cannot be made at all (no right, a full disk).
    LockResult TryLock(const std::string& lockPath, std::chrono::milliseconds wait);
    void Unlock();
    bool IsLocked() const { return fd >= 0; }

private:
    int fd = -1;
    std::string path;
};
