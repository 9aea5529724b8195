// Any config.sys and any TZ text, rewritten on a drive in memory (/dev/shm): every line part
// that is not a "SET TZ" line stays, in order; the new line ends the file; the backup is the
// old file byte for byte; a refused text changes nothing.
#include "platform/cp/DosEnvironment.h"
#include "platform/cp/MachineSeam.h"
#include "timezone/ConfigSysRewrite.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

const std::string& DriveDirectory() {
    static const std::string directory = [] {
        std::string pattern = "/dev/shm/kavoli-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            pattern = "/tmp/kavoli-fuzz-XXXXXX";
            if (::mkdtemp(pattern.data()) == nullptr) {
                std::abort();
            }
        }
        return pattern;
    }();
    return directory;
}

MachineSeam DriveC() {
    MachineSeam seam;
    seam.driveDirectory = [](ULONG drive) -> std::optional<std::string> {
        return drive == 3 ? std::optional<std::string>(DriveDirectory()) : std::nullopt;
    };
    return seam;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<long>(text.size()));
}

// Skips a line end "\r\n" or "\n" at cursor.
std::size_t SkipLineEnd(std::string_view text, std::size_t cursor) {
    if (text.substr(cursor).starts_with("\r\n")) {
        return cursor + 2;
    }
    return text.substr(cursor).starts_with('\n') ? cursor + 1 : cursor;
}

// The new text is the kept parts of the old one, in order and unchanged, then the new line; a
// line end may stand after a kept part that had none, so that no two lines are joined.
bool KeepsEveryOtherLine(std::string_view old, std::string_view now, std::string_view tz) {
    while (old.ends_with('\x1a')) {
        old.remove_suffix(1);
    }
    std::size_t cursor = 0;
    for (std::size_t position = 0; position < old.size();) {
        const std::string_view part = ReadConfigLinePart(old, position);
        position += part.size();
        if (part.starts_with("SET TZ")) {
            continue;
        }
        if (now.compare(cursor, part.size(), part) != 0) {
            cursor = SkipLineEnd(now, cursor);
            if (now.compare(cursor, part.size(), part) != 0) {
                return false;
            }
        }
        cursor += part.size();
    }
    return now.substr(SkipLineEnd(now, cursor)) == "SET TZ=" + std::string(tz);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MachineSeamOverride drive(DriveC());
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view config = input.substr(0, split);
    const std::string tz(split == std::string_view::npos ? "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600"
                                                         : input.substr(split + 1));
    const std::string configPath = DriveDirectory() + "/config.sys";
    const std::string backupPath = DriveDirectory() + "/config.000";
    ::unlink(backupPath.c_str());
    WriteFile(configPath, config);
    DosSetEnv("TZ", "before");

    const ConfigSysRewrite rewrite = RewriteConfigSysTz(tz);
    const std::string now = ReadFile(configPath);
    if (rewrite.outcome == ConfigSysOutcome::TzTextRefused) {
        if (!ContainsControlCharacter(tz) || now != config || DosScanEnv("TZ") != "before") {
            std::abort();
        }
        return 0;
    }
    if (rewrite.outcome != ConfigSysOutcome::Updated || ReadFile(backupPath) != config ||
        now != ReplaceTzLines(config, tz) || !KeepsEveryOtherLine(config, now, tz) ||
        DosScanEnv("TZ") != tz) {
        std::abort();
    }
    return 0;
}
