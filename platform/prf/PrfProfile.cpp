#include "platform/prf/PrfProfile.h"

#include "platform/cp/SafeFiles.h"
#include "platform/prf/ProfileLock.h"
#include "platform/prf/ProfileText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// Above this size a profile is read but never rewritten; above the read limit it is not read.
constexpr std::size_t rewriteLimit = std::size_t{8} << 20;
constexpr std::size_t readLimit = std::size_t{256} << 20;
constexpr mode_t newFileMode = 0644;
// The window thread never waits longer for the lock; a save that does not get it is kept and
// tried again by SavePendingProfileWrites.
constexpr auto lockWait = std::chrono::milliseconds(100);

// What tells that the file on disk changed: another inode (a save renames a new file into
// place), another size or another change time.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

FileStamp StampOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

std::optional<FileStamp> StampOnDisk(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return StampOf(info);
}

struct Edit {
    std::string app;
    std::string key;
    std::optional<ProfileValue> value;
};

// One file's parsed copy, shared by every handle of it in the process.
struct ProfileFile {
    std::string path; // absolute, as given (a link stays a link)
    ProfileDocument document;
    std::optional<FileStamp> stamp; // of the file the copy was read from; nothing: none was there
    bool tooLarge = false;
    std::vector<Edit> pending; // held in the copy, not yet saved
};

struct ProfileTable {
    std::mutex lock;
    std::map<HINI, std::shared_ptr<ProfileFile>> handles;
    // Kept after the last handle closes, so that the next open of the file (the clock opens it
    // for every change) reads nothing when the file has not changed on disk.
    std::map<std::string, std::shared_ptr<ProfileFile>> files;
    HINI nextHandle = 1;
};

ProfileTable& Profiles() {
    static ProfileTable table;
    return table;
}

bool IsName(const char* name) {
    return name != nullptr && *name != '\0';
}

// Reads the file into the copy and applies the changes not yet saved on top.
void LoadFile(ProfileFile& file) {
    const RegularFileContent content = ReadRegularFile(file.path, readLimit);
    file.tooLarge = false;
    if (content.result == FileReadResult::Read) {
        file.tooLarge = content.bytes.size() > rewriteLimit;
        file.document = ParseProfileText(content.bytes, !file.tooLarge);
        file.stamp = StampOf(content.info);
    } else {
        // Missing, or not a regular file, or beyond every limit: like a missing file.
        file.document = ProfileDocument{};
        file.stamp = StampOnDisk(file.path);
        file.tooLarge = content.result == FileReadResult::TooLarge;
    }
    if (file.tooLarge) {
        ReportOnce("large:" + file.path,
                   file.path + " is larger than 8 MiB: settings are read but not saved");
        file.pending.clear();
        return;
    }
    for (const Edit& edit : file.pending) {
        SetProfileValue(file.document, edit.app, edit.key, edit.value);
    }
}

// Reads the file again when it changed on disk since it was read or saved.
void RefreshFile(ProfileFile& file) {
    if (StampOnDisk(file.path) != file.stamp) {
        LoadFile(file);
    }
}

enum class SaveResult { Saved, Busy, Failed };

std::string ReadOnlyReason(int error) {
    switch (error) {
    case EPERM: return "belongs to another user (or leads to a file of another user)";
    case ENOENT: return "is a link that leads nowhere";
    case EISDIR:
    case EINVAL: return "is not a regular file";
    default: return std::strerror(error);
    }
}

// 0 when a save of path may go ahead: what it leads to is a regular file (or nothing), its
// owner and group can be kept, and it and its directory may be written. Else an errno value.
int CheckSaveTarget(const std::string& path, SaveTarget& target) {
    if (const int error = ResolveSaveTarget(path, target)) {
        return error;
    }
    if (!CanKeepOwner(target)) {
        return EPERM;
    }
    const std::string directory = std::filesystem::path(target.path).parent_path().string();
    if (::access(directory.empty() ? "." : directory.c_str(), W_OK | X_OK) != 0) {
        return EACCES; // the new file of a save is made there
    }
    if (target.exists && ::access(target.path.c_str(), W_OK) != 0) {
        return EACCES;
    }
    if (target.exists && static_cast<std::size_t>(target.info.st_size) > rewriteLimit) {
        return EFBIG;
    }
    return 0;
}

SaveResult SaveFile(ProfileFile& file, std::chrono::milliseconds wait) {
    if (file.pending.empty()) {
        return SaveResult::Saved;
    }
    SaveTarget target;
    int error = CheckSaveTarget(file.path, target);
    if (error == EACCES) {
        return SaveResult::Failed; // a read-only profile, chosen knowingly
    }
    if (error != 0) {
        ReportOnce("readonly:" + file.path,
                   file.path + " " + ReadOnlyReason(error) + ": settings are read but not saved");
        return SaveResult::Failed;
    }
    ProfileLock lock;
    const LockResult locked = lock.TryLock(target.path + ".lock", wait);
    if (locked == LockResult::Busy) {
        return SaveResult::Busy;
    }
    if (locked == LockResult::Failed) {
        return SaveResult::Failed;
    }
    // Another process may have saved meanwhile: its changes stay, ours go on top.
    RefreshFile(file);
    if (file.tooLarge) {
        return SaveResult::Failed;
    }
    struct stat written {};
    const std::string text = FormatProfileText(file.document);
    error = CheckSaveTarget(file.path, target);
    if (error == 0) {
        error = ReplaceFileWhole(
            target, newFileMode, [&](int fd) { return WriteAllBytes(fd, text); }, &written);
    }
    if (error != 0) {
        return SaveResult::Failed;
    }
    // The stamp of the renamed file, taken under the lock (a rename may change its ctime).
    file.stamp = StampOnDisk(file.path).value_or(StampOf(written));
    file.pending.clear();
    return SaveResult::Saved;
}

std::shared_ptr<ProfileFile> FileOf(ProfileTable& table, HINI profile) {
    const auto found = table.handles.find(profile);
    return found == table.handles.end() ? nullptr : found->second;
}

// The value of a key, read from the copy after a look at the file on disk.
std::optional<ProfileValue> ReadValue(HINI profile, const char* app, const char* key) {
    if (!IsName(app) || !IsName(key)) {
        return std::nullopt;
    }
    ProfileTable& table = Profiles();
    const std::scoped_lock guard(table.lock);
    const auto file = FileOf(table, profile);
    if (!file) {
        return std::nullopt;
    }
    RefreshFile(*file);
    const ProfileValue* value = FindProfileValue(file->document, app, key);
    return value != nullptr ? std::optional<ProfileValue>(*value) : std::nullopt;
}

// Stores the value (or deletes the key without one) and saves the file. A save that cannot get
// the lock now keeps the change and is done later; one that fails otherwise (a full disk, a file
// that may not be written) drops it and leaves the file as it was.
BOOL WriteValue(HINI profile, const char* app, const char* key,
                const std::optional<ProfileValue>& value) {
    if (!IsName(app) || !IsName(key)) {
        return FALSE;
    }
    ProfileTable& table = Profiles();
    const std::scoped_lock guard(table.lock);
    const auto file = FileOf(table, profile);
    if (!file) {
        return FALSE;
    }
    RefreshFile(*file);
    if (file->tooLarge) {
        return FALSE;
    }
    file->pending.push_back({app, key, value});
    SetProfileValue(file->document, app, key, value);
    switch (SaveFile(*file, lockWait)) {
    case SaveResult::Saved:
    case SaveResult::Busy: return TRUE;
    case SaveResult::Failed: break;
    }
    file->pending.clear();
    LoadFile(*file);
    return FALSE;
}

// The bytes a data read gives: a string's text with its terminator, or the stored bytes.
std::string DataBytes(const ProfileValue& value) {
    return value.isString ? value.bytes + '\0' : value.bytes;
}

// The text a string read gives: a byte value counts up to its first zero.
std::string_view TextOf(const ProfileValue& value) {
    const std::string_view bytes = value.bytes;
    return value.isString ? bytes : bytes.substr(0, bytes.find('\0'));
}

// Copies as much of text as fits, never part of a UTF-8 character, and the terminator.
ULONG CopyText(std::string_view text, char* buffer, ULONG bufferSize) {
    std::size_t length = std::min<std::size_t>(text.size(), bufferSize - 1);
    if (length < text.size()) {
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<ULONG>(length + 1);
}

// The application names (app null) or the key names of app, in byte order; nothing for an
// unknown handle.
std::optional<std::vector<std::string>> ListNames(HINI profile, const char* app) {
    ProfileTable& table = Profiles();
    const std::scoped_lock guard(table.lock);
    const auto file = FileOf(table, profile);
    if (!file) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    if (app != nullptr && *app == '\0') {
        return names;
    }
    RefreshFile(*file);
    const auto& apps = file->document.apps;
    if (app == nullptr) {
        for (const auto& [name, keys] : apps) {
            if (!keys.empty()) {
                names.push_back(name);
            }
        }
    } else if (const auto found = apps.find(app); found != apps.end()) {
        names.reserve(found->second.size());
        for (const auto& entry : found->second) {
            names.push_back(entry.first);
        }
        std::sort(names.begin(), names.end());
    }
    return names;
}

// Each name with its zero, the list ended by one more zero; stops before the first name that
// does not fit. An empty list leaves two zeros where there is room and returns 0.
ULONG CopyNameList(const std::vector<std::string>& names, char* buffer, ULONG bufferSize) {
    std::size_t used = 0;
    for (const std::string& name : names) {
        if (used + name.size() + 2 > bufferSize) {
            break;
        }
        std::memcpy(buffer + used, name.c_str(), name.size() + 1);
        used += name.size() + 1;
    }
    buffer[used] = '\0';
    if (used == 0) {
        if (bufferSize > 1) {
            buffer[1] = '\0';
        }
        return 0;
    }
    return static_cast<ULONG>(used + 1);
}

// Whether the file at path can be opened as a profile: it is (or leads to) a regular file that
// can be read, or nothing is there and an empty file can be made. FIFOs, devices and links
// that lead nowhere count as neither.
bool MakeOrCheckFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        return S_ISREG(info.st_mode) && ::access(path.c_str(), R_OK) == 0;
    }
    struct stat link {};
    if (errno != ENOENT || ::lstat(path.c_str(), &link) == 0) {
        return false; // a dangling link is never followed to make its target
    }
    const int made =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (made >= 0) {
        ::close(made);
        return true;
    }
    return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

HINI PrfOpenProfile(HAB, const char* path) {
    if (!IsName(path)) {
        return 0;
    }
    std::error_code error;
    const std::string absolute = std::filesystem::absolute(path, error).lexically_normal().string();
    if (error || !MakeOrCheckFile(absolute)) {
        return 0;
    }
    ProfileTable& table = Profiles();
    const std::scoped_lock guard(table.lock);
    std::shared_ptr<ProfileFile>& file = table.files[absolute];
    if (!file) {
        file = std::make_shared<ProfileFile>();
        file->path = absolute;
        RemoveStaleTemporaryFiles(absolute);
        SaveTarget target;
        if (ResolveSaveTarget(absolute, target) == 0 && target.path != absolute) {
            RemoveStaleTemporaryFiles(target.path);
        }
        LoadFile(*file);
    }
    while (table.nextHandle == 0 || table.handles.contains(table.nextHandle)) {
        ++table.nextHandle;
    }
    const HINI profile = table.nextHandle++;
    table.handles.emplace(profile, file);
    return profile;
}

BOOL PrfCloseProfile(HINI profile) {
    ProfileTable& table = Profiles();
    const std::scoped_lock guard(table.lock);
    const auto found = table.handles.find(profile);
    if (found == table.handles.end()) {
        return FALSE;
    }
    table.handles.erase(found);
    return TRUE;
}

BOOL PrfQueryProfileData(HINI profile, const char* app, const char* key, void* buffer,
                         ULONG* size) {
    if (buffer == nullptr || size == nullptr) {
        return FALSE;
    }
    const auto value = ReadValue(profile, app, key);
    if (!value) {
        return FALSE;
    }
    const std::string bytes = DataBytes(*value);
    if (bytes.size() != *size) {
        return FALSE;
    }
    std::memcpy(buffer, bytes.data(), bytes.size());
    return TRUE;
}

BOOL PrfQueryProfileSize(HINI profile, const char* app, const char* key, ULONG* size) {
    if (size == nullptr) {
        return FALSE;
    }
    if (app == nullptr || key == nullptr) {
        const auto names = ListNames(profile, app);
        if (!names) {
            return FALSE;
        }
        std::size_t total = names->empty() ? 0 : 1;
        for (const std::string& name : *names) {
            total += name.size() + 1;
        }
        *size = static_cast<ULONG>(total);
        return TRUE;
    }
    const auto value = ReadValue(profile, app, key);
    if (!value) {
        return FALSE;
    }
    *size = static_cast<ULONG>(DataBytes(*value).size());
    return TRUE;
}

ULONG PrfQueryProfileString(HINI profile, const char* app, const char* key, const char* defaultText,
                            char* buffer, ULONG bufferSize) {
    if (buffer == nullptr || bufferSize == 0) {
        return 0;
    }
    if (app == nullptr || key == nullptr) {
        return CopyNameList(ListNames(profile, app).value_or(std::vector<std::string>{}), buffer,
                            bufferSize);
    }
    if (const auto value = ReadValue(profile, app, key)) {
        return CopyText(TextOf(*value), buffer, bufferSize);
    }
    if (defaultText != nullptr) {
        return CopyText(defaultText, buffer, bufferSize);
    }
    buffer[0] = '\0';
    return 0;
}

BOOL PrfWriteProfileData(HINI profile, const char* app, const char* key, const void* data,
                         ULONG size) {
    if (data == nullptr) {
        return WriteValue(profile, app, key, std::nullopt);
    }
    return WriteValue(profile, app, key,
                      ProfileValue{false, std::string(static_cast<const char*>(data), size)});
}

BOOL PrfWriteProfileString(HINI profile, const char* app, const char* key, const char* text) {
    if (text == nullptr) {
        return WriteValue(profile, app, key, std::nullopt);
    }
    return WriteValue(profile, app, key, ProfileValue{true, text});
}

void SavePendingProfileWrites(ULONG waitMilliseconds) {
    ProfileTable& table = Profiles();
    const std::scoped_lock guard(table.lock);
    for (auto& [path, file] : table.files) {
        if (!file->pending.empty()) {
            if (SaveFile(*file, std::chrono::milliseconds(waitMilliseconds)) ==
                SaveResult::Failed) {
                file->pending.clear();
                LoadFile(*file);
            }
        }
    }
}

bool HasPendingProfileWrites() {
    ProfileTable& table = Profiles();
    const std::scoped_lock guard(table.lock);
    return std::any_of(table.files.begin(), table.files.end(),
                       [](const auto& entry) { return !entry.second->pending.empty(); });
}

bool IsProfileWritable(const char* path) {
    SaveTarget target;
    return IsName(path) && CheckSaveTarget(path, target) == 0;
}
