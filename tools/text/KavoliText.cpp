// kavoli-text: the clock's text engine for scripts and status bars.
#include "calendar/ClockText.h"
#include "moon/MoonPhaseSearch.h"
#include "platform/cp/DosDateTime.h"
#include "timezone/DaylightShift.h"
#include "tools/text/TextArguments.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<std::string_view, 4> PhaseNames = {"Neumond", "Erstes Viertel", "Vollmond",
                                                        "Letztes Viertel"};
constexpr USHORT moonLineCapacity = 200;
constexpr USHORT lastMoonYear = 9999; // the last year a date of the clock can name

void PrintLine(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

DATETIME MomentOf(const TextRequest& request) {
    DATETIME moment;
    DosGetDateTime(&moment);
    if (request.date) {
        moment.day = request.date->day;
        moment.month = request.date->month;
        moment.year = request.date->year;
        moment.weekday = request.date->weekday;
    }
    if (request.time) {
        moment.hours = request.time->hours;
        moment.minutes = request.time->minutes;
        moment.seconds = request.time->seconds;
        moment.hundredths = 0;
    }
    return moment;
}

// The phases from the request's day on; false when the search ran past the year 9999 first.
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
        PrintLine(line);
    }
    return true;
}

// Standard output could not take the text (a full disk, a closed pipe): said on standard error.
int ReportWriteError() {
    std::fprintf(stderr, "kavoli-text: cannot write to standard output: %s\n",
                 std::strerror(errno));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // A closed pipe is a write error to report, not a silent death by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedArguments parsed = ParseTextArguments(arguments);
    if (!parsed.request) {
        std::fprintf(stderr, "kavoli-text: %s\n", parsed.error.c_str());
        return 2;
    }
    const TextRequest& request = *parsed.request;
    switch (request.mode) {
    case TextMode::Help: std::fputs(TextUsage(), stdout); break;
    case TextMode::MoonPhases:
        if (!PrintMoonPhases(request)) {
            return std::fflush(stdout) == 0 ? 1 : ReportWriteError();
        }
        break;
    case TextMode::DaylightShift: {
        const DATETIME moment = MomentOf(request);
        const LONG second = (moment.hours * 60 + moment.minutes) * 60 + moment.seconds;
        PrintLine(std::to_string(DaylightShiftAt(second, moment.day, moment.month, moment.year)));
        break;
    }
    case TextMode::ClockText:
        PrintLine(
            FormatClockText(request.capacity, request.format, MomentOf(request), request.dstState));
        break;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        return ReportWriteError();
    }
    return 0;
}
