// The TZ grammar and the daylight test, as the clock runs them at every tick.
#include "timezone/DaylightShift.h"

#include <benchmark/benchmark.h>
#include <string_view>

namespace {

constexpr std::string_view CentralEurope = "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600";

void BM_ParseTzRule(benchmark::State& state) {
    TzRule rule;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseTzRule(CentralEurope, rule));
    }
}
BENCHMARK(BM_ParseTzRule);

void BM_DaylightShiftAt(benchmark::State& state) {
    TzRule rule;
    ParseTzRule(CentralEurope, rule);
    LONG second = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DaylightShiftAt(rule, second, 27, 10, 2024));
        second = (second + 1) % 86400;
    }
}
BENCHMARK(BM_DaylightShiftAt);

} // namespace
