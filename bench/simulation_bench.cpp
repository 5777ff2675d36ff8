// The speed of a whole match without pictures, as a multiple of real time. On one core of a release
// build `times_real_time` must stay above 150.

#include <benchmark/benchmark.h>

#include "sim/simulation.h"

namespace soccer {
namespace {

void WholeMatch(benchmark::State& state) {
  sim::Simulation simulation{.plan = {.props = state.range(0) != 0}};
  double simulated = 0, cpu = 0;
  for (auto _ : state) {
    const sim::MatchReport report = sim::Simulate(simulation);
    if (!report.IsSound()) return state.SkipWithError("the match stalled or failed");
    simulated += report.simulated_s;
    cpu += report.cpu_s;
    ++simulation.seed;
  }
  state.counters["times_real_time"] = simulated / cpu;
}
BENCHMARK(WholeMatch)->ArgName("props")->DenseRange(0, 1)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace soccer
