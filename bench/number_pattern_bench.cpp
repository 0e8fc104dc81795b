// formatWithPattern over a hydrograph's worth of values with the patterns
// the exports use: flows ("#.0#", "0.#"), times in hours ("##.0####") and
// the peaks of the results file ("0.00"). Figures are per formatted value.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/core/number_pattern.h"

namespace {

// A storm hydrograph of 1441 one-minute flows rising to about 2000 cfs.
std::vector<double> hydrograph() {
  std::vector<double> flows;
  for (int minute = 0; minute <= 1440; ++minute) {
    const double t = minute / 240.0;
    flows.push_back(2000.0 * t * std::exp(1.0 - t) + 0.1 * (minute % 7));
  }
  return flows;
}

void formatEach(benchmark::State& state, const char* pattern, double scale) {
  const std::vector<double> flows = hydrograph();
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (const double flow : flows) {
      const std::string text = velmora::core::formatWithPattern(flow * scale, pattern);
      bytes += text.size();
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * flows.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_Flows(benchmark::State& state) { formatEach(state, "#.0#", 1.0); }
void BM_FlowsOneOptional(benchmark::State& state) { formatEach(state, "0.#", 1.0); }
void BM_Hours(benchmark::State& state) { formatEach(state, "##.0####", 1.0 / 60.0); }
void BM_Peaks(benchmark::State& state) { formatEach(state, "0.00", 1.0); }

BENCHMARK(BM_Flows);
BENCHMARK(BM_FlowsOneOptional);
BENCHMARK(BM_Hours);
BENCHMARK(BM_Peaks);

}  // namespace
