// The command line of kavoli-text: what to print and for which moment.
#pragma once

#include "platform/cp/DosDateTime.h"

#include <optional>
#include <string>
#include <vector>

enum class TextMode { ClockText, MoonPhases, DaylightShift, Help, Version };

struct TextRequest {
    TextMode mode = TextMode::ClockText;
    std::optional<DATETIME> date; // day, month, year (and weekday) from --date or --dst-at
    std::optional<DATETIME> time; // hours, minutes, seconds from --time or --dst-at
    LONG dstState = -1;
    USHORT capacity = 260;
    std::string format = " %F, %t. %B %J %H:%M  %W. Woche %Y. Tag ";
    int count = 5;
    bool dstGiven = false;      // --dst given: it wins over the settings' state
    bool capacityGiven = false; // --capacity given: it wins over the running clock's 150
    bool follow = false;        // --follow: print again at each change, checked every second
    bool fromSettings = false; // --settings: format, holidays, state and TZ of the clock's settings
    std::string settingsFile;  // --settings FILE; empty for the file the clock uses
};

struct ParsedArguments {
    std::optional<TextRequest> request;
    std::string error; // one line naming the problem when request is empty
};

inline constexpr int MaxMoonCount = 1000;

ParsedArguments ParseTextArguments(const std::vector<std::string>& arguments);

// The usage text of --help.
const char* TextUsage();
