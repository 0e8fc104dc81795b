#include <cmath>
#include <string>
#include <vector>

#include "engine/tests/subbasin_fixture.h"

namespace velmora::engine::testing {
namespace {

// One reach row as the executor passes it to TRAVELTIME.
struct Reach {
  std::int32_t overland = 0;
  std::int32_t gutter = 0;
  std::int32_t channel = 0;
  std::int32_t upstream = 0;
  std::int32_t interval = 100;
  std::int32_t useFactor = 0;
  float area = 1.0f;
  float length = 0.0f;
  float manningN = 0.0f;
  float slope = 0.0f;
  std::int32_t type = 0;
  float depthOrWidth = 0.0f;
  float designQ = 0.0f;
  float time = -1.0f;
};

class TravelTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { setTableFolder(tables_.folder()); }

  std::int32_t travelTime(Reach& r) {
    return ENGINE_EXPORT(TRAVELTIME)(&r.overland, &r.gutter, &r.channel, &r.upstream, &r.interval, &r.useFactor,
                                     &r.area, &r.length, &r.manningN, &r.slope, &r.type, &r.depthOrWidth, &r.designQ,
                                     &r.time);
  }

  // The lines one reach writes; its status must be expected.
  std::vector<std::string> reachLines(Reach& r, std::int32_t expectedStatus = 0) {
    return linesWrittenByExports([&] {
      EXPECT_EQ(travelTime(r), expectedStatus);
      detail_ = failureDetail();
    });
  }

  static std::string timesLine(const std::string& to, const std::string& tg, const std::string& tpc) {
    return "*   Travel times: To:" + to + ", Tg:" + tg + ", Tp+Tc:" + tpc;
  }
  static std::string lagLine(const std::string& lag) { return "*   Resulting lag:" + lag + " minutes"; }

  FixtureTables tables_;
  // The failure detail of the last TRAVELTIME.
  std::string detail_;
};

TEST_F(TravelTimeTest, OverlandTimeFollowsTheLandUseUpstream) {
  struct Case {
    std::int32_t upstream;
    float time;
    std::string to;
    std::string lag;
  };
  for (const Case& c : std::vector<Case>{{1, 3.0f, "   3.00", "    3.0"},
                                         {2, 9.0f, "   9.00", "    9.0"},
                                         {0, 0.0f, "   0.00", "    0.0"},
                                         {7, 0.0f, "   0.00", "    0.0"}}) {
    Reach reach{.overland = 1, .upstream = c.upstream};
    // The fixed times need neither a table nor a listed interval.
    reach.interval = 20;
    tables_.remove("7_3.txt");
    EXPECT_EQ(reachLines(reach), (std::vector<std::string>{timesLine(c.to, "   0.00", "   0.00"), lagLine(c.lag)}))
        << "upstream code " << c.upstream;
    EXPECT_EQ(reach.time, c.time);
  }
}

TEST_F(TravelTimeTest, OpenSpaceOverlandTimeSolvesTheKinematicWaveRelation) {
  // W = 0: the intensity does not depend on the time, so the first pass
  // gives both starting values the same time, 4.990706 / S^0.31.
  Reach flat{.overland = 1, .upstream = 3, .interval = 2, .slope = 0.01f};
  EXPECT_EQ(reachLines(flat)[0], timesLine("  20.80", "   0.00", "   0.00"));
  EXPECT_NEAR(flat.time, 4.990706 / std::pow(0.01, 0.31), 1e-4);

  // i = 9.00 t^-0.5: the time found satisfies t = 4.990706 / (S^0.31 i^0.38).
  for (float slope : {0.0005f, 0.01f, 0.2f}) {
    Reach reach{.overland = 1, .upstream = 3, .interval = 5, .slope = slope};
    EXPECT_EQ(travelTime(reach), 0);
    double t = reach.time;
    double intensity = 9.0 * std::pow(t, -0.5);
    EXPECT_NEAR(t, 4.990706 / (std::pow(slope, 0.31) * std::pow(intensity, 0.38)), 0.002) << "slope " << slope;
  }
}

TEST_F(TravelTimeTest, OverlandIterationThatNeverSettlesIsAnErrorNotAnEndlessLoop) {
  // Table 7-3's 500-year row makes the two values swing apart forever.
  Reach reach{.overland = 1, .upstream = 3, .interval = 500, .slope = 1.0f};
  EXPECT_TRUE(reachLines(reach, engineStatus(EngineError::General)).empty());
  EXPECT_EQ(reach.time, 0.0f);
}

TEST_F(TravelTimeTest, OpenSpaceOverlandTimeNeedsItsTableAndAListedInterval) {
  Reach unlisted{.overland = 1, .upstream = 3, .interval = 20, .slope = 0.01f};
  EXPECT_TRUE(reachLines(unlisted, engineStatus(EngineError::InvalidRecurrenceInterval)).empty());
  EXPECT_EQ(
      detail_,
      "the recurrence interval 20"
      " years is none of the recurrence intervals of the county tables: 2, 5, 10, 25, 50, 100, 200 and 500 years");

  tables_.remove("7_3.txt");
  Reach missing{.overland = 1, .upstream = 3, .interval = 100, .slope = 0.01f};
  EXPECT_TRUE(reachLines(missing, engineStatus(EngineError::TableFileNotFound)).empty());

  tables_.write("7_3.txt", "only\nthree\nheader lines\n");
  EXPECT_EQ(travelTime(missing), engineStatus(EngineError::TableFileNotFound));
}

TEST_F(TravelTimeTest, GutterTimeUsesTheFixedHydraulicRadiusWhateverTheManningN) {
  // With R = 0.02 ft the velocity is 56 × 0.5^0.67 × √S ft/s.
  double expected = 600.0 / (60.0 * 56.0 * std::pow(0.5, 0.67) * std::sqrt(0.01));
  for (float n : {0.013f, 0.5f}) {
    Reach reach{.gutter = 1, .length = 600.0f, .manningN = n, .slope = 0.01f};
    EXPECT_EQ(reachLines(reach),
              (std::vector<std::string>{timesLine("   0.00", "   2.84", "   0.00"), lagLine("    2.8")}));
    EXPECT_NEAR(reach.time, expected, 1e-4);
  }
}

TEST_F(TravelTimeTest, PipeWithoutSizeOrDischargeUsesTheRegionalDischargeAndTheFactor) {
  Reach pipe{.channel = 1,
             .interval = 2,
             .useFactor = 1,
             .area = 2.0f,
             .length = 1200.0f,
             .manningN = 0.013f,
             .slope = 0.005f,
             .type = 3};
  EXPECT_EQ(reachLines(pipe),
            (std::vector<std::string>{
                "*   Lag frequency factor of 1.5 (Table 7-6) for frequency   2 years will be applied to Tp",
                "*   Regional Q equation used: Q=109.*  2.000^0.66 =   172.2",
                "*   Computed diameter:    5.4 ft",
                "*   Manning's \"n\" used:0.013",
                "*   Computed velocity: 597.25 ft/min",
                timesLine("   0.00", "   0.00", "   3.01"),
                lagLine("    3.0"),
            }));
  // Q = 109 A^0.66; D = 17.55 Q^0.38 n^0.38 S^-0.19 / 12 ft; both go back.
  double q = 109.0 * std::pow(2.0, 0.66);
  double d = 17.55 * std::pow(q, 0.38) * std::pow(0.013, 0.38) * std::pow(0.005, -0.19) / 12.0;
  double v = 1.49 / 0.013 * std::pow(d / 4.0, 0.67) * std::sqrt(0.005);
  EXPECT_NEAR(pipe.designQ, q, 1e-3 * q);
  EXPECT_NEAR(pipe.depthOrWidth, d, 1e-4 * d);
  EXPECT_NEAR(pipe.time, 1200.0 / v / 60.0 * 1.5, 1e-4);
}

TEST_F(TravelTimeTest, RegionalDischargeEquationHasItsOwnCoefficientsForEveryRecurrenceInterval) {
  // Q = a A^b with the county's a and b by interval, at A = 3.5 sq mi
  // (expected Q worked from the coefficients, not from the code).
  struct Case {
    std::int32_t interval;
    std::string line;
    double q;
  };
  for (const Case& c : std::vector<Case>{
           {2, "*   Regional Q equation used: Q=109.*  3.500^0.66 =   249.2", 249.179},
           {5, "*   Regional Q equation used: Q=200.*  3.500^0.68 =   468.8", 468.809},
           {10, "*   Regional Q equation used: Q=272.*  3.500^0.69 =   645.6", 645.618},
           {25, "*   Regional Q equation used: Q=360.*  3.500^0.72 =   887.2", 887.220},
           {50, "*   Regional Q equation used: Q=450.*  3.500^0.72 =  1109.0", 1109.025},
           {100, "*   Regional Q equation used: Q=580.*  3.500^0.72 =  1429.4", 1429.411},
           {200, "*   Regional Q equation used: Q=670.*  3.500^0.73 =  1672.0", 1672.032},
           {500, "*   Regional Q equation used: Q=850.*  3.500^0.74 =  2148.0", 2147.975},
       }) {
    Reach pipe{.channel = 1,
               .interval = c.interval,
               .area = 3.5f,
               .length = 1000.0f,
               .manningN = 0.013f,
               .slope = 0.01f,
               .type = 3};
    std::vector<std::string> lines = reachLines(pipe);
    ASSERT_GE(lines.size(), 2u) << c.interval;
    EXPECT_EQ(lines[1], c.line) << c.interval;
    EXPECT_NEAR(pipe.designQ, c.q, 1e-4 * c.q) << c.interval;
  }
}

TEST_F(TravelTimeTest, FactorLineIsWrittenForChannelsButOnlyPipeTimesAreMultiplied) {
  auto channelTime = [&](std::int32_t type, std::int32_t useFactor) {
    Reach reach{.channel = 1,
                .interval = 2,
                .useFactor = useFactor,
                .length = 2000.0f,
                .manningN = 0.02f,
                .slope = 0.002f,
                .type = type,
                .depthOrWidth = 10.0f,
                .designQ = 200.0f};
    std::vector<std::string> lines = reachLines(reach);
    EXPECT_EQ(lines.at(0),
              useFactor != 0
                  ? "*   Lag frequency factor of 1.5 (Table 7-6) for frequency   2 years will be applied to Tp"
                  : "*   No lag frequency factor will be applied");
    return reach.time;
  };
  EXPECT_FLOAT_EQ(channelTime(4, 1), channelTime(4, 0));
  EXPECT_FLOAT_EQ(channelTime(5, 1), channelTime(5, 0));
  EXPECT_NEAR(channelTime(3, 1), 1.5f * channelTime(3, 0), 1e-4);
}

TEST_F(TravelTimeTest, RectangularChannelWithoutNUsesConcrete) {
  Reach reach{.channel = 1, .length = 2000.0f, .slope = 0.002f, .type = 4, .depthOrWidth = 10.0f, .designQ = 200.0f};
  EXPECT_EQ(reachLines(reach), (std::vector<std::string>{
                                   "*   No lag frequency factor will be applied",
                                   "*   Manning's \"n\" used:0.016",
                                   "*   Computed velocity: 461.18 ft/min",
                                   timesLine("   0.00", "   0.00", "   4.34"),
                                   lagLine("    4.3"),
                               }));
  EXPECT_EQ(reach.manningN, 0.016f);
  // V = 0.592 / n × W^0.667 × √S.
  EXPECT_NEAR(reach.time, 2000.0 / (60.0 * 0.592 / 0.016 * std::pow(10.0, 0.667) * std::sqrt(0.002)), 1e-4);
}

TEST_F(TravelTimeTest, ChannelSizeOrDischargeIsComputedWhenNotGiven) {
  // A rectangular channel of given width and no discharge: Q from the width.
  Reach byWidth{.channel = 1, .length = 1500.0f, .manningN = 0.02f, .slope = 0.004f, .type = 4, .depthOrWidth = 4.0f};
  std::vector<std::string> lines = reachLines(byWidth);
  EXPECT_EQ(lines[2], "*   Computed velocity: 284.35 ft/min");
  double q = 0.296 / 0.02 * std::pow(4.0, 2.67) * std::sqrt(0.004);
  EXPECT_NEAR(byWidth.designQ, q, 1e-4 * q);
  EXPECT_NEAR(byWidth.time, 1500.0 / (60.0 * q / (0.5 * 16.0)), 1e-4);

  // A rectangular channel of given discharge: the width from Q.
  Reach byDischarge{.channel = 1, .length = 1500.0f, .manningN = 0.02f, .slope = 0.004f, .type = 4, .designQ = 150.0f};
  lines = reachLines(byDischarge);
  EXPECT_EQ(lines[1], "*   Computed width:    6.9 ft");
  double width = 1.59 * std::pow(150.0, 0.38) * std::pow(0.02, 0.38) * std::pow(0.004, -0.19);
  EXPECT_NEAR(byDischarge.depthOrWidth, width, 1e-4 * width);
  EXPECT_NEAR(byDischarge.time, 3.6852, 1e-3);

  // A trapezoidal channel of given discharge: V = Q / (4 W²).
  Reach trapezoid{.channel = 1, .length = 2500.0f, .manningN = 0.03f, .slope = 0.003f, .type = 5, .designQ = 300.0f};
  lines = reachLines(trapezoid);
  EXPECT_EQ(lines[1], "*   Computed width:    4.1 ft");
  EXPECT_EQ(lines[3], "*   Computed velocity: 267.66 ft/min");
  EXPECT_NEAR(trapezoid.time, 9.3401, 1e-3);

  // A trapezoidal channel of given width: V = 0.995 / n × W^0.67 × √S.
  Reach wide{.channel = 1,
             .length = 2500.0f,
             .manningN = 0.03f,
             .slope = 0.003f,
             .type = 5,
             .depthOrWidth = 6.0f,
             .designQ = 300.0f};
  lines = reachLines(wide);
  EXPECT_EQ(lines[2], "*   Computed velocity: 362.06 ft/min");
  EXPECT_NEAR(wide.time, 6.9050, 1e-3);
}

TEST_F(TravelTimeTest, UnknownReachTypeHasNoTime) {
  Reach reach{.channel = 1,
              .length = 1000.0f,
              .manningN = 0.02f,
              .slope = 0.01f,
              .type = 7,
              .depthOrWidth = 3.0f,
              .designQ = 50.0f};
  EXPECT_EQ(reachLines(reach), (std::vector<std::string>{
                                   "*   No lag frequency factor will be applied",
                                   "*   Manning's \"n\" used:0.020",
                                   "*   Computed velocity:   0.00 ft/min",
                                   timesLine("   0.00", "   0.00", "   0.00"),
                                   lagLine("    0.0"),
                               }));
  EXPECT_EQ(reach.time, 0.0f);
}

TEST_F(TravelTimeTest, ChannelFailuresStopBeforeTheTimes) {
  // The factor asked for, for an interval the table does not list.
  Reach unlisted{.channel = 1,
                 .interval = 20,
                 .useFactor = 1,
                 .length = 1000.0f,
                 .manningN = 0.02f,
                 .slope = 0.01f,
                 .type = 4,
                 .depthOrWidth = 3.0f,
                 .designQ = 50.0f};
  EXPECT_TRUE(reachLines(unlisted, engineStatus(EngineError::InvalidRecurrenceInterval)).empty());

  // The regional discharge needed for an interval without an equation.
  Reach noEquation{.channel = 1, .interval = 20, .length = 1000.0f, .manningN = 0.02f, .slope = 0.01f, .type = 3};
  EXPECT_EQ(reachLines(noEquation, engineStatus(EngineError::InvalidRecurrenceInterval)),
            std::vector<std::string>{"*   No lag frequency factor will be applied"});
  EXPECT_EQ(
      detail_,
      "the recurrence interval 20"
      " years is none of the recurrence intervals of the county tables: 2, 5, 10, 25, 50, 100, 200 and 500 years");

  // The factor table missing only matters when the factor is asked for.
  tables_.remove("7_6.txt");
  Reach factored{.channel = 1,
                 .interval = 100,
                 .useFactor = 1,
                 .length = 1000.0f,
                 .manningN = 0.02f,
                 .slope = 0.01f,
                 .type = 4,
                 .depthOrWidth = 3.0f,
                 .designQ = 50.0f};
  EXPECT_TRUE(reachLines(factored, engineStatus(EngineError::TableFileNotFound)).empty());
  factored.useFactor = 0;
  EXPECT_EQ(travelTime(factored), 0);
}

TEST_F(TravelTimeTest, ReachWithoutAFiniteTimeIsAnErrorAndWritesNoNonFiniteValue) {
  std::vector<Reach> reaches = {
      {.channel = 1, .length = 1000.0f, .manningN = 0.013f, .slope = 0.0f, .type = 3, .depthOrWidth = 2.0f},
      {.channel = 1, .length = 1000.0f, .manningN = 0.013f, .slope = 0.0f, .type = 3, .designQ = 40.0f},
      {.channel = 1, .length = 1000.0f, .manningN = 0.0f, .slope = 0.01f, .type = 5, .depthOrWidth = 6.0f},
      {.channel = 1, .area = 0.0f, .length = 1000.0f, .manningN = 0.02f, .slope = 0.01f, .type = 4},
      {.gutter = 1, .length = 600.0f, .slope = 0.0f},
      {.overland = 1, .upstream = 3, .slope = 0.0f},
  };
  for (std::size_t k = 0; k < reaches.size(); ++k) {
    for (const std::string& line : reachLines(reaches[k], engineStatus(EngineError::General))) {
      EXPECT_FALSE(showsNonFinite(line)) << "reach " << k << ": " << line;
      EXPECT_EQ(line.find("Resulting lag"), std::string::npos) << "reach " << k;
    }
    EXPECT_EQ(reaches[k].time, 0.0f) << "reach " << k;
  }
}

}  // namespace
}  // namespace velmora::engine::testing
