// A file descriptor that closes itself.
#pragma once

#include <unistd.h>
#include <utility>

// Holds at most one descriptor, with -1 for none. Copying is deleted because two owners would
// close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor = -1) : fd(descriptor) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd; }
    bool IsOpen() const { return fd >= 0; }
    int Close() {
        const int result = fd >= 0 ? ::close(fd) : 0;
        // Cleared even when close fails, so the destructor cannot close a number that may since
        // have been reused.
        fd = -1;
        return result;
    }
    void Reset(int descriptor) {
        Close();
        fd = descriptor;
    }
    // Hands the descriptor over without closing it.
    int Release() { return std::exchange(fd, -1); }

private:
    int fd;
};
