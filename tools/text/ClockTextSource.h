// What kavoli-text expands: the request's own format, state and capacity, or with --settings the
// clock's display format, today's user holiday, its daylight-saving state and the TZ of its
// config.sys, so that the line equals the clock's text.
#pragma once

#include "platform/cp/DosDateTime.h"
#include "tools/text/TextArguments.h"

#include <filesystem>
#include <optional>
#include <string>

// The running clock's capacity, used with --settings unless --capacity is given.
inline constexpr USHORT ClockTickCapacity = 150;

struct ClockTextSource {
    std::string format;
    LONG dstState = -1;
    USHORT capacity = 260;
};

// The source of the text on the day of `today`. With --settings it reads the settings file (read
// only: nothing is made when it is missing, and every setting then takes its default) and applies
// the SET TZ line of config.sys to the process's TZ.
ClockTextSource LoadClockTextSource(const TextRequest& request, const DATETIME& today);

// What --follow watches to know when to load the source again: the day, and the modification
// time and size of the settings file and of config.sys. Equal stamps need no new load.
struct SourceStamp {
    UCHAR day = 0;
    UCHAR month = 0;
    USHORT year = 0;
    std::optional<std::filesystem::file_time_type> settingsTime;
    std::optional<std::uintmax_t> settingsSize;
    std::optional<std::filesystem::file_time_type> configTime;
    std::optional<std::uintmax_t> configSize;
    bool operator==(const SourceStamp&) const = default;
};

SourceStamp QuerySourceStamp(const TextRequest& request, const DATETIME& today);

// Whether the settings can be read in this build (the platform-free build has no profile services).
bool SettingsSourceAvailable();
