/*
 * Converts between calendar fields, a count of whole seconds and DATETIME, all on a timeline
 * without a time zone, so each day has 24 hours and no hour is skipped or repeated. DateTimeAt and
 * MomentOf undo each other; the weekday is derived on the way out and ignored on the way back.
 */
#include "tests/support/LocalMoments.h"

#include <cstdio>

using namespace std::chrono;

LocalSeconds LocalTime(int year, unsigned month, unsigned day, int hours, int minutes,
                       int seconds) {
    return sys_days(std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)) +
           std::chrono::hours(hours) + std::chrono::minutes(minutes) +
           std::chrono::seconds(seconds);
}

DATETIME DateTimeAt(LocalSeconds moment) {
    // floor rounds down also before 1970, so the time of day left by the subtraction stays within
    // 0 to 86399 seconds.
    const sys_days date = floor<days>(moment);
    const year_month_day ymd(date);
    const hh_mm_ss<std::chrono::seconds> time(moment - date);
    DATETIME dateTime;
    dateTime.hours = static_cast<UCHAR>(time.hours().count());
    dateTime.minutes = static_cast<UCHAR>(time.minutes().count());
    dateTime.seconds = static_cast<UCHAR>(time.seconds().count());
    dateTime.day = static_cast<UCHAR>(static_cast<unsigned>(ymd.day()));
    dateTime.month = static_cast<UCHAR>(static_cast<unsigned>(ymd.month()));
    dateTime.year = static_cast<USHORT>(static_cast<int>(ymd.year()));
    dateTime.weekday = static_cast<UCHAR>(weekday(date).c_encoding());
    return dateTime;
}

LocalSeconds MomentOf(const DATETIME& dateTime) {
    return LocalTime(dateTime.year, dateTime.month, dateTime.day, dateTime.hours, dateTime.minutes,
                     dateTime.seconds);
}

std::string DescribeDateTime(const DATETIME& dateTime) {
    // Five digits of year and three in each other field make 39 characters, which with the
    // terminator just fill the buffer.
    char text[40];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u (weekday %u)",
                  unsigned{dateTime.year}, unsigned{dateTime.month}, unsigned{dateTime.day},
                  unsigned{dateTime.hours}, unsigned{dateTime.minutes}, unsigned{dateTime.seconds},
                  unsigned{dateTime.weekday});
    return text;
}
