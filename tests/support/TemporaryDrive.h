// Drive C in a temporary directory for one test, with helpers to put files there and read them
// back. The drive can be taken away (not ready) by a predicate the test sets.
#pragma once

#include "platform/cp/MachineSeam.h"
#include "tests/support/FileText.h"

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

class TemporaryDrive {
public:
    TemporaryDrive() : seam(MakeSeam()) {}

    std::string Directory() const { return directory.path().toStdString(); }
    std::string Path(const std::string& name) const { return Directory() + "/" + name; }

    void Write(const std::string& name, const std::string& content) const {
        WriteFileText(Path(name), content);
    }

    std::optional<std::string> Read(const std::string& name) const {
        return ReadFileText(Path(name));
    }

    // The names in the directory, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Directory())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Drive C has its directory while this returns true.
    std::function<bool()> ready = [] { return true; };

private:
    MachineSeam MakeSeam() {
        MachineSeam fake;
        fake.driveDirectory = [this](ULONG drive) -> std::optional<std::string> {
            if (drive != 3 || !ready()) {
                return std::nullopt;
            }
            return Directory();
        };
        return fake;
    }

    QTemporaryDir directory;
    MachineSeamOverride seam;
};

// True when the process may write into directories without write permission (root), so that
// tests of read-only directories cannot show anything.
inline bool IgnoresDirectoryPermissions(const std::string& directory) {
    namespace fs = std::filesystem;
    fs::permissions(directory,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string probe = directory + "/.probe";
    const bool written = std::ofstream(probe).good();
    std::error_code ignored;
    fs::remove(probe, ignored);
    return written;
}

inline void MakeWritable(const std::string& directory) {
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
}
