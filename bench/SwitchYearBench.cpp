// The dry run of kavoli-text --switches: the switch decision at every second of a year.
#include "tools/text/SwitchYear.h"

#include <benchmark/benchmark.h>
#include <string_view>

namespace {

struct YearRule {
    const char* name;
    std::string_view tz;
    // Daylight shift in force as the simulated year begins: 0 for the northern rules, 3600 for the
    // southern one, whose daylight time runs from October to March and so spans 1 January.
    LONG state;
};

constexpr YearRule yearRules[] = {
    {"CET", "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600", 0},
    {"EET_midnight", "EET-2EES,3,-1,0,0,10,-1,0,0,3600", 0},
    {"southern", "AST-10ADT,10,1,0,7200,3,1,0,10800,3600", 3600},
};

void BM_SimulateSwitchYear(benchmark::State& state) {
    const YearRule& yearRule = yearRules[state.range(0)];
    state.SetLabel(yearRule.name);
    TzRule rule;
    // Parsed once ahead of the loop, so the timing covers the simulation alone.
    ParseTzRule(yearRule.tz, rule);
    int moves = 0;
    for (auto _ : state) {
        // Reset each pass, so the counter reports one year's moves, not a sum over iterations.
        moves = 0;
        SimulateSwitchYear(rule, 2026, yearRule.state, [&moves](const SimulatedMove&) { ++moves; });
        benchmark::DoNotOptimize(moves);
    }
    state.counters["moves"] = moves;
}
// The arguments index yearRules unchecked; a row added there needs a higher upper bound here.
BENCHMARK(BM_SimulateSwitchYear)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
