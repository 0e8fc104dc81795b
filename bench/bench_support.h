#pragma once

// What the benchmarks share: a scratch folder of their own, and the
// network sizes the diagram's and the watershed page's figures run over.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/testing/temporary_folder.h"

namespace velmora::bench {

// The benchmark's own folder, removed with what it holds when it goes; a
// benchmark that cannot have one stops.
class BenchFolder : public base::testing::TemporaryFolder {
 public:
  explicit BenchFolder(const std::string& prefix) : TemporaryFolder(prefix) {
    if (path().empty()) std::abort();
  }
};

// Networks of 250 to 4000 elements, timed in milliseconds, with the growth
// of the time fitted: BENCHMARK(BM_x)->Apply(overNetworkSizes).
inline void overNetworkSizes(benchmark::internal::Benchmark* registered) {
  for (const int elements : {250, 500, 1000, 2000, 4000}) registered->Arg(elements);
  registered->Unit(benchmark::kMillisecond)->Complexity();
}

}  // namespace velmora::bench
