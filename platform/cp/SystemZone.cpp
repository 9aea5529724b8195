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

// The zone's smallest and largest offset in one UTC year, from two samples a month; real zones
// keep each offset for months, so no season is missed. Kept per year.
struct YearOffsets {
    int year = -1;
    long smallest = 0;
    long largest = 0;
};

int UtcYearOf(std::int64_t utcSeconds) {
    const auto t = static_cast<std::time_t>(utcSeconds);
    std::tm fields{};
    gmtime_r(&t, &fields);
    return fields.tm_year + 1900;
}

const YearOffsets& OffsetsOfYear(int year) {
    static YearOffsets cache;
    if (cache.year == year) {
        return cache;
    }
    SystemZoneScope scope;
    cache = YearOffsets{year, 0, 0};
    bool first = true;
    for (int month = 0; month < 12; ++month) {
        for (const int day : {1, 16}) {
            std::tm fields{};
            fields.tm_year = year - 1900;
            fields.tm_mon = month;
            fields.tm_mday = day;
            fields.tm_hour = 12;
            const std::time_t t = timegm(&fields);
            std::tm local{};
            localtime_r(&t, &local);
            if (first || local.tm_gmtoff < cache.smallest) {
                cache.smallest = local.tm_gmtoff;
            }
            if (first || local.tm_gmtoff > cache.largest) {
                cache.largest = local.tm_gmtoff;
            }
            first = false;
        }
    }
    return cache;
}

} // namespace

SystemDaylight SystemDaylightAt(std::int64_t utcSeconds) {
    const YearOffsets& year = OffsetsOfYear(UtcYearOf(utcSeconds));
    if (year.smallest == year.largest) {
        return SystemDaylight::KeptOffset;
    }
    return SystemZoneOffset(utcSeconds) > year.smallest ? SystemDaylight::Daylight
                                                        : SystemDaylight::Standard;
}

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
