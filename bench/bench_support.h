#pragma once

// What the benchmarks share: a scratch folder of their own, and the
// network sizes the diagram's and the watershed page's figures run over.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace velmora::bench {

// A fresh folder below the system's temporary folder, removed with all it
// holds when the object goes. A benchmark that cannot have one stops.
class BenchFolder {
 public:
  explicit BenchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Networks of 250 to 4000 elements, timed in milliseconds, with the growth
// of the time fitted: BENCHMARK(BM_x)->Apply(overNetworkSizes).
inline void overNetworkSizes(benchmark::internal::Benchmark* registered) {
  for (const int elements : {250, 500, 1000, 2000, 4000}) registered->Arg(elements);
  registered->Unit(benchmark::kMillisecond)->Complexity();
}

}  // namespace velmora::bench
