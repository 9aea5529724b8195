// The rewrite of config.sys on the boot drive with a new TZ rule, after a numbered backup
// config.000 .. config.099 beside it. No message boxes here; UpdateConfigSysTz shows the outcome.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A line is read in parts of at most this many characters.
inline constexpr std::size_t ConfigLinePartCharacters = 511;
inline constexpr int ConfigBackupCount = 100;

enum class ConfigSysOutcome {
    Updated,       // backup made, config.sys rewritten, the process's TZ set
    TzTextRefused, // the TZ text holds a line break or another control character: nothing done
    BackupFailed,  // no backup could be made: nothing changed
    RewriteFailed, // backup made, but config.sys and the environment are as they were
};

struct ConfigSysRewrite {
    ConfigSysOutcome outcome = ConfigSysOutcome::BackupFailed;
    std::string backupName; // drive-letter form "C:\config.002", once chosen
    std::string backupPath; // the file that name stands for; empty when it cannot be told
};

// True when the text holds a C0 or C1 control character, DEL, or a Unicode line or paragraph
// separator: such a text would break the "SET TZ=" line apart.
bool ContainsControlCharacter(std::string_view text);

// "%c:\config.%03d".
std::string FormatBackupName(char driveLetter, int number);

// The part of the text that one line read takes from position: up to and including the next
// '\n', at most ConfigLinePartCharacters characters of UTF-8 (a sequence is never split).
std::string_view ReadConfigLinePart(std::string_view text, std::size_t position);

// The new config.sys text: every part that begins with "SET TZ" (exact case, at the start of a
// line part) is left out, every other part is kept unchanged, and "SET TZ=" with the TZ text
// ends the file without a line end. The last kept line gets the file's own line end ("\r\n" when
// its first line ends so, else "\n") when it has none, and a left-out continuation of a kept part
// leaves its line end behind, so that no two lines are joined. Ctrl+Z end-of-file marks at the
// very end are dropped, as a text-mode read drops them.
std::string ReplaceTzLines(std::string_view configText, std::string_view tzString);

// Backs config.sys of the boot drive up under the first free backup name (config.099, replaced,
// when all are taken), writes the new text in place of config.sys as a whole, and only then sets
// TZ of the process to the TZ text.
ConfigSysRewrite RewriteConfigSysTz(std::string_view tzString);
