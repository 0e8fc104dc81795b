#include <array>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/tests/station_deck.h"

namespace velmora::engine::testing {
namespace {

const std::int32_t kGeneralError = engineStatus(EngineError::General);
const std::int32_t kInvalidPair = engineStatus(EngineError::InvalidDetentionFunction);

// The executor's arrays: a 20 x 2 pond table (column-major), outlet and
// spillway.
struct Pond {
  std::string comment = "Pond A";
  std::string dtype = "V-D";
  float initial = 0.0f;
  std::string icType = "V";
  std::array<float, 40> table{};
  std::array<float, 4> outlet = {100.0f, 2.5f, 0.6f, 0.5f};
  std::array<float, 4> spillway = {105.0f, 20.0f, 3.0f, 1.5f};

  // Rows of (column 1, column 2): (discharge, volume), (area, elevation)
  // or (volume, elevation).
  void rows(const std::vector<std::pair<float, float>>& rows) {
    table.fill(0.0f);
    for (std::size_t row = 0; row < rows.size(); ++row) {
      table[row] = rows[row].first;
      table[20 + row] = rows[row].second;
    }
  }
};

StationCards detentionCards(const Pond& p, std::int32_t dtypeLength = -1) {
  return stationCards([&] {
    return ENGINE_EXPORT(DETENTION)(p.comment.data(), length(p.comment), p.dtype.data(),
                                    dtypeLength < 0 ? length(p.dtype) : dtypeLength, &p.initial, p.icType.data(),
                                    length(p.icType), p.table.data(), p.outlet.data(), p.spillway.data());
  });
}

std::vector<std::string> cardCodes(const Lines& lines) {
  std::vector<std::string> codes;
  for (const std::string& line : lines) codes.push_back(line.substr(0, line[0] == '*' ? 1 : 2));
  return codes;
}

TEST(DetentionCards, VolumeDischargePondWritesOutflowsAndStoragesWithoutStage) {
  Pond pond;
  pond.rows({{0, 0}, {10, 2}, {40, 5}});
  StationCards cards = detentionCards(pond);
  EXPECT_EQ(cards.status, 0);
  EXPECT_EQ(cards.lines, (Lines{
                             "* Detention type V-D, initial condition (V)     0.00",
                             "KM Pond A",
                             "RS     1    STOR    0.00",
                             "ZW C=FLOW",
                             "ZW C=STORAGE",
                             "SQ   0.0    10.0    40.0",
                             "SV   0.0     2.0     5.0",
                         }));
}

TEST(DetentionCards, ElevationVolumePondWritesOutletSpillwayVolumesAndElevations) {
  Pond pond;
  pond.comment = "Pond B";
  pond.dtype = "E-V";
  pond.icType = "E";
  pond.initial = 100.5f;
  pond.rows({{0, 100}, {1.2f, 102}, {3.5f, 104}, {7, 106}});
  StationCards cards = detentionCards(pond);
  EXPECT_EQ(cards.status, 0);
  EXPECT_EQ(cards.lines, (Lines{
                             "* Detention type E-V, initial condition (E)   100.50",
                             "KM Pond B",
                             "RS     1    ELEV  100.50",
                             "ZW C=FLOW",
                             "ZW C=STORAGE",
                             "ZW C=STAGE",
                             "SL 100.0     2.5   0.600   0.500",
                             "SS 105.0    20.0   3.000   1.500",
                             "SV   0.0     1.2     3.5     7.0",
                             "SE 100.0   102.0   104.0   106.0",
                         }));
}

TEST(DetentionCards, EveryDescriptionAndInitialConditionWritesItsCardsOrIsRefused) {
  struct Case {
    const char* dtype;
    const char* icType;
    const char* routing;  // the RS card
    std::vector<std::string> codes;
    Lines tables;
    std::int32_t status;
  };
  const std::vector<std::string> volumeDischarge = {"*", "KM", "RS", "ZW", "ZW", "SQ", "SV"};
  const std::vector<std::string> withStage = {"*", "KM", "RS", "ZW", "ZW", "ZW"};
  auto plus = [](std::vector<std::string> codes, std::vector<std::string> more) {
    codes.insert(codes.end(), more.begin(), more.end());
    return codes;
  };
  const Case cases[] = {
      {"V-D",
       "V",
       "RS     1    STOR    0.00",
       volumeDischarge,
       {"SQ   1.0     2.0     3.0", "SV  10.0    20.0    30.0"},
       0},
      {"V-D",
       "Q",
       "RS     1    FLOW    0.00",
       volumeDischarge,
       {"SQ   1.0     2.0     3.0", "SV  10.0    20.0    30.0"},
       0},
      {"V-D", "E", "RS     1    ELEV    0.00", {"*", "KM", "RS", "ZW", "ZW", "SL", "SS"}, {}, kInvalidPair},
      {"E-A",
       "E",
       "RS     1    ELEV    0.00",
       plus(withStage, {"SL", "SS", "SA", "SE"}),
       {"SA   1.0     2.0     3.0", "SE  10.0    20.0    30.0"},
       0},
      {"E-A", "V", "RS     1    STOR    0.00", withStage, {}, kInvalidPair},
      // An outflow initial condition belongs to a volume-discharge table.
      {"E-A", "Q", "RS     1    FLOW    0.00", withStage, {}, kInvalidPair},
      {"E-V",
       "V",
       "RS     1    STOR    0.00",
       plus(withStage, {"SL", "SS", "SV", "SE"}),
       {"SV   1.0     2.0     3.0", "SE  10.0    20.0    30.0"},
       0},
      {"E-V",
       "E",
       "RS     1    ELEV    0.00",
       plus(withStage, {"SL", "SS", "SV", "SE"}),
       {"SV   1.0     2.0     3.0", "SE  10.0    20.0    30.0"},
       0},
      {"E-V", "Q", "RS     1    FLOW    0.00", withStage, {}, kInvalidPair},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dtype) + " " + c.icType);
    Pond pond;
    pond.dtype = c.dtype;
    pond.icType = c.icType;
    pond.rows({{1, 10}, {2, 20}, {3, 30}});
    StationCards cards = detentionCards(pond);
    EXPECT_EQ(cards.status, c.status);
    EXPECT_EQ(cardCodes(cards.lines), c.codes);
    ASSERT_GE(cards.lines.size(), 3u);
    EXPECT_EQ(cards.lines[2], c.routing);
    if (!c.tables.empty()) {
      EXPECT_EQ(Lines(cards.lines.end() - 2, cards.lines.end()), c.tables);
    }
  }
}

TEST(DetentionCards, DeadStorageKeepsBothColumnsAtOneLength) {
  Pond pond;
  pond.rows({{0, 0}, {0, 1.5f}, {15, 3}, {40, 6}});
  Lines lines = detentionCards(pond).lines;
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[5], "SQ   0.0     0.0    15.0    40.0");
  EXPECT_EQ(lines[6], "SV   0.0     1.5     3.0     6.0");
}

TEST(DetentionCards, TableOfFourteenRowsContinuesOnSecondCards) {
  Pond pond;
  std::vector<std::pair<float, float>> rows;
  for (int k = 0; k < 14; ++k) rows.emplace_back(5.0f * static_cast<float>(k), static_cast<float>(k));
  pond.rows(rows);
  Lines lines = detentionCards(pond).lines;
  EXPECT_EQ(cardCodes(lines), (std::vector<std::string>{"*", "KM", "RS", "ZW", "ZW", "SQ", "SQ", "SV", "SV"}));
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[6], "SQ  50.0    55.0    60.0    65.0");
  EXPECT_EQ(lines[8], "SV  10.0    11.0    12.0    13.0");
}

TEST(DetentionCards, SmallPondStoragesAndAreasKeepTheDecimalsTheyNeed) {
  Pond pond;
  pond.rows({{0, 0}, {2, 0.04f}, {5, 0.12f}, {9, 0.25f}});
  Lines lines = detentionCards(pond).lines;
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[5], "SQ   0.0     2.0     5.0     9.0");
  EXPECT_EQ(lines[6], "SV  0.00    0.04    0.12    0.25");

  pond.dtype = "E-A";
  pond.icType = "E";
  pond.initial = 100.0f;
  pond.rows({{0.004f, 100}, {0.012f, 101}, {0.02f, 102}});
  lines = detentionCards(pond).lines;
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[8], "SA 0.004   0.012   0.020");
  EXPECT_EQ(lines[9], "SE 100.0   101.0   102.0");
}

TEST(DetentionCards, OutletAreasKeepTheDecimalsTheirDischargeNeeds) {
  struct Case {
    float area;  // square feet
    const char* card;
  };
  for (const Case& c : std::vector<Case>{
           {2.5f, "SL 100.0     2.5   0.600   0.500"},     // one decimal is exact
           {12.566f, "SL 100.0    12.6   0.600   0.500"},  // within half a percent at one
           {1.77f, "SL 100.0    1.77   0.600   0.500"},    // 1.8 would be 1.7 % too large
           {0.087f, "SL 100.0   0.087   0.600   0.500"},   // a 4-inch orifice, not 0.1
           {0.022f, "SL 100.0   0.022   0.600   0.500"},   // a 2-inch orifice, not 0.0
           {0.0f, "SL 100.0     0.0   0.600   0.500"},
       }) {
    Pond pond;
    pond.dtype = "E-V";
    pond.icType = "E";
    pond.initial = 100.0f;
    pond.outlet[1] = c.area;
    pond.rows({{0, 100}, {1.2f, 102}});
    Lines lines = detentionCards(pond).lines;
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[6], c.card) << c.area;
  }
}

TEST(DetentionCards, UnknownTypesAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* dtype;
    std::int32_t dtypeLength;
    const char* icType;
    EngineError error;
  };
  const Case cases[] = {
      {"V-D", 3, "X", EngineError::InvalidDetentionInitialCondition},
      {"V-D", 3, "", EngineError::InvalidDetentionInitialCondition},
      {"A-B", 3, "V", EngineError::InvalidDetentionCurve},
      {"", 0, "V", EngineError::InvalidDetentionCurve},
      // Only the characters the caller counts are read.
      {"V-D", 2, "V", EngineError::InvalidDetentionCurve},
  };
  for (const Case& c : cases) {
    Pond pond;
    pond.dtype = c.dtype;
    pond.icType = c.icType;
    pond.rows({{0, 0}, {10, 2}});
    StationCards cards = detentionCards(pond, c.dtypeLength);
    EXPECT_EQ(cards.status, engineStatus(c.error)) << c.dtype << " " << c.icType;
    EXPECT_TRUE(cards.lines.empty()) << c.dtype << " " << c.icType;
  }
  // A longer type text is read by its first characters.
  Pond pond;
  pond.dtype = "V-D table";
  pond.icType = "Volume";
  pond.rows({{0, 0}, {10, 2}});
  EXPECT_EQ(detentionCards(pond).status, 0);
}

TEST(DetentionCards, OnlyValuesThatReachTheDeckMustBeNumbers) {
  Pond pond;
  pond.rows({{0, 0}, {10, 2}});
  pond.outlet[0] = std::numeric_limits<float>::quiet_NaN();
  // A volume-discharge pond writes no outlet card.
  EXPECT_EQ(detentionCards(pond).status, 0);

  pond.dtype = "E-V";
  StationCards cards = detentionCards(pond);
  EXPECT_EQ(cards.status, kGeneralError);
  EXPECT_TRUE(cards.lines.empty());
}

StationCards pumpCards(const std::string& comment, const std::string& name, const std::array<float, 15>& pumps) {
  return stationCards(
      [&] { return ENGINE_EXPORT(PUMPS)(comment.data(), length(comment), name.data(), length(name), pumps.data()); });
}

TEST(PumpCards, WritesOneWpCardPerPumpWithADischarge) {
  // Discharge, turn-on and turn-off elevation of pumps 1 to 5.
  std::array<float, 15> pumps = {12.5f, 101.5f, 100.0f, 0, 103, 102, 4.25f, 103, 101.8f, -1, 104, 103, 0, 0, 0};
  StationCards cards = pumpCards("Lift station", "PUMP1", pumps);
  EXPECT_EQ(cards.status, 0);
  EXPECT_EQ(cards.lines,
            (Lines{"KM Lift station", "WP 101.5   12.50   100.0   PUMP1", "WP 103.0    4.25   101.8   PUMP1"}));
}

TEST(PumpCards, PumpValueThatIsNotANumberWritesNothing) {
  std::array<float, 15> pumps = {12.5f, 101.5f, 100.0f, 4.25f, 103, std::numeric_limits<float>::quiet_NaN()};
  StationCards cards = pumpCards("Lift station", "PUMP1", pumps);
  EXPECT_EQ(cards.status, kGeneralError);
  EXPECT_TRUE(cards.lines.empty());
}

TEST(PumpCards, DetentionWithoutPumpsWritesItsKmCardAlone) {
  StationCards cards = pumpCards("", "", {});
  EXPECT_EQ(cards.status, 0);
  EXPECT_EQ(cards.lines, Lines{"KM "});
}

}  // namespace
}  // namespace velmora::engine::testing
