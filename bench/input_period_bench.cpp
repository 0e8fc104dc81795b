// Where an input hydrograph's values lie around a run window of 700
// one-minute steps from 3/5/2004 7:05 PM that holds none of them, as the
// refusal of such a run finds them: a 15-minute record of two days four
// years before the window, and a one-minute record whose values lie beyond
// the 2^24 minutes searched either side. Goal: the record near the window
// in a few milliseconds (its neighbourhood is read first); the record with
// no value near is read over the whole span, about a second on one core.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "exec/input_period.h"
#include "exec/work_dss_copy.h"
#include "platform/core/date_time.h"
#include "serith/dss_database.h"
#include "serith/regular_time_series.h"

namespace {

using velmora::core::DateTime;

DateTime at(int year, int month, int day) { return *DateTime::fromCivil({year, month, day, 0, 0, 0}); }

// The database with both records, made once.
const std::string& databaseFile() {
  static const velmora::bench::BenchFolder scratch("velmora-input-period-bench");
  static const std::string file = [] {
    const std::string name = (scratch / "input.dss").string();
    velmora::serith::DSSDatabase database;
    database.setName(name);
    database.Connect(true);
    const struct {
      const char* pathname;
      DateTime start;
      int count;
    } records[] = {{"/MILL/GAGE/FLOW//15MIN/NEAR/", at(2000, 1, 1), 192}, {"/MILL/GAGE/FLOW//1MIN/FAR/", at(1960, 1, 1), 100}};
    for (const auto& record : records) {
      velmora::serith::RegularTimeSeries series;
      series.Pathname().setName(record.pathname);
      series.setStarting(record.start);
      series.setValueCount(record.count);
      for (int k = 0; k < record.count; ++k) series.setValue(k, 1.0f);
      series.Store(database);
    }
    database.Disconnect();
    return name;
  }();
  return file;
}

void findAround(benchmark::State& state, const char* pathname) {
  velmora::serith::DSSDatabase database;
  database.setName(databaseFile());
  database.Connect(false);
  velmora::serith::RegularTimeSeries window;
  window.Pathname().setName(pathname);
  velmora::exec::setCopyWindow(window, *velmora::core::parseDateTime("3/5/2004 7:05:00 PM"), 700);
  velmora::exec::InputValues values;
  for (auto _ : state) {
    values = velmora::exec::FindInputValues(database, window);
    benchmark::DoNotOptimize(values);
  }
  database.Disconnect();
  state.counters["found"] = values.found ? 1 : 0;
}

void FindARecordNearTheWindow(benchmark::State& state) { findAround(state, "/MILL/GAGE/FLOW//15MIN/NEAR/"); }
void FindNoValueWithinTheSpan(benchmark::State& state) { findAround(state, "/MILL/GAGE/FLOW//1MIN/FAR/"); }

BENCHMARK(FindARecordNearTheWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(FindNoValueWithinTheSpan)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
