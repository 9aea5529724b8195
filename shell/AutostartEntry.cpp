/*
 * Builds the whole desktop entry in memory, writes it to a sibling file ending in ".new" and
 * renames that over the real name, so a login reads either the old entry or the complete new one.
 * Writing and removing both take the location from AutostartEntryPath, which keeps them on the
 * same file. Filesystem failures come back as message text.
 */
#include "shell/AutostartEntry.h"

#include "platform/cp/DriveTable.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

std::string ErrorText(const std::string& what, const std::string& path,
                      const std::error_code& error) {
    return what + " " + path + ": " + error.message();
}

} // namespace

std::string AutostartEntryPath() {
    const std::string configHome = QueryConfigHome();
    if (configHome.empty()) {
        return {};
    }
    return configHome + "/autostart/" + std::string(ClockDesktopId) + ".desktop";
}

// Whether the path needs quotes is decided once, up front, because the escapes below apply only
// inside quotes. For example /opt/a b/$x becomes "/opt/a b/\\$x", with two backslashes in the
// file.
std::string QuoteExecPath(std::string_view path) {
    constexpr std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
    const bool plain = path.find_first_of(reserved) == std::string_view::npos;
    std::string quoted = plain ? "" : "\"";
    for (const char c : path) {
        // A single % starts a field code in Exec, quoted or not, so this test ignores plain:
        // /opt/50% becomes /opt/50%% without quotes.
        if (c == '%') {
            quoted += "%%";
            continue;
        }
        // Escaped once for the quoting of Exec, and that backslash once more for the key's
        // string value.
        if (!plain && c == '\\') {
            // Four backslashes reach the file for one in the path: reading the string value halves
            // them to two, and unquoting Exec leaves one.
            quoted += "\\\\\\\\";
            continue;
        }
        if (!plain && (c == '"' || c == '`' || c == '$')) {
            quoted += "\\\\";
        }
        quoted += c;
    }
    if (!plain) {
        quoted += '"';
    }
    return quoted;
}

std::string AutostartEntryText(const std::string& exePath) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Kavoli\n"
           "Comment=Desktop clock\n"
           "Comment[de]=Uhr auf dem Desktop\n"
           "Exec=" +
           QuoteExecPath(exePath) +
           "\n"
           "Icon=" +
           std::string(ClockDesktopId) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

std::string WriteAutostartEntry(const std::string& exePath) {
    const std::string path = AutostartEntryPath();
    if (path.empty()) {
        return "Der Ordner für den Autostart ist unbekannt (weder XDG_CONFIG_HOME noch HOME "
               "gesetzt).";
    }
    // A line break would end the Exec line and turn the rest of the path into further lines of the
    // entry; quoting does not prevent that. The check comes before anything is created on disk.
    if (exePath.empty() || exePath.find_first_of("\n\r") != std::string::npos) {
        return "Der Pfad des Programms passt in keinen Autostart-Eintrag.";
    }
    const std::filesystem::path file(path);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        return ErrorText("Kann den Ordner nicht anlegen:", file.parent_path().string(), error);
    }
    const std::filesystem::path temporary = path + ".new";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream << AutostartEntryText(exePath);
        // Closing flushes the buffer, so a full disk may show only here; the stream is therefore
        // tested after the close, and before the rename.
        stream.close();
        if (!stream) {
            std::filesystem::remove(temporary, error);
            return "Kann " + temporary.string() + " nicht schreiben.";
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        // A separate code for the cleanup keeps the rename's error intact for the message.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return ErrorText("Kann nicht schreiben:", path, error);
    }
    return {};
}

std::string RemoveAutostartEntry() {
    const std::string path = AutostartEntryPath();
    // With no known location there is nothing to remove, so this counts as success, unlike in
    // WriteAutostartEntry.
    if (path.empty()) {
        return {};
    }
    std::error_code error;
    // Removing a file that does not exist sets no error, so switching autostart off twice succeeds
    // both times.
    std::filesystem::remove(path, error);
    if (error) {
        return ErrorText("Kann nicht entfernen:", path, error);
    }
    return {};
}
