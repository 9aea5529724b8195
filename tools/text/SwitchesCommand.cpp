/*
 * Turns a command line that names --switches into a printed list of simulated clock moves. The
 * test for the option looks at the whole command line; the run then parses the arguments strictly,
 * reads the rule from TZ and only after both succeed starts the simulation, which hands over one
 * move at a time for printing. Bad arguments or a missing rule thus end with status 2 before
 * anything reaches standard output.
 */
#include "tools/text/SwitchesCommand.h"

#include "timezone/TzRule.h"
#include "tools/text/SwitchYear.h"
#include "tools/text/WholeNumber.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

struct SwitchesRequest {
    USHORT year = 0;
    LONG state = 0;
};

std::optional<SwitchesRequest> ParseSwitchesArguments(const std::vector<std::string>& arguments,
                                                      std::string& error) {
    SwitchesRequest request;
    bool yearGiven = false;
    bool stateGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> value;
        if (const auto equals = name.find('='); equals != std::string::npos) {
            // The value is copied before name is cut: --dst=-1 gives the value -1 and the name
            // --dst.
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        if (name != "--switches" && name != "--dst") {
            error = "--switches takes only --dst, not '" + arguments[i] + "'";
            return std::nullopt;
        }
        if (!value) {
            if (i + 1 >= arguments.size()) {
                error = "option " + name + " needs a value";
                return std::nullopt;
            }
            // The next argument is the value even when it begins with '-', so --dst -1 works.
            value = arguments[++i];
        }
        const auto number = ParseWholeNumber(*value);
        if (name == "--switches") {
            if (yearGiven || !number || *number < 1 || *number > 9999) {
                error = yearGiven
                            ? "--switches given twice"
                            : "invalid --switches '" + *value + "': expected a year 1 to 9999";
                return std::nullopt;
            }
            request.year = static_cast<USHORT>(*number);
            yearGiven = true;
        } else {
            if (stateGiven || !number || *number < INT32_MIN || *number > INT32_MAX) {
                error = stateGiven
                            ? "--dst given twice"
                            : "invalid --dst '" + *value + "': expected a whole number of seconds";
                return std::nullopt;
            }
            request.state = static_cast<LONG>(*number);
            stateGiven = true;
        }
    }
    // The year is set here, given that IsSwitchesCommand said yes: the argument naming --switches
    // was either read as the option or taken as another option's value, where it fails as a
    // number.
    return request;
}

void AppendMoment(std::string& line, const DATETIME& moment) {
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u", unsigned{moment.year},
                  unsigned{moment.month}, unsigned{moment.day}, unsigned{moment.hours},
                  unsigned{moment.minutes}, unsigned{moment.seconds});
    line += text;
}

} // namespace

bool IsSwitchesCommand(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        // After "--" the arguments are FORMAT text, so a --switches found there is not the option.
        if (argument == "--") {
            return false;
        }
        if (argument == "--switches" || argument.starts_with("--switches=")) {
            return true;
        }
    }
    return false;
}

int RunSwitchesCommand(const std::vector<std::string>& arguments) {
    std::string error;
    const std::optional<SwitchesRequest> request = ParseSwitchesArguments(arguments, error);
    if (!request) {
        std::fprintf(stderr, "kavoli-text: %s\n", error.c_str());
        return 2;
    }
    TzRule rule;
    if (ReadTzRule(rule) == 0) {
        std::fputs("kavoli-text: TZ holds no daylight-saving rule (zone text and nine numbers, "
                   "e.g. CET-1CES,3,-1,0,7200,10,-1,0,10800,3600)\n",
                   stderr);
        return 2;
    }
    std::string line;
    // A negative state makes no move, so --dst -1 prints nothing and ends with 0. The callback
    // reuses one string for its lines.
    const bool finished =
        SimulateSwitchYear(rule, request->year, request->state, [&line](const SimulatedMove& move) {
            line.clear();
            AppendMoment(line, move.tick);
            line += '\t';
            AppendMoment(line, move.setTo);
            line += '\t';
            line += std::to_string(move.newState);
            line += '\n';
            std::fwrite(line.data(), 1, line.size(), stdout);
        });
    if (!finished) {
        std::fputs("kavoli-text: the switch kept moving the clock; the run was stopped\n", stderr);
        return 1;
    }
    // The writes above are not checked one by one. A failed one leaves the stream's error flag
    // set, and the flush brings out errors on text still buffered.
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
