/*
 * Answers command line requests as data: the exit status and the texts for both output streams are
 * returned, and nothing is printed or exited here. RunCommandLineRequest looks at the first
 * argument and hands both spellings of the autostart option to Autostart, which calls the entry's
 * writer or remover and turns its message into a result. RefuseNativeWayland is independent of the
 * arguments and decides from environment variables alone.
 */
#include "shell/ClockCommandLine.h"

#include "platform/cp/DosEnvironment.h"
#include "settings/ProfileKeys.h"
#include "settings/SettingsProfile.h"
#include "shell/AutostartEntry.h"

#include <string_view>

namespace {

constexpr std::string_view versionText = "Kavoli V2.00\n";

// A variable set to an empty string counts as unset, so DISPLAY="" does not pass for an X display.
bool IsSet(const char* name) {
    const auto value = DosScanEnv(name);
    return value && !value->empty();
}

std::string HelpText() {
    std::string text =
        "Aufruf: kavoli [NOLOGO]\n"
        "        kavoli --autostart on|off\n"
        "        kavoli --help | --version\n"
        "\n"
        "Kavoli zeigt eine Zeile mit Datum, Uhrzeit, Feiertag, Kalenderwoche und mehr in einem\n"
        "Fenster ohne Rahmen auf dem Desktop. Das Menü der Uhr öffnet die rechte Maustaste\n"
        "(oder Umschalt+F10): Einstellungen, Mondphasen, Hilfe und Beenden.\n"
        "\n"
        "  NOLOGO            zeigt zuerst drei Sekunden lang die Programminformation\n"
        "  --autostart on    startet die Uhr bei jeder Anmeldung (Eintrag im Autostart-Ordner)\n"
        "  --autostart off   nimmt den Eintrag wieder heraus\n"
        "  -h, --help        zeigt diesen Text\n"
        "  --version         zeigt die Version\n"
        "\n";
    // Either path line is left out when its location is unknown, so the help text still works
    // without a home directory.
    const std::string settings = QuerySettingsProfilePath(SettingsFileName.data());
    if (!settings.empty()) {
        text += "Einstellungen: " + settings + "\n";
    }
    const std::string autostart = AutostartEntryPath();
    if (!autostart.empty()) {
        text += "Autostart:     " + autostart + "\n";
    }
    text += "Den Text der Uhr für Statusleisten gibt kavoli-text aus (man kavoli-text).\n";
    return text;
}

// Status 0 goes with text in out, 1 with a failed file operation and 2 with a wrong value; both
// failures leave out empty and explain themselves in err. The value must match exactly, so "ON" is
// refused.
CommandLineResult Autostart(std::string_view value, const std::string& exePath) {
    CommandLineResult result;
    std::string problem;
    if (value == "on") {
        problem = WriteAutostartEntry(exePath);
        if (problem.empty()) {
            result.out = "Die Uhr startet bei jeder Anmeldung: " + AutostartEntryPath() + "\n";
        }
    } else if (value == "off") {
        problem = RemoveAutostartEntry();
        if (problem.empty()) {
            result.out = "Die Uhr startet nicht mehr bei der Anmeldung.\n";
        }
    } else {
        result.status = 2;
        result.err = "kavoli: --autostart braucht on oder off, nicht \"" + std::string(value) +
                     "\" (siehe kavoli --help)\n";
        return result;
    }
    if (!problem.empty()) {
        result.status = 1;
        result.err = "kavoli: " + problem + "\n";
    }
    return result;
}

} // namespace

std::optional<CommandLineResult> RunCommandLineRequest(int argc, const char* const* argv,
                                                       const std::string& exePath) {
    // argv[0] is the program's name, so a request needs at least two entries.
    if (argc < 2 || argv == nullptr || argv[1] == nullptr) {
        return std::nullopt;
    }
    const std::string_view first = argv[1];
    if (first == "--help" || first == "-h") {
        return CommandLineResult{0, HelpText(), {}};
    }
    if (first == "--version") {
        return CommandLineResult{0, std::string(versionText), {}};
    }
    constexpr std::string_view autostartOption = "--autostart";
    if (first == autostartOption) {
        if (argc < 3 || argv[2] == nullptr) {
            return CommandLineResult{
                2, {}, "kavoli: --autostart braucht on oder off (siehe kavoli --help)\n"};
        }
        // Arguments after the value are ignored.
        return Autostart(argv[2], exePath);
    }
    // The option's 11 characters and the equals sign are cut off, so "--autostart=on" passes "on".
    // A bare "--autostart=" passes an empty value, which Autostart refuses with status 2.
    if (first.starts_with("--autostart=")) {
        return Autostart(first.substr(autostartOption.size() + 1), exePath);
    }
    return std::nullopt;
}

std::optional<std::string> RefuseNativeWayland() {
    const auto platform = DosScanEnv("QT_QPA_PLATFORM");
    // The prefix test also catches variants such as "wayland-egl" and lists that begin with
    // wayland, such as "wayland;xcb".
    const bool waylandChosen = platform && platform->starts_with("wayland");
    // An empty QT_QPA_PLATFORM falls through and is treated like an unset one, leaving the session
    // variables to decide.
    if (platform && !platform->empty() && !waylandChosen) {
        return std::nullopt; // xcb, offscreen and the like: the window system was chosen.
    }
    const auto session = DosScanEnv("XDG_SESSION_TYPE");
    const bool waylandSession = IsSet("WAYLAND_DISPLAY") || (session && *session == "wayland");
    // Without an explicit wayland choice, DISPLAY alone is enough to start, even in a Wayland
    // session, since XWayland then serves the clock. With neither DISPLAY nor a sign of Wayland
    // nothing is refused here either. An explicit choice is refused even when DISPLAY is set.
    if (!waylandChosen && (IsSet("DISPLAY") || !waylandSession)) {
        return std::nullopt;
    }
    // waylandChosen is true only when platform holds a value, so dereferencing it here is valid.
    if (waylandChosen) {
        return std::string(
            "kavoli: QT_QPA_PLATFORM=" + *platform +
            ": Als Wayland-Fenster kann die Uhr ihren Platz und ihre\n"
            "Stapelung nicht halten. Bitte ohne QT_QPA_PLATFORM (oder mit xcb) über XWayland "
            "starten.\n");
    }
    return std::string(
        "kavoli: Auf einer Wayland-Sitzung läuft die Uhr über XWayland, denn nur dort kann sie\n"
        "ihren Platz und ihre Stapelung halten. DISPLAY ist nicht gesetzt: Bitte XWayland\n"
        "einschalten oder die Uhr in einer X11-Sitzung starten.\n");
}
