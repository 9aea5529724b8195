/*
 * Runs the config.sys rewrite and turns its outcome into one German message box. The rewrite
 * finishes before any text is chosen, so the box reports what has already happened and its answer
 * cannot undo anything. The backup name and path from the result go into the text only for
 * outcomes that have a backup.
 */
#include "timezone/ConfigSysUpdate.h"

#include "platform/pm/PmMessageBox.h"
#include "timezone/ConfigSysRewrite.h"

namespace {

constexpr const char* messageTitle = "Kavoli";

std::string FormatUpdatedText(const ConfigSysRewrite& rewrite) {
    return "Die Config.sys wurde unter \"" + rewrite.backupName +
           "\" gesichert.\n\nBitte starten Sie den Rechner neu um die Einstellungen dem ganzen "
           "System zur Verfügung zu stellen!";
}

// The backup is named also by its real file, where the user can find it.
std::string FormatRewriteFailedText(const ConfigSysRewrite& rewrite) {
    std::string text = "Die Config.sys konnte nicht geändert werden und ist unverändert.\n"
                       "Eine Sicherung liegt unter \"" +
                       rewrite.backupName + "\"";
    // The path is empty when the real file behind the drive-letter name cannot be told; the
    // brackets are then left out.
    if (!rewrite.backupPath.empty()) {
        text += " (" + rewrite.backupPath + ")";
    }
    text += ".\nTZ-Variable muß händisch eingegeben werden.";
    return text;
}

} // namespace

ULONG UpdateConfigSysTz(const std::string& tzString) {
    const ConfigSysRewrite rewrite = RewriteConfigSysTz(tzString);
    std::string text;
    // The error style holds for every outcome except Updated, which replaces it. The switch has no
    // default, so a new outcome without its own case would open an error box with empty text.
    ULONG style = MB_OK | MB_ERROR | MB_MOVEABLE;
    switch (rewrite.outcome) {
    case ConfigSysOutcome::Updated:
        text = FormatUpdatedText(rewrite);
        style = MB_OK | MB_INFORMATION | MB_MOVEABLE;
        break;
    case ConfigSysOutcome::TzTextRefused:
        text = "Die Zeitzonenangabe enthält ein Steuerzeichen und wurde nicht übernommen.\n"
               "Die Config.sys ist unverändert.";
        break;
    case ConfigSysOutcome::BackupFailed:
        text = "Es konnte kein Backup der Config.sys durchgeführt werden.\n"
               "TZ-Variable muß händisch eingegeben werden.";
        break;
    case ConfigSysOutcome::RewriteFailed: text = FormatRewriteFailedText(rewrite); break;
    }
    return WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), messageTitle, 0, style);
}
