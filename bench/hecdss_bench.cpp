// Stores 1000 regular series of 3000 one-minute values (plan 0) into a new
// file and closes it with its sync, then opens it again and reads every
// series back, checking each value. Target: each phase well under a second
// on one core (store about 0.3 s, read about 0.15 s).
// Also: overwriting the 1000 series with other values in place, and storing
// 10,000 series of 60 values (the many short records of a large project),
// each with the file's size.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/hecdss/include/heclib60.h"

namespace {

constexpr int kSeries = 1000;
constexpr int kValues = 3000;
constexpr int kShortSeries = 10000;
constexpr int kShortValues = 60;

std::string pathnameOf(int series) {
  char text[96];
  std::snprintf(text, sizeof text, "/BENCH/E%04d/FLOW//1MIN/RUN/", series);
  std::string name = text;
  name.resize(80, ' ');
  return name;
}

float valueOf(int series, int i) { return static_cast<float>(series) + static_cast<float>(i) * 0.25f; }

double fileMegabytes(const std::string& file) {
  struct stat status {};
  ::stat(file.c_str(), &status);
  return static_cast<double>(status.st_size) / 1e6;
}

// The benchmark's folder and the database file in it.
struct DatabaseFolder {
  velmora::bench::BenchFolder folder{"hecdss-bench"};
  std::string file = (folder / "bench.dss").string();
};

// Stores `series` records of `length` values each; `shift` changes the values.
bool storeAll(const std::string& file, int series = kSeries, int length = kValues, float shift = 0.0f) {
  int32_t table[600] = {};
  int32_t status = 0;
  ZOPEN_(table, file.data(), static_cast<int32_t>(file.size()), &status);
  if (status != 0) return false;
  std::vector<float> values(length);
  int32_t count = length, plan = 0;
  for (int s = 0; s < series && status == 0; ++s) {
    for (int i = 0; i < length; ++i) values[i] = valueOf(s, i) + shift;
    const std::string path = pathnameOf(s);
    ZSRTS_(table, path.data(), 80, "3/5/2004            ", 20, "0000", 4, &count, values.data(), "CFS     ", 8,
           "INST-VAL", 8, &plan, &status);
  }
  ZCLOSE_(table);
  return status == 0;
}

bool readAll(const std::string& file) {
  int32_t table[600] = {};
  int32_t status = 0;
  ZOPEN_(table, file.data(), static_cast<int32_t>(file.size()), &status);
  if (status != 0) return false;
  std::vector<float> values(kValues);
  int32_t count = kValues, offset = 0;
  char units[8], type[8];
  bool exact = true;
  for (int s = 0; s < kSeries && status == 0; ++s) {
    const std::string path = pathnameOf(s);
    ZRRTS_(table, path.data(), 80, "3/5/2004            ", 20, "0000", 4, &count, values.data(), units, 8, type, 8,
           &offset, &status);
    for (int i = 0; i < kValues; ++i) exact = exact && values[i] == valueOf(s, i);
  }
  ZCLOSE_(table);
  return status == 0 && exact;
}

void StoreThousandSeries(benchmark::State& state) {
  DatabaseFolder folder;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(folder.file);
    state.ResumeTiming();
    if (!storeAll(folder.file)) state.SkipWithError("a store failed");
  }
  state.counters["file_MB"] = fileMegabytes(folder.file);
}

void OverwriteThousandSeries(benchmark::State& state) {
  DatabaseFolder folder;
  if (!storeAll(folder.file)) state.SkipWithError("the stores failed");
  float shift = 0.0f;
  for (auto _ : state) {
    shift += 1.0f;
    if (!storeAll(folder.file, kSeries, kValues, shift)) state.SkipWithError("an overwrite failed");
  }
  state.counters["file_MB"] = fileMegabytes(folder.file);
}

void StoreTenThousandShortSeries(benchmark::State& state) {
  DatabaseFolder folder;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(folder.file);
    state.ResumeTiming();
    if (!storeAll(folder.file, kShortSeries, kShortValues)) state.SkipWithError("a store failed");
  }
  state.counters["file_MB"] = fileMegabytes(folder.file);
}

void ReadThousandSeries(benchmark::State& state) {
  DatabaseFolder folder;
  if (!storeAll(folder.file)) state.SkipWithError("the stores failed");
  for (auto _ : state) {
    if (!readAll(folder.file)) state.SkipWithError("a read failed or gave other values");
  }
}

BENCHMARK(StoreThousandSeries)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReadThousandSeries)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OverwriteThousandSeries)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StoreTenThousandShortSeries)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
