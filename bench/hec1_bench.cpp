// The HEC-1 program on a large deck: 200 subbasins (240 hourly PI values,
// LU, a unit graph of 600 ordinates), 50 each of Muskingum, storage
// routing (10-row table), Muskingum-Cunge (trapezoid, 10 000 ft) and
// kinematic-wave reaches, 75 junctions and 12 diversions with their
// retrievals; one FLOW record per station and a STORAGE record per storage
// routing; NQ 14 400. The whole run goes through the work database; the
// reading and checking of the deck alone is measured as well.
//
// The Muskingum-Cunge reach of that deck is also timed alone: one 10-day
// flood routed through the 10 000-ft trapezoid, the step that dominates the
// run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/base/fortran_format.h"
#include "platform/hec1/src/app/run.h"
#include "platform/hec1/src/deck/deck.h"
#include "platform/hec1/src/deck/deck_check.h"
#include "platform/hec1/src/deck/source_file.h"
#include "platform/hec1/src/routing/muskingum_cunge.h"
#include "platform/hec1/src/routing/section.h"

namespace {

void listCards(std::ostream& deck, const char* code, const std::vector<double>& values, int decimals) {
  for (std::size_t start = 0; start < values.size(); start += 10) {
    deck << code;
    for (std::size_t k = start; k < std::min(values.size(), start + 10); ++k) {
      deck << velmora::base::formatFixed(values[k], k == start ? 6 : 8, decimals);
    }
    deck << "\r\n";
  }
}

std::string benchmarkDeck() {
  std::ostringstream deck;
  deck << "* Benchmark deck\r\nID Benchmark: 500 stations, 10-day storm\r\n"
       << "IT     1 01JAN00       0   14400                    2000\r\nIO     3       0\r\n";
  // A ten-day storm in hourly depths and a unit graph of 600 minutes.
  std::vector<double> rain(240);
  for (std::size_t k = 0; k < rain.size(); ++k) {
    const double t = static_cast<double>(k) - 120.0;
    rain[k] = 0.01 + 0.30 * std::exp(-t * t / 200.0);
  }
  std::vector<double> unitGraph(600);
  double sum = 0.0;
  for (std::size_t k = 0; k < unitGraph.size(); ++k) {
    const double t = (static_cast<double>(k) + 1) / 90.0;
    unitGraph[k] = t * t * std::exp(-2 * t);
    sum += unitGraph[k];
  }
  const double area = 0.5;
  for (double& u : unitGraph) u *= 2323200.0 * area / 60.0 / sum;

  int station = 0;
  auto subbasin = [&]() {
    deck << "*\r\nKKW" << ++station << "\r\nIN    60\r\nPB     0\r\n";
    listCards(deck, "PI", rain, 4);
    deck << "BA0.5000\r\nLU  0.50   0.200  25.000\r\n";
    listCards(deck, "UI", unitGraph, 2);
    deck << "ZW C=FLOW F=10DAY A=BENCH\r\n";
  };
  int depth = 0;
  int diversions = 0;
  for (int group = 0; group < 50; ++group) {
    for (int kind = 0; kind < 4; ++kind) {
      subbasin();
      deck << "*\r\nKKR" << ++station << "\r\n";
      switch (kind) {
        case 0: deck << "RM     2    0.30    0.00\r\nZW C=FLOW\r\n"; break;
        case 1:
          deck << "RS     1    STOR    0.00\r\nZW C=FLOW\r\nZW C=STORAGE\r\n";
          listCards(deck, "SV", {0, 2, 5, 9, 14, 20, 27, 35, 44, 60}, 1);
          listCards(deck, "SQ", {0, 20, 60, 120, 200, 300, 420, 560, 720, 1100}, 1);
          break;
        case 2: deck << "RD10000.0.002000   0.035            TRAP    20.0   2.000\r\nZW C=FLOW\r\n"; break;
        default: deck << "RK6000.00.003000   0.030            TRAP    15.0   1.500\r\nZW C=FLOW\r\n"; break;
      }
      ++depth;
    }
    deck << "*\r\nKKJ" << ++station << "\r\nHC     4\r\nZW C=FLOW\r\n";
    depth -= 3;
    if (diversions < 12 && group % 4 == 1) {
      ++diversions;
      const int diversion = ++station;
      const int retrieval = ++station;
      char name[16];
      std::snprintf(name, sizeof name, "%6s", ("DIV" + std::to_string(diversions)).c_str());
      deck << "*\r\nKKD" << diversion << "\r\nDT" << name << "\r\nDI   0.0   200.0100000.0\r\n"
           << "DQ   0.0     0.0 99800.0\r\nZW C=FLOW\r\n*\r\nKKT" << retrieval << "\r\nDR" << name
           << "\r\nZW C=FLOW\r\n";
      ++depth;
    }
    if (group % 2 == 1) {
      deck << "*\r\nKKJ" << ++station << "\r\nHC" << velmora::base::formatInteger(depth, 6) << "\r\nZW C=FLOW\r\n";
      depth = 1;
    }
  }
  deck << "ZZ\r\n";
  return deck.str();
}

void BM_Hec1FiveHundredStations(benchmark::State& state) {
  const velmora::bench::BenchFolder scratch("hec1-bench");
  const std::filesystem::path& folder = scratch.path();
  { std::ofstream(folder / "vm.dat", std::ios::binary) << benchmarkDeck(); }
  std::ostringstream errors;
  for (auto _ : state) {
    std::filesystem::remove(folder / "tessel.dss");
    const int code =
        velmora::hec1::runHec1({"I=" + (folder / "vm.dat").string(), "O=" + (folder / "vm.hecout").string(),
                                "DSS=" + (folder / "tessel.dss").string()},
                               errors);
    if (code != 0) {
      state.SkipWithError(("HEC1L ended with exit code " + std::to_string(code) + ": " + errors.str()).c_str());
      break;
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Hec1FiveHundredStations)->Unit(benchmark::kSecond)->Iterations(2);

// The deck's RD reach: TRAP 20 ft, side slopes 2, n 0.035, S 0.002, 10 000 ft.
void BM_MuskingumCungeReach(benchmark::State& state) {
  velmora::hec1::ChannelSpec spec;
  spec.shape = velmora::hec1::ChannelShape::Trapezoid;
  spec.lengthFt = 10000;
  spec.slope = 0.002;
  spec.manningN = 0.035;
  spec.widthFt = 20;
  spec.sideSlope = 2;
  // A ten-day flood of one-minute ordinates: 5 cfs base, 400 cfs peak.
  std::vector<double> inflow(14400);
  for (std::size_t i = 0; i < inflow.size(); ++i) {
    const double t = (static_cast<double>(i) - 7200.0) / 1200.0;
    inflow[i] = 5.0 + 395.0 * std::exp(-t * t);
  }
  std::vector<std::string> warnings;
  const velmora::hec1::ChannelGeometry geometry(spec);
  const velmora::hec1::SectionTable table(geometry, 400.0, warnings, "R");
  int cells = 0;
  for (auto _ : state) {
    const velmora::hec1::ChannelRoutingResult routed =
        velmora::hec1::routeMuskingumCunge(table, spec.lengthFt, spec.slope, inflow);
    benchmark::DoNotOptimize(routed.outflow.data());
    cells = routed.cells;
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inflow.size()));
  // One step of one sub-reach: the unit the routing's cost grows with.
  state.counters["subreach_steps"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(inflow.size()) * cells,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MuskingumCungeReach)->Unit(benchmark::kMillisecond);

// Reading the deck file, its cards and stations, and the whole-deck checks.
void BM_Hec1ReadDeck(benchmark::State& state) {
  const velmora::bench::BenchFolder scratch("hec1-bench");
  const std::filesystem::path& folder = scratch.path();
  { std::ofstream(folder / "vm.dat", std::ios::binary) << benchmarkDeck(); }
  for (auto _ : state) {
    std::vector<velmora::hec1::SourceLine> lines;
    std::string reason;
    if (!velmora::hec1::readSourceFile(folder / "vm.dat", lines, reason)) {
      state.SkipWithError(reason.c_str());
      break;
    }
    velmora::hec1::Diagnostics diagnostics;
    velmora::hec1::Deck deck = velmora::hec1::readDeck(lines, diagnostics);
    velmora::hec1::checkDeck(deck, diagnostics);
    benchmark::DoNotOptimize(deck.stations.data());
    state.counters["lines"] = static_cast<double>(lines.size());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Hec1ReadDeck)->Unit(benchmark::kMillisecond);

}  // namespace
