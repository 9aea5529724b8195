#include "platform/cp/SystemZone.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Takes TZ out of the environment and lets the C library load the system zone; puts TZ back on
// destruction. One thread owns the environment, as everywhere in the program.
class SystemZoneScope {
public:
    SystemZoneScope() {
        if (const char* value = std::getenv("TZ")) {
            saved = value;
            unsetenv("TZ");
        }
        tzset();
    }
    ~SystemZoneScope() {
        if (saved) {
            setenv("TZ", saved->c_str(), 1);
        }
    }
    SystemZoneScope(const SystemZoneScope&) = delete;
    SystemZoneScope& operator=(const SystemZoneScope&) = delete;

private:
    std::optional<std::string> saved;
};

// The zone's offset changes only at transitions, which real zones place on quarter hours, so
// one offset serves a whole UTC quarter hour and the environment is touched four times an hour.
struct OffsetCache {
    std::int64_t quarter = -1;
    long offsetSeconds = 0;
};

long SystemZoneOffset(std::int64_t utcSeconds) {
    static OffsetCache cache;
    const std::int64_t quarter = utcSeconds >= 0 ? utcSeconds / 900 : (utcSeconds - 899) / 900;
    if (quarter != cache.quarter) {
        SystemZoneScope scope;
        const auto t = static_cast<std::time_t>(utcSeconds);
        std::tm local{};
        localtime_r(&t, &local);
        cache.quarter = quarter;
        cache.offsetSeconds = local.tm_gmtoff;
    }
    return cache.offsetSeconds;
}

} // namespace

DATETIME LocalDateTimeFromUtc(std::int64_t utcSeconds, UCHAR hundredths) {
    const auto shifted = static_cast<std::time_t>(utcSeconds + SystemZoneOffset(utcSeconds));
    std::tm fields{};
    gmtime_r(&shifted, &fields);
    DATETIME result;
    result.hours = static_cast<UCHAR>(fields.tm_hour);
    result.minutes = static_cast<UCHAR>(fields.tm_min);
    result.seconds = static_cast<UCHAR>(fields.tm_sec);
    result.hundredths = hundredths;
    result.day = static_cast<UCHAR>(fields.tm_mday);
    result.month = static_cast<UCHAR>(fields.tm_mon + 1);
    result.year = static_cast<USHORT>(fields.tm_year + 1900);
    result.timezone = static_cast<SHORT>(-SystemZoneOffset(utcSeconds) / 60);
    result.weekday = static_cast<UCHAR>(fields.tm_wday);
    return result;
}

std::optional<std::int64_t> UtcFromLocalDateTime(const DATETIME& local) {
    if (local.month < 1 || local.month > 12 || local.day < 1 || local.day > 31 ||
        local.hours > 23 || local.minutes > 59 || local.seconds > 59) {
        return std::nullopt;
    }
    std::tm fields{};
    fields.tm_year = local.year - 1900;
    fields.tm_mon = local.month - 1;
    fields.tm_mday = local.day;
    fields.tm_hour = local.hours;
    fields.tm_min = local.minutes;
    fields.tm_sec = local.seconds;
    fields.tm_isdst = -1;
    SystemZoneScope scope;
    const std::time_t t = mktime(&fields);
    if (t == static_cast<std::time_t>(-1) || fields.tm_mday != local.day) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(t);
}
