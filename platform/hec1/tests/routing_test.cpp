// Muskingum, channel sections, kinematic wave and Muskingum-Cunge against
// hand computations and analytic solutions.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <regex>

#include "platform/base/testing/process_locale.h"
#include "platform/hec1/src/continuity/continuity.h"
#include "platform/hec1/src/routing/kinematic_wave.h"
#include "platform/hec1/src/routing/muskingum.h"
#include "platform/hec1/src/routing/muskingum_cunge.h"
#include "platform/hec1/src/routing/section.h"
#include "platform/hec1/tests/test_support.h"

namespace velmora::hec1 {
namespace {

const std::vector<double> kInflow = {100, 150, 250, 400, 800, 1000, 900, 700, 550,
                                     400, 300, 250, 200, 150, 120,  100, 100};

TEST(Muskingum, ReferenceRoutings) {
  struct Case {
    MuskingumSpec spec;
    double c0, c1, c2;
    std::vector<double> outflow;  // ordinates 0-10
    double peak;
    std::size_t peakOrdinate;
  };
  const Case cases[] = {
      {{1, 0.05, 0.0},
       1.0 / 7,
       1.0 / 7,
       5.0 / 7,
       {100, 107.143, 133.673, 188.338, 305.956, 475.683, 611.202, 665.144, 653.674, 602.625, 530.446},
       665.144,
       7},
      {{1, 0.05, 0.1},
       0.0625,
       0.25,
       0.6875,
       {100, 103.125, 124.023, 172.766, 268.777, 447.284, 613.758, 690.708, 684.237, 632.913, 553.878},
       690.708,
       7},
      {{2, 0.10, 0.0},
       1.0 / 7,
       1.0 / 7,
       5.0 / 7,
       {100, 101.020, 106.560, 122.116, 157.839, 224.405, 315.558, 407.734, 479.641, 522.072, 534.776},
       534.776,
       10},
  };
  for (const Case& c : cases) {
    const MuskingumResult routed = routeMuskingum(c.spec, kInflow);
    EXPECT_NEAR(routed.c0, c.c0, 1e-12);
    EXPECT_NEAR(routed.c1, c.c1, 1e-12);
    EXPECT_NEAR(routed.c2, c.c2, 1e-12);
    for (std::size_t i = 0; i < c.outflow.size(); ++i) EXPECT_NEAR(routed.outflow[i], c.outflow[i], 1e-3) << i;
    std::size_t top = 0;
    for (std::size_t i = 1; i < routed.outflow.size(); ++i) {
      if (routed.outflow[i] > routed.outflow[top]) top = i;
    }
    EXPECT_EQ(top, c.peakOrdinate);
    EXPECT_NEAR(routed.outflow[top], c.peak, 1e-3);
    // The scheme conserves volume exactly with its own storage.
    const ContinuityFigures figures = continuityOf(kInflow, routed.outflow, 0.0, routed.storage);
    EXPECT_NEAR(figures.percentError(), 0.0, 1e-9);
  }
}

TEST(Muskingum, XZeroFollowsTheLinearReservoirOfARisingInflow) {
  // A linear reservoir S = K O fed by I = a t from rest has
  // O(t) = a (t - K (1 - exp(-t/K))).
  const double kMinutes = 30.0, a = 2.0;
  std::vector<double> inflow(301);
  for (std::size_t i = 0; i < inflow.size(); ++i) inflow[i] = a * static_cast<double>(i);
  const MuskingumResult routed = routeMuskingum(MuskingumSpec{1, kMinutes / 60.0, 0.0}, inflow);
  for (std::size_t i = 10; i < inflow.size(); i += 10) {
    const double t = static_cast<double>(i);
    const double exact = a * (t - kMinutes * (1 - std::exp(-t / kMinutes)));
    EXPECT_NEAR(routed.outflow[i], exact, 1e-3 * exact) << "minute " << i;
  }
}

TEST(Muskingum, NegativeCoefficientIsFlaggedAndZeroKPassesTheInflow) {
  const MuskingumResult sharp = routeMuskingum(MuskingumSpec{1, 0.005, 0.4}, kInflow);
  EXPECT_TRUE(sharp.coefficientOutsideRange);
  const MuskingumResult none = routeMuskingum(MuskingumSpec{3, 0.0, 0.2}, kInflow);
  EXPECT_EQ(none.outflow, kInflow);
}

ChannelSpec trapezoid() {
  ChannelSpec spec;
  spec.shape = ChannelShape::Trapezoid;
  spec.widthFt = 20;
  spec.sideSlope = 2;
  spec.manningN = 0.035;
  spec.slope = 0.002;
  spec.lengthFt = 11069;
  return spec;
}

TEST(Section, ReferenceGeometry) {
  ChannelSpec pipe;
  pipe.shape = ChannelShape::Circular;
  pipe.widthFt = 4;
  pipe.manningN = 0.013;
  pipe.slope = 0.01;
  const SectionState half = ChannelGeometry(pipe).atDepth(2.0);
  EXPECT_NEAR(half.area, 6.2832, 1e-4);
  EXPECT_NEAR(half.topWidth, 4.0, 1e-9);
  EXPECT_NEAR(half.flow, 71.82, 0.01);
  const ChannelGeometry pipeGeometry(pipe);
  EXPECT_NEAR(pipeGeometry.pipeCapacityDepth() / 4.0, 0.938, 0.001);

  const SectionState trap = ChannelGeometry(trapezoid()).atDepth(1.7368);
  EXPECT_NEAR(trap.area, 40.769, 1e-3);
  EXPECT_NEAR(trap.topWidth, 26.947, 1e-3);
  EXPECT_NEAR(trap.flow, 100.0, 0.01);

  const ChannelGeometry section(test::eightPointChannel());
  const SectionState channelOnly = section.atDepth(3.0);
  EXPECT_NEAR(channelOnly.area, 82.5, 1e-9);
  EXPECT_NEAR(channelOnly.topWidth, 35.0, 1e-9);
  EXPECT_NEAR(channelOnly.flow, 383.96, 0.02);
  const SectionState overbanks = section.atDepth(6.0);
  EXPECT_NEAR(overbanks.area, 520.0, 1e-9);
  EXPECT_NEAR(overbanks.topWidth, 280.0, 1e-9);
  EXPECT_NEAR(overbanks.flow, 2138.37, 0.1);
  // Above an end point the vertical wall adds wetted perimeter and no width.
  const SectionState walls = section.atDepth(11.0);
  EXPECT_NEAR(walls.topWidth, 440.0, 1e-9);
  EXPECT_NEAR(section.lowerEndDepth(), 10.0, 1e-12);
}

TEST(Section, TableReachesOneAndAHalfTimesThePeak) {
  std::vector<std::string> warnings;
  const ChannelGeometry geometry(trapezoid());
  const SectionTable table(geometry, 100.0, warnings, "CH1");
  EXPECT_TRUE(warnings.empty());
  EXPECT_NEAR(geometry.atDepth(table.topDepth()).flow, 150.0, 1e-3);
  SectionTable::Cursor cursor;
  EXPECT_NEAR(table.areaAtFlow(100.0, cursor), 40.769, 0.01);
  // The segment celerity approaches dQ/dA = 3.6896 ft/s.
  EXPECT_NEAR(table.celerityAtFlow(100.0, cursor), 3.6896, 0.01);
}

TEST(Section, PipeAboveCapacityIsAWarning) {
  ChannelSpec pipe;
  pipe.shape = ChannelShape::Circular;
  pipe.widthFt = 2;
  pipe.manningN = 0.013;
  pipe.slope = 0.005;
  std::vector<std::string> warnings;
  const ChannelGeometry geometry(pipe);
  const SectionTable table(geometry, 2 * geometry.pipeCapacity(), warnings, "P1");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("EXCEEDS THE PIPE CAPACITY"), std::string::npos);
  EXPECT_NEAR(table.topDepth(), geometry.pipeCapacityDepth(), 1e-9);

  // The flows have one decimal and a point whatever the process locale.
  const base::testing::DecimalCommaLocale decimalComma;
  ASSERT_TRUE(decimalComma.active());
  std::vector<std::string> underComma;
  const SectionTable again(geometry, 2 * geometry.pipeCapacity(), underComma, "P1");
  ASSERT_EQ(underComma.size(), 1u);
  EXPECT_EQ(underComma[0], warnings[0]);
  EXPECT_TRUE(std::regex_match(underComma[0], std::regex(R"(STATION P1: PEAK INFLOW \d+\.\d CFS EXCEEDS THE )"
                                                         R"(PIPE CAPACITY \d+\.\d CFS)")))
      << underComma[0];
}

// Celerity dQ/dA of the trapezoid at flow q, from Manning's equation.
double analyticCelerity(const ChannelSpec& spec, double q) {
  const ChannelGeometry geometry(spec);
  const double y = geometry.depthForFlow(q);
  const double h = 1e-6;
  const SectionState a = geometry.atDepth(y - h), b = geometry.atDepth(y + h);
  return (b.flow - a.flow) / (b.area - a.area);
}

std::vector<double> triangleOnBase(std::size_t n) {
  std::vector<double> inflow(n, 100.0);
  for (std::size_t i = 10; i <= 40; ++i)
    inflow[i] = 100.0 + 10.0 * (1.0 - std::fabs(static_cast<double>(i) - 25.0) / 15.0);
  return inflow;
}

TEST(ChannelRouting, SteadyFlowPassesUnchanged) {
  std::vector<std::string> warnings;
  const ChannelGeometry geometry(trapezoid());
  const SectionTable table(geometry, 100.0, warnings, "CH");
  const std::vector<double> steady(300, 100.0);
  for (const ChannelRoutingResult& routed :
       {routeKinematicWave(table, 11069, steady), routeMuskingumCunge(table, 11069, 0.002, steady)}) {
    for (double q : routed.outflow) EXPECT_NEAR(q, 100.0, 1e-7);
    const ContinuityFigures figures = continuityOf(steady, routed.outflow, 0.0, routed.storage);
    EXPECT_NEAR(figures.percentError(), 0.0, 1e-6);
  }
}

TEST(ChannelRouting, WaveTravelsAtTheAnalyticCelerity) {
  const ChannelSpec spec = trapezoid();
  const double travel = spec.lengthFt / analyticCelerity(spec, 100.0) / 60.0;  // minutes
  EXPECT_NEAR(travel, 50.0, 0.2);
  const std::vector<double> inflow = triangleOnBase(400);
  std::vector<std::string> warnings;
  const ChannelGeometry geometry(spec);
  const SectionTable table(geometry, 110.0, warnings, "CH");
  const ChannelRoutingResult kinematic = routeKinematicWave(table, spec.lengthFt, inflow);
  const ChannelRoutingResult cunge = routeMuskingumCunge(table, spec.lengthFt, spec.slope, inflow);
  const double inflowCentroid = test::centroidAbove(inflow, 100.0);
  EXPECT_NEAR(test::centroidAbove(kinematic.outflow, 100.0) - inflowCentroid, travel, 1.5);
  EXPECT_NEAR(test::centroidAbove(cunge.outflow, 100.0) - inflowCentroid, travel, 1.5);
  const double kinematicPeak = *std::max_element(kinematic.outflow.begin(), kinematic.outflow.end());
  const double cungePeak = *std::max_element(cunge.outflow.begin(), cunge.outflow.end());
  EXPECT_LT(kinematicPeak, 110.0);
  EXPECT_LT(cungePeak, kinematicPeak);
  EXPECT_GT(cungePeak, 100.0);
  for (const ChannelRoutingResult* routed : {&kinematic, &cunge}) {
    const ContinuityFigures figures = continuityOf(inflow, routed->outflow, 0.0, routed->storage);
    EXPECT_LT(std::fabs(figures.percentError()), 0.1);
  }
}

TEST(ChannelRouting, KinematicFrontTravelsAtTheMeanVelocity) {
  const ChannelSpec spec = trapezoid();
  std::vector<double> inflow(300, 100.0);
  inflow[0] = 0.0;
  std::vector<std::string> warnings;
  const ChannelGeometry geometry(spec);
  const SectionTable table(geometry, 100.0, warnings, "CH");
  const ChannelRoutingResult routed = routeKinematicWave(table, spec.lengthFt, inflow);
  std::size_t first = 0;
  while (first < routed.outflow.size() && routed.outflow[first] < 50.0) ++first;
  EXPECT_GE(first, 74u);
  EXPECT_LE(first, 78u);
  const ContinuityFigures figures = continuityOf(inflow, routed.outflow, 0.0, routed.storage);
  EXPECT_LT(std::fabs(figures.percentError()), 0.1);
}

TEST(ChannelRouting, EightPointSectionRoutesWithinContinuity) {
  const ChannelSpec spec = test::eightPointChannel();
  std::vector<double> inflow(600, 50.0);
  for (std::size_t i = 30; i < 150; ++i)
    inflow[i] = 50.0 + 1500.0 * std::sin((static_cast<double>(i) - 30) / 120.0 * 3.14159265);
  std::vector<std::string> warnings;
  const ChannelGeometry geometry(spec);
  const SectionTable table(geometry, *std::max_element(inflow.begin(), inflow.end()), warnings, "X8");
  const ChannelRoutingResult routed = routeMuskingumCunge(table, spec.lengthFt, spec.slope, inflow);
  const ContinuityFigures figures = continuityOf(inflow, routed.outflow, 0.0, routed.storage);
  EXPECT_LT(std::fabs(figures.percentError()), 0.1);
  EXPECT_LT(*std::max_element(routed.outflow.begin(), routed.outflow.end()), 1550.0);
}

}  // namespace
}  // namespace velmora::hec1
