// The moon-phases dialog's search: the next five phase days from a fixed date, and one age.
#include "moon/MoonPhaseSearch.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FindFivePhaseDays(benchmark::State& state) {
    DATETIME today;
    today.day = 23;
    today.month = 12;
    today.year = 2003;
    for (auto _ : state) {
        MoonSearchPosition position;
        StartMoonSearch(position, today);
        for (int row = 0; row < 5; ++row) {
            benchmark::DoNotOptimize(FindNextPhaseDay(position));
        }
    }
}
BENCHMARK(BM_FindFivePhaseDays);

void BM_MoonAge(benchmark::State& state) {
    LONG dayOfYear = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MoonAge(dayOfYear, 2024));
        dayOfYear = dayOfYear % 366 + 1;
    }
}
BENCHMARK(BM_MoonAge);

} // namespace
