#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/tests/station_deck.h"

namespace velmora::engine::testing {
namespace {

constexpr const char* kRoutingHeading = "*      L       S       N           SHAPE      WD       Z";
const std::int32_t kGeneralError = engineStatus(EngineError::General);
const std::int32_t kInvalidShape = engineStatus(EngineError::InvalidRoutingShape);

struct Reach {
  std::string comment = "Reach to pond";
  std::int32_t shape = 3;
  float length = 1200.0f;
  float slope = 0.005f;
  float width = 10.0f;
  float sideSlope = 0.5f;
  float manningN = 0.035f;
  std::int32_t modelFlag = -1;
};

std::int32_t route(const Reach& r) {
  return ENGINE_EXPORT(ROUTE)(r.comment.data(), length(r.comment), &r.shape, &r.length, &r.slope, &r.width,
                              &r.sideSlope, &r.manningN, &r.modelFlag);
}

StationCards routeCards(const Reach& reach, std::int32_t closing = kEngineOk) {
  return stationCards([&] { return route(reach); }, closing);
}

TEST(MuskingumRouting, WritesStepsKAndXThenTheFlowHydrograph) {
  StationCards cards = stationCards([] {
    std::int32_t steps = 3;
    float k = 0.5f;
    float x = 0.2f;
    return ENGINE_EXPORT(RM)(&steps, &k, &x);
  });
  EXPECT_EQ(cards.status, 0);
  EXPECT_EQ(cards.lines, (Lines{"RM     3    0.50    0.20", "ZW C=FLOW"}));
}

TEST(StandardSectionRouting, TrapezoidCardCarriesTheReciprocalOfTheSideSlope) {
  StationCards cards = routeCards(Reach{});
  EXPECT_EQ(cards.status, 0);
  EXPECT_EQ(cards.lines, (Lines{"KM Reach to pond", kRoutingHeading,
                                "RD1200.00.005000   0.035            TRAP    10.0   2.000", "ZW C=FLOW"}));
}

TEST(StandardSectionRouting, ModelFlagAndShapeChooseTheCard) {
  struct Case {
    std::int32_t shape;
    std::int32_t modelFlag;
    float sideSlope;
    const char* card;
  };
  const Case cases[] = {
      {1, -1, 0.5f, "RD1200.00.005000   0.035            CIRC    10.0   0.000"},
      {2, 0, 0.5f, "RK1200.00.005000   0.035            DEEP    10.0   0.000"},
      {3, 0, 0.25f, "RK1200.00.005000   0.035            TRAP    10.0   4.000"},
      {3, 7, 0.5f, "RD1200.00.005000   0.035            TRAP    10.0   2.000"},
  };
  for (const Case& c : cases) {
    Reach reach;
    reach.shape = c.shape;
    reach.modelFlag = c.modelFlag;
    reach.sideSlope = c.sideSlope;
    StationCards cards = routeCards(reach);
    EXPECT_EQ(cards.status, 0) << c.card;
    ASSERT_EQ(cards.lines.size(), 4u) << c.card;
    EXPECT_EQ(cards.lines[2], c.card);
  }
}

TEST(StandardSectionRouting, PipeAfterATrapezoidInTheSameDeckHasNoSideSlope) {
  StationCards cards = stationCards([] {
    Reach trapezoid;
    Reach pipe;
    pipe.shape = 1;
    return route(trapezoid) | route(pipe);
  });
  EXPECT_EQ(cards.status, 0);
  ASSERT_EQ(cards.lines.size(), 8u);
  EXPECT_EQ(cards.lines[6], "RD1200.00.005000   0.035            CIRC    10.0   0.000");
}

TEST(StandardSectionRouting, LongReachShedsDecimalsBeforeItsFieldOverflowsAndThenFails) {
  Reach reach;
  reach.length = 12345.6f;
  reach.width = 1234567.0f;
  EXPECT_EQ(routeCards(reach).lines[2], "RD12346.0.005000   0.035            TRAP1234567.   2.000");
  // A length the field cannot hold stops the card: no field of asterisks
  // reaches the deck, and ZZ refuses the deck that lacks it.
  reach.length = 123456.0f;
  const StationCards overflow = routeCards(reach, engineStatus(EngineError::DeckCreationFailed));
  EXPECT_EQ(overflow.status, engineStatus(EngineError::General));
  for (const std::string& line : overflow.lines) EXPECT_NE(line.substr(0, 2), "RD") << line;
}

TEST(StandardSectionRouting, UnknownShapeOrTrapezoidWithoutSideSlopeIsRefusedAfterKmAndZw) {
  struct Case {
    std::int32_t shape;
    float sideSlope;
  };
  for (Case c : {Case{4, 0.5f}, Case{-1, 0.5f}, Case{3, 0.0f}, Case{3, -1.0f}}) {
    Reach reach;
    reach.shape = c.shape;
    reach.sideSlope = c.sideSlope;
    StationCards cards = routeCards(reach);
    EXPECT_EQ(cards.status, kInvalidShape) << c.shape << " " << c.sideSlope;
    EXPECT_EQ(cards.lines, (Lines{"KM Reach to pond", "ZW C=FLOW"})) << c.shape << " " << c.sideSlope;
  }
}

TEST(StandardSectionRouting, ValueThatIsNotANumberWritesNothing) {
  Reach reach;
  reach.slope = std::numeric_limits<float>::quiet_NaN();
  StationCards cards = routeCards(reach);
  EXPECT_EQ(cards.status, kGeneralError);
  EXPECT_TRUE(cards.lines.empty());

  cards = stationCards([] {
    std::int32_t steps = 1;
    float k = std::numeric_limits<float>::infinity();
    float x = 0.2f;
    return ENGINE_EXPORT(RM)(&steps, &k, &x);
  });
  EXPECT_EQ(cards.status, kGeneralError);
  EXPECT_TRUE(cards.lines.empty());
}

TEST(EightPointSectionRouting, WritesRdAloneThenTheChannelAndEightPoints) {
  StationCards cards = stationCards([] {
    Reach reach;
    reach.comment = "Creek section";
    reach.shape = 0;
    reach.length = reach.slope = reach.width = reach.sideSlope = reach.manningN = 0.0f;
    reach.modelFlag = 1;
    std::int32_t status = route(reach);
    const float nLeft = 0.06f, nChannel = 0.035f, nRight = 0.08f, channelLength = 850.0f, slope = 0.0042f;
    const std::array<float, 8> x = {0, 20, 40, 45, 55, 60, 80, 100};
    const std::array<float, 8> y = {104.5f, 102, 101, 98.2f, 98.2f, 101, 102.5f, 105};
    return status |
           ENGINE_EXPORT(ROUTINGGEOMETRY)(&nLeft, &nChannel, &nRight, &channelLength, &slope, x.data(), y.data());
  });
  EXPECT_EQ(cards.status, 0);
  EXPECT_EQ(cards.lines, (Lines{
                             "KM Creek section",
                             kRoutingHeading,
                             "RD",
                             "ZW C=FLOW",
                             "*    ANL    ANCH     ANR   RLNTH     SEL   ELMAX",
                             "RC 0.060   0.035   0.080   850.0 0.00420",
                             "RX   0.0    20.0    40.0    45.0    55.0    60.0    80.0   100.0",
                             "RY 104.5   102.0   101.0    98.2    98.2   101.0   102.5   105.0",
                         }));
}

TEST(EightPointSectionRouting, StorageRoutingAndSectionValuesThatAreNotNumbersWriteNothing) {
  const float notANumber = std::numeric_limits<float>::quiet_NaN();
  StationCards cards = stationCards([&] {
    const float n = 0.035f, channelLength = 850.0f, slope = 0.0042f;
    std::array<float, 8> x = {0, 20, 40, 45, 55, 60, 80, 100};
    const std::array<float, 8> y = {104.5f, 102, 101, 98.2f, 98.2f, 101, 102.5f, 105};
    x[7] = notANumber;
    return ENGINE_EXPORT(ROUTINGGEOMETRY)(&n, &n, &n, &channelLength, &slope, x.data(), y.data());
  });
  EXPECT_EQ(cards.status, kGeneralError);
  EXPECT_TRUE(cards.lines.empty());

  cards = stationCards([&] {
    std::int32_t steps = 1;
    std::int32_t stage = -1;
    return ENGINE_EXPORT(RS)(&steps, "FLOW", 4, &notANumber, &stage);
  });
  EXPECT_EQ(cards.status, kGeneralError);
  EXPECT_TRUE(cards.lines.empty());

  cards = stationCards([&] {
    const float storage[] = {0, 1, 2};
    const float discharge[] = {0, 10, std::numeric_limits<float>::infinity()};
    std::int32_t n = 3;
    return ENGINE_EXPORT(SVSQ)(storage, discharge, &n);
  });
  EXPECT_EQ(cards.status, kGeneralError);
  EXPECT_TRUE(cards.lines.empty());
}

TEST(EightPointSectionRouting, ShapeZeroIsMuskingumCungeWhateverTheFlag) {
  Reach reach;
  reach.shape = 0;
  reach.modelFlag = 0;
  EXPECT_EQ(routeCards(reach).lines, (Lines{"KM Reach to pond", kRoutingHeading, "RD", "ZW C=FLOW"}));
}

StationCards storageRouting(std::int32_t steps, const std::string& type, std::int32_t typeLength, float initial,
                            std::int32_t stageFlag) {
  return stationCards([&] { return ENGINE_EXPORT(RS)(&steps, type.data(), typeLength, &initial, &stageFlag); });
}

TEST(StorageRouting, WritesFourCharactersOfTheTypeAndAsksForStageOnlyWhenTold) {
  StationCards cards = storageRouting(2, "FLOW", 4, 15.5f, -1);
  EXPECT_EQ(cards.status, 0);
  EXPECT_EQ(cards.lines, (Lines{"RS     2    FLOW   15.50", "ZW C=FLOW", "ZW C=STORAGE"}));

  EXPECT_EQ(storageRouting(1, "STORAGE", 7, 0.0f, 0).lines,
            (Lines{"RS     1    STOR    0.00", "ZW C=FLOW", "ZW C=STORAGE", "ZW C=STAGE"}));
  // Only the characters the caller counts are read.
  EXPECT_EQ(storageRouting(1, "ELEVATION", 2, 101.25f, -1).lines[0], "RS     1    EL    101.25");
}

TEST(StorageRouting, PulsTableOverTenValuesContinuesOnSecondCards) {
  std::vector<float> storage;
  std::vector<float> discharge;
  for (int k = 0; k < 12; ++k) {
    storage.push_back(1.5f * static_cast<float>(k));
    discharge.push_back(10.0f * static_cast<float>(k));
  }
  StationCards cards = stationCards([&] {
    std::int32_t n = 12;
    return ENGINE_EXPORT(SVSQ)(storage.data(), discharge.data(), &n);
  });
  EXPECT_EQ(cards.status, 0);
  EXPECT_EQ(cards.lines, (Lines{
                             "SV  0.00    1.50    3.00    4.50    6.00    7.50    9.00   10.50   12.00   13.50",
                             "SV 15.00   16.50",
                             "SQ   0.0    10.0    20.0    30.0    40.0    50.0    60.0    70.0    80.0    90.0",
                             "SQ 100.0   110.0",
                         }));
}

TEST(StorageRouting, EmptyOrNegativeCountWritesBareCards) {
  for (std::int32_t n : {0, -3}) {
    StationCards cards = stationCards([&] { return ENGINE_EXPORT(SVSQ)(nullptr, nullptr, &n); });
    EXPECT_EQ(cards.status, 0);
    EXPECT_EQ(cards.lines, (Lines{"SV", "SQ"})) << n;
  }
}

}  // namespace
}  // namespace velmora::engine::testing
