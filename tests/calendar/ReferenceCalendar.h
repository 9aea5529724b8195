// Calendar facts worked out independently of the code under test, with std::chrono's calendar
// and textbook rules, for tests that sweep whole centuries.
#pragma once

#include <chrono>

namespace reference {

// Easter Sunday by the anonymous Gregorian algorithm.
inline std::chrono::year_month_day Easter(int year) {
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
           std::chrono::day{static_cast<unsigned>(day)};
}

// ISO 8601 week by the Thursday rule: a week belongs to the year that holds its Thursday, and
// its number counts the Thursdays of that year up to it.
inline unsigned IsoWeek(std::chrono::sys_days date) {
    using namespace std::chrono;
    const auto mondayBased = static_cast<int>(weekday{date}.iso_encoding()) - 1;
    const sys_days thursday = date - days{mondayBased} + days{3};
    const sys_days firstOfYear = sys_days{year_month_day{thursday}.year() / January / 1};
    return static_cast<unsigned>((thursday - firstOfYear).count() / 7 + 1);
}

} // namespace reference
