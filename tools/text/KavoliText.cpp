// kavoli-text: the clock's text engine for scripts and status bars.
#include "clocktext/ClockText.h"
#include "moon/MoonPhaseSearch.h"
#include "platform/cp/DosDateTime.h"
#include "timezone/DaylightShift.h"
#include "tools/text/ClockTextSource.h"
#include "tools/text/FollowText.h"
#include "tools/text/SwitchesCommand.h"
#include "tools/text/TextArguments.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr std::array<std::string_view, 4> PhaseNames = {"Neumond", "Erstes Viertel", "Vollmond",
                                                        "Letztes Viertel"};
constexpr USHORT moonLineCapacity = 200;
constexpr USHORT lastMoonYear = 9999; // the last year a date of the clock can name
constexpr char VersionText[] = "kavoli-text (Kavoli V2.00)";

// The phases from the request's day on; false when the search ran past the year 9999 first or
// standard output failed.
bool PrintMoonPhases(const TextRequest& request) {
    MoonSearchPosition position;
    StartMoonSearch(position, MomentOf(request));
    for (int i = 0; i < request.count; ++i) {
        const MoonPhaseDay found = FindNextPhaseDay(position);
        if (found.dateTime.year > lastMoonYear) {
            std::fprintf(stderr, "kavoli-text: no moon phases after the year 9999\n");
            return false;
        }
        char date[16];
        std::snprintf(date, sizeof date, "%04u-%02u-%02u", unsigned{found.dateTime.year},
                      unsigned{found.dateTime.month}, unsigned{found.dateTime.day});
        std::string line = date;
        line += '\t';
        line += PhaseNames[static_cast<std::size_t>(found.phase)];
        line += '\t';
        line += FormatClockText(moonLineCapacity, "%A, %t. %b %J", found.dateTime, 0);
        if (!PrintOutputLine(line)) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // A closed pipe is a write error to report (or, with --follow, the end), not a silent death by
    // SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (IsSwitchesCommand(arguments)) {
        return RunSwitchesCommand(arguments);
    }
    const ParsedArguments parsed = ParseTextArguments(arguments);
    if (!parsed.request) {
        std::fprintf(stderr, "kavoli-text: %s\n", parsed.error.c_str());
        return 2;
    }
    const TextRequest& request = *parsed.request;
    if (request.fromSettings) {
        std::error_code error;
        if (!SettingsSourceAvailable()) {
            std::fprintf(stderr, "kavoli-text: --settings needs the build with the clock\n");
            return 2;
        }
        if (!request.settingsFile.empty() &&
            !std::filesystem::is_regular_file(request.settingsFile, error)) {
            std::fprintf(stderr, "kavoli-text: settings file '%s' not found\n",
                         request.settingsFile.c_str());
            return 2;
        }
    }
    switch (request.mode) {
    case TextMode::Help: {
        // The usage text ends in its own line end.
        const std::string_view usage = TextUsage();
        return PrintOutputLine(std::string(usage.substr(0, usage.size() - 1))) ? 0 : 1;
    }
    case TextMode::Version: return PrintOutputLine(VersionText) ? 0 : 1;
    case TextMode::MoonPhases: return PrintMoonPhases(request) ? 0 : 1;
    case TextMode::DaylightShift: {
        const DATETIME moment = MomentOf(request);
        const LONG second = (moment.hours * 60 + moment.minutes) * 60 + moment.seconds;
        return PrintOutputLine(
                   std::to_string(DaylightShiftAt(second, moment.day, moment.month, moment.year)))
                   ? 0
                   : 1;
    }
    case TextMode::ClockText: return PrintClockText(request);
    }
    return 0;
}
