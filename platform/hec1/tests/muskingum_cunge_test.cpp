// Muskingum-Cunge routing (RD) keeps the volume it is given on flat and
// steep reaches, standard and eight-point sections and channels that start
// dry, while its peak and timing stay those of a diffusing wave.
#include "platform/hec1/src/routing/muskingum_cunge.h"

#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
}  // namespace velmora::hec1
