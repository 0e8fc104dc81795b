// Muskingum-Cunge routing (RD) keeps the volume it is given on flat and
// steep reaches, standard and eight-point sections and channels that start
// dry, while its peak and timing stay those of a diffusing wave.
#include "platform/hec1/src/routing/muskingum_cunge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "platform/hec1/src/continuity/continuity.h"
#include "platform/hec1/src/routing/kinematic_wave.h"
#include "platform/hec1/src/routing/section.h"
#include "platform/hec1/tests/test_support.h"

namespace velmora::hec1 {
namespace {

ChannelSpec trapezoid(double lengthFt, double width, double sideSlope, double n, double slope) {
  ChannelSpec spec;
  spec.shape = ChannelShape::Trapezoid;
  spec.lengthFt = lengthFt;
  spec.widthFt = width;
  spec.sideSlope = sideSlope;
  spec.manningN = n;
  spec.slope = slope;
  return spec;
}

// Base flow with a triangle of the given peak above it, rising from
// ordinate `start` for `rise` minutes and falling for `fall` minutes.
std::vector<double> triangle(std::size_t n, double base, double peak, std::size_t start, std::size_t rise,
                             std::size_t fall) {
  std::vector<double> q(n, base);
  for (std::size_t i = start; i <= start + rise + fall && i < n; ++i) {
    const double t = static_cast<double>(i - start);
    const double r = static_cast<double>(rise), f = static_cast<double>(fall);
    q[i] = base + (peak - base) * (t <= r ? t / r : (r + f - t) / f);
  }
  return q;
}

std::vector<double> sineFlood(std::size_t n, double base, double amplitude, std::size_t start, std::size_t length) {
  std::vector<double> q(n, base);
  for (std::size_t i = start; i < start + length; ++i)
    q[i] = base + amplitude * std::sin(static_cast<double>(i - start) / static_cast<double>(length) * std::numbers::pi);
  return q;
}

// A subbasin-like flood from a dry channel: 0, then 400 t^3 e^{3(1 - t)} cfs, t in hours.
std::vector<double> floodFromDry(std::size_t n) {
  std::vector<double> q(n, 0.0);
  for (std::size_t i = 1; i < n; ++i) {
    const double t = static_cast<double>(i) / 60.0;
    q[i] = 400.0 * t * t * t * std::exp(3.0 * (1.0 - t));
  }
  return q;
}

double peakOf(const std::vector<double>& q) { return *std::max_element(q.begin(), q.end()); }

ChannelRoutingResult routed(const ChannelSpec& spec, const std::vector<double>& inflow) {
  std::vector<std::string> warnings;
  const ChannelGeometry geometry(spec);
  const SectionTable table(geometry, peakOf(inflow), warnings, "X");
  return routeMuskingumCunge(table, spec.lengthFt, spec.slope, inflow);
}

// The largest gap, over the ordinates, between the change of the reported
// storage and the inflow less the outflow up to that ordinate (trapezoid
// rule), in percent of the whole inflow volume. A storage that is the water
// the routing holds leaves none, whether the flood has left the reach or not.
double largestBalanceGapPercent(const std::vector<double>& inflow, const ChannelRoutingResult& result) {
  double net = 0.0, largest = 0.0;
  for (std::size_t i = 1; i < inflow.size(); ++i) {
    net += 0.5 * (inflow[i - 1] + inflow[i] - result.outflow[i - 1] - result.outflow[i]) * 60.0 / 43560.0;
    largest = std::max(largest, std::fabs(net - (result.storage[i] - result.storage[0])));
  }
  return 100.0 * largest / trapezoidVolume(inflow);
}

struct Reach {
  const char* name;
  ChannelSpec spec;
  std::vector<double> inflow;
  double base;            // cfs under the flood
  bool clampsAtTheFront;  // the wave enters a dry channel
};

TEST(MuskingumCunge, KeepsTheVolumeAndDiffusesBehindTheKinematicWave) {
  const Reach reaches[] = {
      // The reference channel of the kinematic-wave cases (L/c = 50 min at 100 cfs).
      {"reference channel", trapezoid(11069, 20, 2, 0.035, 0.002), triangle(400, 100, 110, 10, 15, 15), 100, false},
      // A flat, wide reach: strong diffusion, where recomputing the classic
      // coefficients every step lost 4.6 % of the inflow.
      {"flat trapezoid", trapezoid(5000, 100, 2, 0.04, 0.0002), triangle(720, 100, 1100, 30, 60, 120), 100, false},
      {"eight-point section", test::eightPointChannel(6000), sineFlood(600, 50, 1500, 30, 120), 50, false},
      {"dry channel", trapezoid(3200, 12, 2, 0.035, 0.005), floodFromDry(600), 0, true},
  };
  for (const Reach& reach : reaches) {
    SCOPED_TRACE(reach.name);
    std::vector<std::string> warnings;
    const ChannelGeometry geometry(reach.spec);
    const SectionTable table(geometry, peakOf(reach.inflow), warnings, "X");
    const ChannelRoutingResult cunge = routeMuskingumCunge(table, reach.spec.lengthFt, reach.spec.slope, reach.inflow);
    const ChannelRoutingResult kinematic = routeKinematicWave(table, reach.spec.lengthFt, reach.inflow);

    const ContinuityFigures figures = continuityOf(reach.inflow, cunge.outflow, 0.0, cunge.storage);
    EXPECT_LT(std::fabs(figures.percentError()), 0.1);
    // Physical diffusion lowers the peak below the kinematic wave's, and the
    // centroid of a diffusing wave still travels at the kinematic celerity.
    EXPECT_LT(peakOf(cunge.outflow), peakOf(kinematic.outflow));
    EXPECT_GT(peakOf(cunge.outflow), reach.base + 0.3 * (peakOf(reach.inflow) - reach.base));
    EXPECT_NEAR(test::centroidAbove(cunge.outflow, reach.base), test::centroidAbove(kinematic.outflow, reach.base),
                1.5);
    EXPECT_EQ(cunge.negativeOutflows > 0, reach.clampsAtTheFront);
    for (double q : cunge.outflow) ASSERT_GE(q, 0.0);
  }
}

// A flat, wide reach that a flood from 50 to 300 cfs has not yet left when
// the run ends. The flow area at each sub-reach's outflow, taken for its
// storage, left the continuity line 0.46 % short; the water the sub-reaches
// hold balances the inflow less the outflow at every ordinate.
TEST(MuskingumCunge, AFlatWideReachBalancesWhileTheFloodIsStillInIt) {
  const std::vector<double> inflow = triangle(300, 50, 300, 10, 20, 40);
  const ChannelRoutingResult result = routed(trapezoid(5000, 100, 2, 0.04, 0.0002), inflow);
  const ContinuityFigures figures = continuityOf(inflow, result.outflow, 0.0, result.storage);
  EXPECT_GT(figures.storageChange, 0.25);  // the recession is still in the reach
  EXPECT_LT(std::fabs(figures.percentError()), 1e-6);
  EXPECT_LT(largestBalanceGapPercent(inflow, result), 1e-6);
}

// Slopes from 0.0002 to 0.04, widths, base flows from a dry channel up, and
// every section shape: each keeps its volume within 0.1 % at every ordinate,
// in the middle of the flood and after it has passed. A sub-reach that met
// an inflow of 0 behind a clamped outflow upstream once passed it on as if
// dry and lost what it held (1.1 % at slope 0.005, width 300, base 5 cfs).
TEST(MuskingumCunge, EveryReachOfATableKeepsItsVolumeAtEveryOrdinate) {
  struct Case {
    std::string name;
    ChannelSpec spec;
    std::vector<double> inflow;
  };
  std::vector<Case> cases;
  for (const double slope : {0.0002, 0.001, 0.005, 0.04}) {
    for (const double width : {10.0, 100.0, 300.0}) {
      for (const double base : {0.0, 5.0, 50.0}) {
        cases.push_back(
            {"TRAP S " + std::to_string(slope) + " W " + std::to_string(width) + " base " + std::to_string(base),
             trapezoid(5000, width, 2, 0.04, slope), triangle(720, base, 300, 30, 20, 90)});
      }
    }
  }
  ChannelSpec rectangle = trapezoid(4000, 40, 0, 0.03, 0.001);
  rectangle.shape = ChannelShape::Deep;
  ChannelSpec pipe = trapezoid(2000, 6, 0, 0.013, 0.004);
  pipe.shape = ChannelShape::Circular;
  ChannelSpec vee = trapezoid(3000, 0, 3, 0.035, 0.0005);
  cases.push_back({"DEEP from dry", rectangle, floodFromDry(600)});
  cases.push_back({"CIRC base 2", pipe, triangle(600, 2, 120, 30, 15, 60)});
  cases.push_back({"TRAP without bottom width, from dry", vee, floodFromDry(600)});
  cases.push_back({"eight-point, base 5", test::eightPointChannel(6000), sineFlood(400, 5, 1500, 30, 120)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChannelRoutingResult result = routed(c.spec, c.inflow);
    EXPECT_LT(largestBalanceGapPercent(c.inflow, result), 0.1);
    const ContinuityFigures figures = continuityOf(c.inflow, result.outflow, 0.0, result.storage);
    EXPECT_LT(std::fabs(figures.percentError()), 0.1);
    EXPECT_GE(*std::min_element(result.storage.begin(), result.storage.end()), 0.0);
  }
}

// A channel whose inflow stops for an hour drains what it holds over its
// travel time; the water is neither lost nor passed on at once.
TEST(MuskingumCunge, WhenTheInflowStopsTheReachDrainsWhatItHolds) {
  std::vector<double> inflow(400, 20.0);
  std::fill(inflow.begin() + 60, inflow.begin() + 120, 0.0);
  const ChannelRoutingResult result = routed(trapezoid(5000, 20, 2, 0.035, 0.002), inflow);
  EXPECT_NEAR(result.outflow[70], 20.0, 0.01);  // the reach still runs full ten minutes later
  EXPECT_GT(result.outflow[100], 10.0);
  EXPECT_LT(result.outflow[119], 10.0);
  EXPECT_NEAR(result.outflow.back(), 20.0, 1e-6);
  const ContinuityFigures figures = continuityOf(inflow, result.outflow, 0.0, result.storage);
  EXPECT_NEAR(figures.storageChange, 0.0, 1e-9);
  EXPECT_NEAR(figures.outflow, figures.inflow, 1e-6 * figures.inflow);
}

TEST(MuskingumCunge, StorageIsTheFlowAreaOfEverySubreach) {
  const ChannelSpec spec = trapezoid(11069, 20, 2, 0.035, 0.002);
  std::vector<std::string> warnings;
  const ChannelGeometry geometry(spec);
  const SectionTable table(geometry, 110.0, warnings, "X");
  const ChannelRoutingResult routed =
      routeMuskingumCunge(table, spec.lengthFt, spec.slope, triangle(400, 100, 110, 10, 15, 15));
  // 100 cfs flows 1.7368 ft deep with 40.769 sq ft of area.
  EXPECT_NEAR(routed.storage.front(), 40.769 * spec.lengthFt / 43560.0, 1e-3);
  EXPECT_NEAR(routed.storage.back(), routed.storage.front(), 1e-9);
  EXPECT_GT(*std::max_element(routed.storage.begin(), routed.storage.end()), routed.storage.front());
}

TEST(MuskingumCunge, ATrickleOfAtMostTheDryFlowPassesUnchanged) {
  const ChannelSpec spec = trapezoid(5000, 100, 2, 0.04, 0.0002);
  std::vector<double> inflow(200, 0.0);
  for (std::size_t i = 20; i < 60; ++i) inflow[i] = 0.0008;
  std::vector<std::string> warnings;
  const ChannelGeometry geometry(spec);
  const SectionTable table(geometry, 0.0008, warnings, "X");
  const ChannelRoutingResult routed = routeMuskingumCunge(table, spec.lengthFt, spec.slope, inflow);
  EXPECT_EQ(routed.outflow, inflow);
  EXPECT_EQ(routed.negativeOutflows, 0);
}

// The example project's first channel (CHA001, RD trapezoid) below its
// subbasin: the wave runs into a dry channel, where the scheme dips below 0
// ahead of it. The listing counts those ordinates; the water they held back
// stays in the channel, so the continuity line balances.
TEST(MuskingumCunge, TheExampleChannelCountsItsClampedOrdinatesAndBalances) {
  test::DeckRun run;
  const test::RunOutcome outcome =
      run.run(test::readFile(std::filesystem::path(VELMORA_TEST_SOURCE_DIR) / "tests/fixtures/example_cha001.dat"));
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  const auto lineWith = [&](const std::string& text) {
    const auto found = std::find_if(outcome.lines.begin(), outcome.lines.end(),
                                    [&](const std::string& line) { return line.find(text) != std::string::npos; });
    return found == outcome.lines.end() ? std::string() : *found;
  };
  EXPECT_EQ(lineWith("NEGATIVE OUTFLOWS"), " *** WARNING *** STATION CHA001: 56 NEGATIVE OUTFLOWS SET TO 0");
  EXPECT_EQ(lineWith("ROUTED TO         CHA001"),
            "    ROUTED TO         CHA001       378.5    12.50       86.7       30.2       24.5    0.4200");
  const std::string continuity = lineWith("CONTINUITY SUMMARY");
  EXPECT_NE(continuity.find("INFLOW=      60.043 OUTFLOW=      60.042"), std::string::npos) << continuity;
  EXPECT_NE(continuity.find("PERCENT ERROR=    0.00"), std::string::npos) << continuity;
}

// The flat, wide reach in a run that stores its flow and storage: the
// continuity line balances, its storage change is that of the STORAGE
// record, and the records' own volumes balance with it.
TEST(MuskingumCunge, TheContinuityLineAndTheStorageRecordAgree) {
  const std::vector<double> flood = triangle(300, 50, 300, 10, 20, 40);
  test::DeckRun run;
  run.records["/P/IN/FLOW//1MIN/RUN/"] = test::StoredSeries{
      startOfDay(CivilDate{2000, 1, 1}), std::vector<float>(flood.begin(), flood.end()), "CFS", "INST-VAL"};
  const test::RunOutcome outcome =
      run.run(test::deckHead(300) + "KKIN\r\nZR=QI A=P B=IN C=FLOW E=1MIN F=RUN\r\nKKCH\r\n" +
              test::card("RD", {"5000", "0.0002", "0.04", "", "TRAP", "100", "2"}) +
              "\r\nZW C=FLOW A=P F=RUN\r\nZW C=STORAGE\r\nZZ\r\n");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.listing;
  const auto line = std::find_if(outcome.lines.begin(), outcome.lines.end(), [](const std::string& text) {
    return text.find("CONTINUITY SUMMARY") != std::string::npos;
  });
  ASSERT_NE(line, outcome.lines.end()) << outcome.listing;
  const auto figure = [&](const std::string& label) {
    const std::size_t at = line->find(label + "=");
    if (at == std::string::npos) return -1.0;
    const std::size_t first = line->find_first_not_of(' ', at + label.size() + 1);
    double value = -1.0;
    if (first != std::string::npos) std::from_chars(line->data() + first, line->data() + line->size(), value);
    return value;
  };
  const auto values = [&](const std::string& pathname) {
    const std::vector<float>& stored = run.records[pathname].values;
    return std::vector<double>(stored.begin(), stored.end());
  };
  const std::vector<double> inflow = values("/P/IN/FLOW//1MIN/RUN/");
  const std::vector<double> outflow = values("/P/CH/FLOW//1MIN/RUN/");
  const std::vector<double> storage = values("/P/CH/STORAGE//1MIN/RUN/");
  ASSERT_EQ(storage.size(), flood.size());
  const double storageChange = storage.back() - storage.front();
  EXPECT_NEAR(figure("INFLOW"), trapezoidVolume(inflow), 1e-3);
  EXPECT_NEAR(figure("OUTFLOW"), trapezoidVolume(outflow), 1e-3);
  EXPECT_NEAR(figure("STORAGE CHANGE"), storageChange, 1e-3);
  EXPECT_GT(storageChange, 0.25);
  EXPECT_EQ(figure("PERCENT ERROR"), 0.0) << *line;
  const double recordBalance = trapezoidVolume(inflow) - trapezoidVolume(outflow) - storageChange;
  EXPECT_LT(std::fabs(recordBalance), 1e-5 * trapezoidVolume(inflow));
}

}  // namespace
}  // namespace velmora::hec1
