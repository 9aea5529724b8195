/*
 * Replaces the TZ setting in the boot drive's config.sys and in the running environment.
 * RewriteConfigSysTz refuses unsuitable text first, then copies config.sys to a numbered backup,
 * reads that backup, lets ReplaceTzLines build the new content and writes it over config.sys. The
 * order matters: config.sys is not touched until the backup has been made and read in full. Each
 * way out sets an outcome, and TZ in the environment changes only after the file was written.
 */
#include "timezone/ConfigSysRewrite.h"

#include "calendar/Utf8Text.h"
#include "platform/cp/BootConfig.h"
#include "platform/cp/DosEnvironment.h"
#include "platform/cp/DosFiles.h"
#include "platform/cp/DosSystem.h"

#include <array>
#include <cstdio>

namespace {

// Used for finding old lines. It stops before the equals sign, so "SET TZ =X" is found too; the
// longer prefix below is what gets written.
constexpr std::string_view tzLineStart = "SET TZ";
constexpr std::string_view tzLinePrefix = "SET TZ=";
// DOS and OS/2 programs may take this character as the end of a text file, so a line added behind
// it could go unread.
constexpr char endOfFileMark = '\x1a';
constexpr ULONG lastDrive = 26;
constexpr ULONG readChunk = 64 * 1024;

// The line end of the first line, "\n" for a file without one.
std::string_view LineEndOf(std::string_view text) {
    // The check for end > 0 keeps a text that starts with a newline from being read at index -1.
    const auto end = text.find('\n');
    return end != std::string_view::npos && end > 0 && text[end - 1] == '\r' ? "\r\n" : "\n";
}

// Empty for a part that was cut at the length limit, because its line goes on in the next part.
std::string_view LineEndOfPart(std::string_view part) {
    if (part.ends_with("\r\n")) {
        return "\r\n";
    }
    return part.ends_with('\n') ? "\n" : "";
}

// A name is taken when it opens as an existing file. Only "not there" makes it free: a name that
// exists but cannot be read (a directory, no read right) is taken too, so that no older backup
// is ever replaced while a free number is left.
bool IsBackupNameTaken(const std::string& name) {
    HFILE file = 0;
    ULONG action = 0;
    // Fails instead of creating a missing file, so asking for a name leaves nothing behind.
    const APIRET rc = DosOpen(name.c_str(), &file, &action, 0, FILE_NORMAL,
                              OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS,
                              OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, nullptr);
    if (rc == NO_ERROR) {
        DosClose(file);
        return action == FILE_EXISTED;
    }
    return rc != ERROR_OPEN_FAILED && rc != ERROR_FILE_NOT_FOUND && rc != ERROR_PATH_NOT_FOUND;
}

std::string ChooseBackupName(char driveLetter) {
    for (int number = 0; number < ConfigBackupCount; ++number) {
        std::string name = FormatBackupName(driveLetter, number);
        if (!IsBackupNameTaken(name)) {
            return name;
        }
    }
    // With all numbers taken the highest one is used again, so the caller gets a name in any case.
    return FormatBackupName(driveLetter, ConfigBackupCount - 1);
}

// Appends to text, so the caller passes an empty string. After an error text may hold the
// beginning of the file and must not be used.
APIRET ReadWholeFile(const std::string& name, std::string& text) {
    HFILE file = 0;
    ULONG action = 0;
    if (const APIRET rc = DosOpen(name.c_str(), &file, &action, 0, FILE_NORMAL,
                                  OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS,
                                  OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, nullptr)) {
        return rc;
    }
    std::string chunk(readChunk, '\0');
    APIRET rc = NO_ERROR;
    for (;;) {
        ULONG actual = 0;
        rc = DosRead(file, chunk.data(), readChunk, &actual);
        if (rc != NO_ERROR || actual == 0) {
            break;
        }
        // Checked before appending, so text never grows past the limit.
        if (text.size() + actual > BootConfigReadLimit) {
            rc = ERROR_ACCESS_DENIED; // not a config.sys to rewrite
            break;
        }
        text.append(chunk, 0, actual);
    }
    DosClose(file);
    return rc;
}

} // namespace

// Goes through the text by whole characters, so a continuation byte is never judged on its own. A
// line break in the TZ string would otherwise start a further line in config.sys.
bool ContainsControlCharacter(std::string_view text) {
    constexpr std::string_view lineSeparator = "\xE2\x80\xA8";
    constexpr std::string_view paragraphSeparator = "\xE2\x80\xA9";
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t size = Utf8CharacterSize(text, position);
        const std::string_view character = text.substr(position, size);
        const auto lead = static_cast<unsigned char>(character[0]);
        const bool c0 = lead < 0x20 || lead == 0x7F;
        // C2 80 to C2 9F are the control characters U+0080 to U+009F. C2 A0 is a no-break space
        // and passes, and so does "Ä", which is C3 84.
        const bool c1 =
            size == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F;
        if (c0 || c1 || character == lineSeparator || character == paragraphSeparator) {
            return true;
        }
        position += size;
    }
    return false;
}

// Number 7 on drive C gives "C:\config.007". Three digits need 13 characters and the closing zero,
// which fits into the 16.
std::string FormatBackupName(char driveLetter, int number) {
    std::array<char, 16> name{};
    std::snprintf(name.data(), name.size(), "%c:\\config.%03d", driveLetter, number);
    return name.data();
}

// Returns the text up to and including the next newline, or a piece of limited length when the
// line is longer. For a position inside the text at least one character comes back, which is what
// lets a loop over the parts end.
std::string_view ReadConfigLinePart(std::string_view text, std::size_t position) {
    std::size_t end = position;
    for (std::size_t characters = 0; end < text.size() && characters < ConfigLinePartCharacters;
         ++characters) {
        const bool lineEnd = text[end] == '\n';
        end += Utf8CharacterSize(text, end);
        if (lineEnd) {
            break;
        }
    }
    return text.substr(position, end - position);
}

// "A\r\nSET TZ=X\r\nB" with the new value Y becomes "A\r\nB\r\nSET TZ=Y": old lines go, a last
// line without an end gets the one the file uses, and the new line comes last, without an end of
// its own.
std::string ReplaceTzLines(std::string_view configText, std::string_view tzString) {
    while (configText.ends_with(endOfFileMark)) {
        configText.remove_suffix(1);
    }
    std::string result;
    result.reserve(configText.size() + tzLinePrefix.size() + tzString.size() + 2);
    for (std::size_t position = 0; position < configText.size();) {
        const std::string_view part = ReadConfigLinePart(configText, position);
        position += part.size();
        if (!part.starts_with(tzLineStart)) {
            result += part;
        } else if (!result.empty() && result.back() != '\n') {
            result += LineEndOfPart(part); // the rest of a kept line: keep its end
        }
    }
    if (!result.empty() && result.back() != '\n') {
        result += LineEndOf(configText);
    }
    result += tzLinePrefix;
    result += tzString;
    return result;
}

ConfigSysRewrite RewriteConfigSysTz(std::string_view tzString) {
    ConfigSysRewrite rewrite;
    if (ContainsControlCharacter(tzString)) {
        rewrite.outcome = ConfigSysOutcome::TzTextRefused;
        return rewrite;
    }
    ULONG bootDrive = 0;
    if (DosQuerySysInfo(QSV_BOOT_DRIVE, QSV_BOOT_DRIVE, &bootDrive, sizeof bootDrive) != NO_ERROR ||
        bootDrive < 1 || bootDrive > lastDrive) {
        rewrite.outcome = ConfigSysOutcome::BackupFailed;
        return rewrite;
    }
    // Drives count from 1, so 3 gives 'C'. The range check above keeps the result between 'A' and
    // 'Z'.
    const char driveLetter = static_cast<char>('A' + bootDrive - 1);
    rewrite.backupName = ChooseBackupName(driveLetter);
    std::string configName = "?:\\config.sys";
    configName[0] = driveLetter;

    if (DosCopy(configName.c_str(), rewrite.backupName.c_str(), DCPY_EXISTING | DCPY_APPEND) !=
        NO_ERROR) {
        rewrite.outcome = ConfigSysOutcome::BackupFailed;
        return rewrite;
    }
    // The path is extra information for the caller; failing to get it leaves it empty and does not
    // stop the rewrite.
    if (QueryDriveFilePath(rewrite.backupName, rewrite.backupPath) != NO_ERROR) {
        rewrite.backupPath.clear();
    }
    std::string oldText;
    // The second call runs only if the first succeeded, so a partly read text is never written to
    // config.sys.
    if (ReadWholeFile(rewrite.backupName, oldText) != NO_ERROR ||
        ReplaceFileContent(configName.c_str(), ReplaceTzLines(oldText, tzString)) != NO_ERROR) {
        rewrite.outcome = ConfigSysOutcome::RewriteFailed;
        return rewrite;
    }
    DosSetEnv("TZ", std::string(tzString));
    rewrite.outcome = ConfigSysOutcome::Updated;
    return rewrite;
}
