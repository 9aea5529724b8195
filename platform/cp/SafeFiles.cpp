/*
 * Reads files whole under a size limit and saves them by building the new content beside the
 * target and renaming it into place. A save runs in two steps: ResolveSaveTarget decides which
 * file is really replaced, and ReplaceFileWhole takes that result, fills a temporary file and
 * swaps it in. The process id in a temporary file's name links a save to a later
 * RemoveStaleTemporaryFiles, which uses it to tell leftovers from saves still running. Failures
 * travel back as errno values or a FileReadResult.
 */
#include "platform/cp/SafeFiles.h"

#include "platform/cp/FileDescriptor.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <signal.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t readChunk = 64 * 1024;
// Bounds the retries in NameUnnamedFile when a random name is already taken.
constexpr int nameAttempts = 100;
constexpr auto foreignTemporaryAge = std::chrono::minutes(1);
constexpr std::string_view ownTemporaryMark = ".kavoli-";
constexpr std::size_t foreignRandomLength = 6; // mkstemp's XXXXXX

// "/etc/app.ini" gives "/etc", "/app.ini" gives "/", and a bare "app.ini" gives ".", so the result
// can always be opened as a directory.
std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".NAME.kavoli-PID-": the start of the names of this process's temporary files for path.
std::string OwnTemporaryPrefix(const std::string& path, pid_t pid) {
    return DirectoryOf(path) + "/." + BaseNameOf(path) + std::string(ownTemporaryMark) +
           std::to_string(pid) + '-';
}

// The generator is seeded once per process and then carries on, so repeated calls within one save
// try different names.
std::string RandomSuffix() {
    static std::mt19937 random(std::random_device{}());
    constexpr std::string_view letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix;
    for (std::size_t i = 0; i < foreignRandomLength; ++i) {
        suffix += letters[random() % letters.size()];
    }
    return suffix;
}

// A rename is durable only once its directory is flushed. Errors are ignored because the new file
// is already in place by then.
void SyncDirectory(const std::string& directory) {
    const FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.IsOpen()) {
        ::fsync(dir.Get());
    }
}

// Gives the unnamed file a name in the target's directory; false where /proc or linkat fails.
bool NameUnnamedFile(int fd, const std::string& prefix, std::string& name) {
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        name = prefix + RandomSuffix();
        // The /proc entry is a symbolic link to the open file; AT_SYMLINK_FOLLOW makes linkat name
        // the file itself and not that link.
        if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        // Only a name collision is worth another try; other errors would come back with each new
        // name.
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

bool IsOwnStaleTemporary(std::string_view rest) {
    // rest is "PID-XXXXXX"
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0) {
        return false;
    }
    long pid = 0;
    for (const char c : rest.substr(0, dash)) {
        // Checking before the multiplication stops a long run of digits: "99999999999" is refused
        // at its tenth digit, since 999999999 already exceeds INT_MAX / 10.
        if (c < '0' || c > '9' || pid > INT_MAX / 10) {
            return false;
        }
        pid = pid * 10 + (c - '0');
    }
    // This process's own files may belong to a save in progress.
    if (pid <= 0 || pid == ::getpid()) {
        return false;
    }
    // Signal 0 delivers nothing and only tests whether the process exists. EPERM means it lives
    // under another user, so only ESRCH counts as gone.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool IsRandomTail(std::string_view tail) {
    if (tail.size() != foreignRandomLength) {
        return false;
    }
    for (const char c : tail) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

// Names without a process id give no other hint that their writer has finished. A modification
// time in the future yields a negative age and keeps the file.
bool IsOldEnough(const struct stat& info) {
    const auto modified =
        std::chrono::system_clock::time_point(std::chrono::seconds(info.st_mtim.tv_sec));
    return std::chrono::system_clock::now() - modified > foreignTemporaryAge;
}

} // namespace

RegularFileContent ReadRegularFile(const std::string& path, std::size_t limit) {
    RegularFileContent content;
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.IsOpen()) {
        content.result = errno == ENOENT || errno == ENOTDIR ? FileReadResult::Missing
                         : errno == ENXIO                    ? FileReadResult::NotRegular
                                                             : FileReadResult::Unreadable;
        return content;
    }
    // Asking the descriptor and not the path ties the type and size checks to the very file that
    // is read.
    if (::fstat(file.Get(), &content.info) != 0) {
        content.result = FileReadResult::Unreadable;
        return content;
    }
    if (!S_ISREG(content.info.st_mode)) {
        content.result = FileReadResult::NotRegular;
        return content;
    }
    if (static_cast<unsigned long long>(content.info.st_size) > limit) {
        content.result = FileReadResult::TooLarge;
        return content;
    }
    content.bytes.reserve(static_cast<std::size_t>(content.info.st_size));
    std::string chunk(readChunk, '\0');
    for (;;) {
        const ssize_t count = ::read(file.Get(), chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // Partial content is dropped, so bytes holds data only when the result is Read.
        if (count < 0) {
            content.result = FileReadResult::Unreadable;
            content.bytes.clear();
            return content;
        }
        if (count == 0) {
            break;
        }
        // The size from fstat was a snapshot; this count enforces the limit on what really
        // arrives. With a limit of 100 and 90 bytes held, a chunk of 11 ends the read.
        if (content.bytes.size() + static_cast<std::size_t>(count) > limit) { // grew meanwhile
            content.result = FileReadResult::TooLarge;
            content.bytes.clear();
            return content;
        }
        content.bytes.append(chunk, 0, static_cast<std::size_t>(count));
    }
    content.result = FileReadResult::Read;
    return content;
}

int ResolveSaveTarget(const std::string& path, SaveTarget& target) {
    target = SaveTarget{};
    struct stat link {};
    // lstat looks at the name itself, so a link is recognised before anything follows it.
    if (::lstat(path.c_str(), &link) != 0) {
        if (errno != ENOENT) {
            return errno;
        }
        // A missing name is a valid target for a new file, with exists left false.
        target.path = path;
        return 0;
    }
    if (S_ISLNK(link.st_mode)) {
        struct Free {
            void operator()(char* text) const { std::free(text); }
        };
        // Storing the fully resolved path makes the later rename replace the file behind the link
        // and leave the link alone. realpath allocates the text with malloc, hence the free.
        const std::unique_ptr<char, Free> resolved(::realpath(path.c_str(), nullptr));
        if (!resolved) {
            return errno == ENOENT ? ENOENT : errno;
        }
        target.path = resolved.get();
        if (::stat(target.path.c_str(), &target.info) != 0) {
            return errno;
        }
        target.exists = true;
        if (!S_ISREG(target.info.st_mode)) {
            return S_ISDIR(target.info.st_mode) ? EISDIR : EINVAL;
        }
        // A link is followed only to the running user's own file.
        return target.info.st_uid == ::geteuid() ? 0 : EPERM;
    }
    target.path = path;
    target.info = link;
    target.exists = true;
    if (!S_ISREG(link.st_mode)) {
        return S_ISDIR(link.st_mode) ? EISDIR : EINVAL;
    }
    return 0;
}

// A new file has no owner to keep, and root may assign any. Otherwise the user must own the file
// and belong to its group.
bool CanKeepOwner(const SaveTarget& target) {
    if (!target.exists || ::geteuid() == 0) {
        return true;
    }
    if (target.info.st_uid != ::geteuid()) {
        return false;
    }
    if (target.info.st_gid == ::getegid()) {
        return true;
    }
    // The owner may hand the file to a group it belongs to.
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<std::size_t>(count > 0 ? count : 0));
    // The second call must return the same count as the first; if not, the list is not used and
    // the answer is false.
    if (count > 0 && ::getgroups(count, groups.data()) == count) {
        for (const gid_t group : groups) {
            if (group == target.info.st_gid) {
                return true;
            }
        }
    }
    return false;
}

// The order matters: content, owner, mode, flush, name, rename. Until the rename the target is
// untouched, so each earlier failure only has to discard the temporary file.
int ReplaceFileWhole(const SaveTarget& target, mode_t newFileMode,
                     const std::function<int(int fd)>& fill, struct stat* written) {
    if (!CanKeepOwner(target)) {
        return EPERM;
    }
    const std::string directory = DirectoryOf(target.path);
    const std::string prefix = OwnTemporaryPrefix(target.path, ::getpid());
    std::string temporary;
    bool named = false;
    // An unnamed file vanishes with its last descriptor, even if the process is killed. Mode 0600
    // keeps the content private until the final mode is set.
    FileDescriptor file(::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!file.IsOpen()) {
        // No O_TMPFILE here: a named file, which a later start removes if this process dies.
        temporary = prefix + "XXXXXX";
        const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0) {
            return errno;
        }
        file.Reset(fd);
        named = true;
    }
    // The error is passed by value before unlink runs, so the cleanup cannot overwrite the errno
    // being reported.
    const auto fail = [&](int error) {
        if (named) {
            ::unlink(temporary.c_str());
        }
        return error;
    };
    if (const int error = fill(file.Get())) {
        return fail(error);
    }
    // The mask keeps permission, setuid, setgid and sticky bits and drops the file type: 0100644
    // becomes 0644.
    const mode_t mode = target.exists ? (target.info.st_mode & 07777) : newFileMode;
    if (target.exists) {
        struct stat made {};
        if (::fstat(file.Get(), &made) != 0) {
            return fail(errno);
        }
        // Ownership can differ from the old file's, for example when a setgid directory passes on
        // its group.
        if ((made.st_uid != target.info.st_uid || made.st_gid != target.info.st_gid) &&
            ::fchown(file.Get(), target.info.st_uid, target.info.st_gid) != 0) {
            return fail(errno);
        }
    }
    // The mode follows fchown because changing the owner can clear setuid and setgid bits.
    // Flushing before the rename keeps a crash from leaving the target's name on incomplete
    // content.
    if (::fchmod(file.Get(), mode) != 0 || ::fsync(file.Get()) != 0) {
        return fail(errno);
    }
    if (!named) {
        if (!NameUnnamedFile(file.Get(), prefix, temporary)) {
            return errno != 0 ? errno : EIO;
        }
        named = true;
    }
    if (written != nullptr && ::fstat(file.Get(), written) != 0) {
        return fail(errno);
    }
    // Some file systems report a failed write only at close, so this is checked while the old file
    // still stands.
    if (file.Close() != 0) {
        return fail(errno);
    }
    // Both names are in one directory, hence on one file system, where rename swaps the file
    // atomically.
    if (::rename(temporary.c_str(), target.path.c_str()) != 0) {
        return fail(errno);
    }
    SyncDirectory(directory);
    return 0;
}

// For "notes.ini", names carrying the process id are judged by whether that process lives; the two
// older patterns need a matching tail and sufficient age. A directory that cannot be opened is
// skipped silently.
void RemoveStaleTemporaryFiles(const std::string& path) {
    const std::string directory = DirectoryOf(path);
    const std::string base = BaseNameOf(path);
    const std::string ownStart = '.' + base + std::string(ownTemporaryMark);
    const std::string earlierStart = base + '.';
    struct CloseDirectory {
        void operator()(DIR* dir) const { ::closedir(dir); }
    };
    const std::unique_ptr<DIR, CloseDirectory> dir(::opendir(directory.c_str()));
    if (!dir) {
        return;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        bool stale = false;
        bool needsAge = false;
        if (name.starts_with(ownStart)) {
            stale = IsOwnStaleTemporary(name.substr(ownStart.size()));
        } else if (name.starts_with(ownTemporaryMark)) { // ".kavoli-XXXXXX" of earlier versions
            stale = IsRandomTail(name.substr(ownTemporaryMark.size()));
            needsAge = true;
        } else if (name.starts_with(earlierStart)) { // "NAME.XXXXXX" of earlier versions
            stale = IsRandomTail(name.substr(earlierStart.size()));
            needsAge = true;
        }
        if (!stale) {
            continue;
        }
        const std::string full = directory + '/' + std::string(name);
        struct stat info {};
        // lstat keeps a link with a matching name from being followed; it fails the regular file
        // test and stays.
        if (::lstat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid() || (needsAge && !IsOldEnough(info))) {
            continue;
        }
        ::unlink(full.c_str());
    }
}

// write may accept only part of the data, so the loop drops what was taken and continues with the
// rest.
int WriteAllBytes(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

// Later lines under a known key are dropped even if their text differs. The lock covers both the
// set and the output.
void ReportOnce(const std::string& key, const std::string& line) {
    static std::mutex lock;
    static std::set<std::string> reported;
    const std::scoped_lock guard(lock);
    if (reported.insert(key).second) {
        std::fprintf(stderr, "kavoli: %s\n", line.c_str());
    }
}
