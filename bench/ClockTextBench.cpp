// The clock text of the default display format against the C library's strftime of a comparable
// format on the same date; and the holiday lookup over a whole year.
#include "calendar/CalendarArithmetic.h"
#include "calendar/HolidayTable.h"
#include "clocktext/ClockText.h"

#include <array>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

constexpr USHORT ClockCapacity = 150;

DATETIME ChristmasEve2020() {
    DATETIME dateTime;
    dateTime.year = 2020;
    dateTime.month = 12;
    dateTime.day = 24;
    dateTime.hours = 17;
    dateTime.minutes = 5;
    dateTime.seconds = 9;
    dateTime.weekday = 4; // Thursday
    return dateTime;
}

void BM_FormatClockTextDefaultFormat(benchmark::State& state) {
    const DATETIME dateTime = ChristmasEve2020();
    for (auto _ : state) {
        std::string text =
            FormatClockText(ClockCapacity, " %F, %t. %B %J %H:%M  %W. Woche %Y. Tag ", dateTime, 0);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatClockTextDefaultFormat);

void BM_StrftimeComparableFormat(benchmark::State& state) {
    std::tm tm{};
    tm.tm_year = 2020 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 24;
    tm.tm_hour = 17;
    tm.tm_min = 5;
    tm.tm_sec = 9;
    tm.tm_wday = 4;
    tm.tm_yday = 358;
    std::array<char, ClockCapacity + 1> buffer{};
    for (auto _ : state) {
        const std::size_t length = std::strftime(buffer.data(), buffer.size(),
                                                 "%A, %d. %B %Y %H:%M  %V. Woche %j. Tag", &tm);
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_StrftimeComparableFormat);

struct YearDay {
    USHORT day;
    USHORT month;
    USHORT weekday;
};

// Every day of the leap year 2024, so the lookup alone is timed.
std::array<YearDay, 366> DaysOf2024() {
    std::array<YearDay, 366> days{};
    for (SHORT dayOfYear = 1; dayOfYear <= 366; ++dayOfYear) {
        const CalendarDate date = DateFromDayOfYear(dayOfYear, 2024);
        days[static_cast<std::size_t>(dayOfYear - 1)] = {
            static_cast<USHORT>(date.day), static_cast<USHORT>(date.month),
            DayOfWeek(date.day, static_cast<float>(date.month), date.year)};
    }
    return days;
}

// One iteration is one whole year.
void BM_HolidayNameWholeYear(benchmark::State& state) {
    const std::array<YearDay, 366> days = DaysOf2024();
    for (auto _ : state) {
        for (const YearDay& d : days) {
            benchmark::DoNotOptimize(HolidayName(d.day, d.month, 2024, d.weekday));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(days.size()));
}
BENCHMARK(BM_HolidayNameWholeYear);

} // namespace
