/*
 * Serves file calls on drive-letter names. QueryDriveFilePath first turns a name into a Linux
 * path, and reads then go through a descriptor opened by OpenRegularFile. Copies and replacements
 * both end in WriteFileWhole, which takes the content from a callback, so the two differ only in
 * what they write. System errors come back as return codes, mostly through ReturnCodeFromErrno.
 */
#include "platform/cp/DosFiles.h"

#include "platform/cp/DosDrives.h"
#include "platform/cp/FileDescriptor.h"
#include "platform/cp/SafeFiles.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::size_t maxNameBytes = 255;
constexpr mode_t newFileMode = 0644;
constexpr std::size_t copyChunk = 64 * 1024;

// The caller passes in otherwise the code for errors without an entry, so the same unknown errno
// can mean a failed open in one place and a write fault in another.
APIRET ReturnCodeFromErrno(int error, APIRET otherwise) {
    switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST:
    case EBUSY: return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    default: return otherwise;
    }
}

// Two dots are refused anywhere in the name, so "a..b" fails as well as "..".
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; the cast lets UTF-8 names pass.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '/' || byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

// Opens a regular file for reading (a FIFO or device never blocks the open).
APIRET OpenRegularFile(const std::string& path, FileDescriptor& file, struct stat& info) {
    FileDescriptor opened(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!opened.IsOpen()) {
        return ReturnCodeFromErrno(errno, ERROR_OPEN_FAILED);
    }
    // The check uses the open descriptor, not the path, so it judges the very file that will be
    // read even if the name is changed meanwhile.
    if (::fstat(opened.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return ERROR_ACCESS_DENIED;
    }
    // Non-blocking mode was needed only for the open and is taken off again before the descriptor
    // is handed on.
    const int flags = ::fcntl(opened.Get(), F_GETFL);
    if (flags >= 0) {
        ::fcntl(opened.Get(), F_SETFL, flags & ~O_NONBLOCK);
    }
    // Ownership passes to the caller only here; on the earlier returns opened closes the
    // descriptor itself.
    file.Reset(opened.Release());
    return NO_ERROR;
}

// write may take only part of the data, so the loop advances by what was taken until nothing is
// left. An interrupted call is repeated with the same position.
APIRET WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return ReturnCodeFromErrno(errno, ERROR_WRITE_FAULT);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return NO_ERROR;
}

// Copies from the current offset of one descriptor to that of the other until the end of the
// input. Two calls with the same output therefore put their inputs one after the other.
APIRET CopyAll(int from, int to) {
    std::string chunk(copyChunk, '\0');
    for (;;) {
        const ssize_t count = ::read(from, chunk.data(), chunk.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return ERROR_ACCESS_DENIED;
        }
        if (count == 0) {
            return NO_ERROR;
        }
        if (const APIRET rc = WriteAll(to, chunk.data(), static_cast<std::size_t>(count))) {
            return rc;
        }
    }
}

// Replaces the file at target as a whole (SafeFiles.h): a symbolic link stays a link and its
// target is rewritten when it is the user's own; owner, group and mode are kept. fill writes
// the content; on any failure nothing is left behind.
APIRET WriteFileWhole(const std::string& target, mode_t mode,
                      const std::function<APIRET(int fd)>& fill) {
    SaveTarget where;
    int error = ResolveSaveTarget(target, where);
    // A foreign owner is turned into EPERM so that it shares the message and the refusal below
    // with a target that could not be resolved for the same reason.
    if (error == 0 && !CanKeepOwner(where)) {
        error = EPERM;
    }
    if (error == EPERM) {
        ReportOnce("foreign:" + target,
                   target + " belongs to another user (or leads to a file of another user): "
                            "not written");
    }
    if (error != 0) {
        return ReturnCodeFromErrno(error, ERROR_ACCESS_DENIED);
    }
    // The callback given to ReplaceFileWhole can only answer with an errno value, so the precise
    // return code is kept here and EIO merely signals the failure.
    APIRET filled = NO_ERROR;
    error = ReplaceFileWhole(where, mode, [&](int fd) {
        filled = fill(fd);
        return filled == NO_ERROR ? 0 : EIO;
    });
    // Checked before error: a full disk in fill stays ERROR_DISK_FULL, where the substitute EIO
    // would come out as ERROR_ACCESS_DENIED.
    if (filled != NO_ERROR) {
        return filled;
    }
    return error == 0 ? NO_ERROR : ReturnCodeFromErrno(error, ERROR_ACCESS_DENIED);
}

// HFILE is unsigned; a value above INT_MAX would not survive the cast to the int the system calls
// take.
bool ValidDescriptor(HFILE file) {
    return file <= static_cast<HFILE>(INT_MAX);
}

} // namespace

// For "c:\config.sys" the letter gives drive 3 and the rest "config.sys", which is added to the
// directory of C. The name is checked before the drive, so a bad name gives ERROR_INVALID_NAME
// even on a drive that is not ready. path is written only on success.
APIRET QueryDriveFilePath(std::string_view fileName, std::string& path) {
    if (fileName.size() < 3 || fileName[1] != ':' || fileName[2] != '\\') {
        return ERROR_INVALID_NAME;
    }
    const char letter = fileName[0];
    ULONG drive = 0;
    if (letter >= 'A' && letter <= 'Z') {
        drive = static_cast<ULONG>(letter - 'A') + 1;
    } else if (letter >= 'a' && letter <= 'z') {
        drive = static_cast<ULONG>(letter - 'a') + 1;
    } else {
        return ERROR_INVALID_NAME;
    }
    const std::string_view name = fileName.substr(3);
    if (!IsPlainFileName(name)) {
        return ERROR_INVALID_NAME;
    }
    if (name.size() > maxNameBytes) {
        return ERROR_FILENAME_EXCED_RANGE;
    }
    const auto directory = QueryDriveDirectory(drive);
    if (!directory || directory->empty()) {
        return ERROR_NOT_READY;
    }
    path = *directory;
    if (path.back() != '/') {
        path += '/';
    }
    path += name;
    return NO_ERROR;
}

APIRET DosOpen(const char* fileName, HFILE* file, ULONG* action, ULONG, ULONG, ULONG openFlags,
               ULONG openMode, void*) {
    if (fileName == nullptr || file == nullptr || action == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    constexpr ULONG accessMask = 0x0007;
    if (openFlags != (OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS) ||
        (openMode & accessMask) != OPEN_ACCESS_READONLY) {
        return ERROR_INVALID_PARAMETER;
    }
    std::string path;
    if (const APIRET rc = QueryDriveFilePath(fileName, path)) {
        return rc;
    }
    FileDescriptor opened;
    struct stat info {};
    if (const APIRET rc = OpenRegularFile(path, opened, info)) {
        // Only DosOpen renames this code; DosCopy passes ERROR_FILE_NOT_FOUND on for a missing
        // source.
        return rc == ERROR_FILE_NOT_FOUND ? ERROR_OPEN_FAILED : rc;
    }
    *file = static_cast<HFILE>(opened.Release()); // the caller closes it with DosClose
    *action = FILE_EXISTED;
    return NO_ERROR;
}

APIRET DosRead(HFILE file, void* buffer, ULONG cb, ULONG* actual) {
    if (!ValidDescriptor(file) || buffer == nullptr || actual == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    // Only an interrupted read is repeated. A short read is returned as it is, so a caller who
    // wants the whole file must go on until actual is 0.
    for (;;) {
        const ssize_t count = ::read(static_cast<int>(file), buffer, cb);
        if (count >= 0) {
            *actual = static_cast<ULONG>(count);
            return NO_ERROR;
        }
        if (errno != EINTR) {
            *actual = 0;
            return errno == EBADF ? ERROR_INVALID_HANDLE : ERROR_ACCESS_DENIED;
        }
    }
}

APIRET DosClose(HFILE file) {
    if (!ValidDescriptor(file)) {
        return ERROR_INVALID_HANDLE;
    }
    return ::close(static_cast<int>(file)) == 0 ? NO_ERROR : ERROR_INVALID_HANDLE;
}

APIRET DosCopy(const char* source, const char* target, ULONG options) {
    if (source == nullptr || target == nullptr || (options & ~(DCPY_EXISTING | DCPY_APPEND)) != 0) {
        return ERROR_INVALID_PARAMETER;
    }
    std::string sourcePath;
    std::string targetPath;
    if (const APIRET rc = QueryDriveFilePath(source, sourcePath)) {
        return rc;
    }
    if (const APIRET rc = QueryDriveFilePath(target, targetPath)) {
        return rc;
    }
    FileDescriptor from;
    struct stat sourceInfo {};
    // The source is opened before the target is looked at, so a missing source is reported even
    // when the target exists.
    if (const APIRET rc = OpenRegularFile(sourcePath, from, sourceInfo)) {
        return rc;
    }
    FileDescriptor existing;
    struct stat targetInfo {};
    struct stat found {};
    // lstat sees a symbolic link itself, so even a link that leads nowhere counts as an existing
    // target.
    if (::lstat(targetPath.c_str(), &found) == 0) {
        if (S_ISDIR(found.st_mode)) {
            return ERROR_ACCESS_DENIED;
        }
        if ((options & (DCPY_EXISTING | DCPY_APPEND)) == 0) {
            return ERROR_FILE_EXISTS;
        }
        // Reached with DCPY_APPEND alone. Otherwise existing stays closed, which tells the
        // callback below to write the source only.
        if ((options & DCPY_EXISTING) == 0) {
            if (const APIRET rc = OpenRegularFile(targetPath, existing, targetInfo)) {
                return rc;
            }
        }
    }
    // A new copy gets the source's mode; a replaced file keeps its own.
    const mode_t mode = sourceInfo.st_mode & 07777;
    // For an append the old content goes in first: 10 old bytes and 5 from the source give a new
    // file of 15. Both inputs are already open and the output is a separate temporary file, so a
    // copy of a file onto itself still reads its full content.
    return WriteFileWhole(targetPath, mode, [&](int fd) {
        if (existing.IsOpen()) {
            if (const APIRET rc = CopyAll(existing.Get(), fd)) {
                return rc;
            }
        }
        return CopyAll(from.Get(), fd);
    });
}

APIRET ReplaceFileContent(const char* fileName, std::string_view content) {
    if (fileName == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    std::string path;
    if (const APIRET rc = QueryDriveFilePath(fileName, path)) {
        return rc;
    }
    return WriteFileWhole(path, newFileMode,
                          [&](int fd) { return WriteAll(fd, content.data(), content.size()); });
}
