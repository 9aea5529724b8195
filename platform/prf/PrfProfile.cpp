#include "platform/prf/PrfProfile.h"

#include "platform/prf/ProfileFileFormat.h"
#include "platform/prf/ProfileMap.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Open handles and the absolute path of each one's file. The QSettings objects are made per
// operation: Qt keeps one copy of each file for all of them, re-reads it when it changed on disk
// and saves it (locked, through a temporary file and a rename) at every sync.
struct ProfileTable {
    std::mutex lock;
    std::map<HINI, QString> paths;
    HINI nextHandle = 1;
};

ProfileTable& Profiles() {
    static ProfileTable table;
    return table;
}

std::optional<QString> PathOf(HINI profile) {
    ProfileTable& table = Profiles();
    const std::scoped_lock guard(table.lock);
    const auto found = table.paths.find(profile);
    if (found == table.paths.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool IsName(const char* name) {
    return name != nullptr && *name != '\0';
}

std::optional<ProfileValue> ReadValue(HINI profile, const char* app, const char* key) {
    const auto path = PathOf(profile);
    if (!path || !IsName(app) || !IsName(key)) {
        return std::nullopt;
    }
    const QSettings settings(*path, ProfileSettingsFormat());
    return ProfileValueFromVariant(settings.value(ProfileMapKey(app, key)));
}

// Stores the value (or deletes the key without one) and saves the file at once.
BOOL WriteValue(HINI profile, const char* app, const char* key,
                const std::optional<QVariant>& value) {
    const auto path = PathOf(profile);
    if (!path || !IsName(app) || !IsName(key)) {
        return FALSE;
    }
    if (!IsProfileWritable(QFile::encodeName(*path).constData())) {
        return FALSE; // lost, rather than kept in memory until the process ends
    }
    QSettings settings(*path, ProfileSettingsFormat());
    if (value) {
        settings.setValue(ProfileMapKey(app, key), *value);
    } else {
        settings.remove(ProfileMapKey(app, key));
    }
    settings.sync();
    return settings.status() == QSettings::NoError ? TRUE : FALSE;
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

std::vector<std::string> ListNames(HINI profile, const char* app) {
    std::vector<std::string> names;
    const auto path = PathOf(profile);
    if (!path || (app != nullptr && *app == '\0')) {
        return names;
    }
    QSettings settings(*path, ProfileSettingsFormat());
    QStringList encoded;
    if (app == nullptr) {
        encoded = settings.childGroups();
    } else {
        settings.beginGroup(EncodeProfileName(app));
        encoded = settings.childKeys();
        settings.endGroup();
    }
    for (const QString& name : encoded) {
        if (auto decoded = DecodeProfileName(name)) {
            names.push_back(std::move(*decoded));
        }
    }
    std::sort(names.begin(), names.end());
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

} // namespace

HINI PrfOpenProfile(HAB, const char* path) {
    if (!IsName(path)) {
        return 0;
    }
    const QString absolute = QFileInfo(QFile::decodeName(path)).absoluteFilePath();
    if (QFileInfo(absolute).isDir()) {
        return 0;
    }
    QFile file(absolute);
    const bool opened = file.open(QIODevice::ReadOnly) ||
                        file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
                        file.open(QIODevice::ReadOnly); // made by someone else meanwhile
    if (!opened) {
        return 0;
    }
    file.close();
    ProfileTable& table = Profiles();
    const std::scoped_lock guard(table.lock);
    while (table.nextHandle == 0 || table.paths.contains(table.nextHandle)) {
        ++table.nextHandle;
    }
    const HINI profile = table.nextHandle++;
    table.paths.emplace(profile, absolute);
    return profile;
}

BOOL PrfCloseProfile(HINI profile) {
    ProfileTable& table = Profiles();
    const std::scoped_lock guard(table.lock);
    return table.paths.erase(profile) == 1 ? TRUE : FALSE;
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
        if (!PathOf(profile)) {
            return FALSE;
        }
        const std::vector<std::string> names = ListNames(profile, app);
        std::size_t total = names.empty() ? 0 : 1;
        for (const std::string& name : names) {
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
        return CopyNameList(ListNames(profile, app), buffer, bufferSize);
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
                      ProfileDataVariant(std::string_view(static_cast<const char*>(data), size)));
}

BOOL PrfWriteProfileString(HINI profile, const char* app, const char* key, const char* text) {
    if (text == nullptr) {
        return WriteValue(profile, app, key, std::nullopt);
    }
    return WriteValue(profile, app, key, ProfileStringVariant(text));
}

bool IsProfileWritable(const char* path) {
    if (!IsName(path)) {
        return false;
    }
    const QFileInfo file(QFile::decodeName(path));
    const QFileInfo directory(file.absolutePath());
    if (!directory.isDir() || !directory.isWritable()) {
        return false; // the temporary file of a save goes there
    }
    return !file.exists() || (file.isFile() && file.isWritable());
}
