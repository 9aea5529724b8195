// Reading and saving the user's files without being led astray by what stands at their names:
// reads take only regular files of a bounded size and never block on a FIFO or device; saves
// replace a file as a whole, keep its owner, group and mode, keep a symbolic link a link, and
// leave no temporary file behind, not even when the process is killed halfway.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>

enum class FileReadResult { Read, Missing, NotRegular, TooLarge, Unreadable };

struct RegularFileContent {
    FileReadResult result = FileReadResult::Missing;
    std::string bytes;
    struct stat info {}; // of the file read (a link's target), when it was read
};

// The whole content of the regular file at path (links followed) of at most limit bytes. A FIFO,
// device, directory or socket is NotRegular, opened without blocking and never read.
RegularFileContent ReadRegularFile(const std::string& path, std::size_t limit);

// Where a save of path lands: path itself, or the target of the symbolic link at path.
struct SaveTarget {
    std::string path;    // the file that is replaced
    bool exists = false; // whether it exists (its info is then valid)
    struct stat info {};
};

// 0 and the target, or an errno value: EPERM when path is a link whose target belongs to another
// user (such a file is never written), ENOENT for a link that leads nowhere, EISDIR/EINVAL when
// something other than a regular file stands there.
int ResolveSaveTarget(const std::string& path, SaveTarget& target);

// Whether a save of the target would keep its owner and group: it is the user's own, or the
// program runs with the right to give files away (root).
bool CanKeepOwner(const SaveTarget& target);

// Replaces the target's content with what fill writes to the descriptor (fill returns 0 or an
// errno value). The new content is written into an unnamed file in the target's directory
// (O_TMPFILE; a named one where the file system lacks it), flushed, given the old file's owner,
// group and mode (newFileMode for a new file), and renamed over the target. On failure the target
// is as it was. Returns 0 or an errno value; *written gets the new file's status.
int ReplaceFileWhole(const SaveTarget& target, mode_t newFileMode,
                     const std::function<int(int fd)>& fill, struct stat* written = nullptr);

// Removes temporary files that saves of the file at path left when their process was killed:
// the program's own (named with the pid of a process that is gone) and, older than a minute,
// those of earlier versions (".kavoli-XXXXXX", "NAME.XXXXXX"). Only files of the running user.
void RemoveStaleTemporaryFiles(const std::string& path);

// Writes all bytes; 0 or an errno value.
int WriteAllBytes(int fd, std::string_view bytes);

// One line on standard error, the first time key is given in this process.
void ReportOnce(const std::string& key, const std::string& line);
