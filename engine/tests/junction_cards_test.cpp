#include <limits>
#include <string>

#include "engine/tests/station_deck.h"

namespace velmora::engine::testing {
namespace {

const std::int32_t kInvalidSource = engineStatus(EngineError::InvalidRetrievalSource);

TEST(CombineCards, WritesTheNumberOfHydrographsToAdd) {
  StationCards cards = stationCards([] {
    std::string comment = "   ";
    std::int32_t inflows = 3;
    return ENGINE_EXPORT(COMBINE)(comment.data(), length(comment), &inflows);
  });
  EXPECT_EQ(cards.status, 0);
  EXPECT_EQ(cards.lines, (Lines{"KM ", "HC     3", "ZW C=FLOW"}));
}

StationCards retrievalCards(const std::string& name, std::int32_t sourceType) {
  return stationCards([&] {
    std::string comment = "Flow taken at the weir";
    return ENGINE_EXPORT(RETRIEVAL)(comment.data(), length(comment), name.data(), length(name), &sourceType);
  });
}

TEST(RetrievalCards, DivertedHydrographIsRetrievedOnDrAndPumpedOnWr) {
  StationCards diverted = retrievalCards("DIV1", 1);
  EXPECT_EQ(diverted.status, 0);
  EXPECT_EQ(diverted.lines, (Lines{"KM Flow taken at the weir", "DR  DIV1", "ZW C=FLOW"}));
  EXPECT_EQ(retrievalCards("pump1", 2).lines, (Lines{"KM Flow taken at the weir", "WR pump1", "ZW C=FLOW"}));
}

TEST(RetrievalCards, OtherSourceTypesWriteNothing) {
  for (std::int32_t source : {0, 3, -1}) {
    StationCards cards = retrievalCards("DIV1", source);
    EXPECT_EQ(cards.status, kInvalidSource) << source;
    EXPECT_TRUE(cards.lines.empty()) << source;
  }
}

struct InputHydrograph {
  std::string comment = "Inflow from upstream";
  std::int32_t kind = 1;
  float area = 0.5f;
  std::string a = "MYPROJ";
  std::string b = "INP1";
  std::string c = "FLOW";
  std::string e = "15MIN";
  std::string f = "100YR-24HR";
};

StationCards inputCards(const InputHydrograph& h) {
  return stationCards([&] {
    return ENGINE_EXPORT(HYDROINPUT)(h.comment.data(), length(h.comment), &h.kind, &h.area, h.a.data(), length(h.a),
                                     h.b.data(), length(h.b), h.c.data(), length(h.c), h.e.data(), length(h.e),
                                     h.f.data(), length(h.f));
  });
}

TEST(InputHydrographCards, ZrCardNamesTheWorkDatabaseRecord) {
  StationCards cards = inputCards(InputHydrograph{});
  EXPECT_EQ(cards.status, 0);
  EXPECT_EQ(cards.lines, (Lines{"KM Inflow from upstream", "*  TAREA   subbasin area (sq mi)", "BA0.5000",
                                "ZR=QI A=MYPROJ B=INP1 C=FLOW E=15MIN F=100YR-24HR", "ZW C=FLOW"}));
}

TEST(InputHydrographCards, BlankPartsAreLeftOutAndTrailingBlanksDropped) {
  InputHydrograph h;
  h.e = "";
  h.c = "FLOW    ";
  h.f = "HIST-STORM";
  EXPECT_EQ(inputCards(h).lines[3], "ZR=QI A=MYPROJ B=INP1 C=FLOW F=HIST-STORM");
  h.a = h.b = h.c = h.e = h.f = "  ";
  EXPECT_EQ(inputCards(h).lines[3], "ZR=QI");
}

TEST(InputHydrographCards, PartsAreCutAtThirtyTwoCharactersAndTheCardMayPassColumnEighty) {
  InputHydrograph h;
  h.c = std::string(32, 'C') + "DROPPED";
  h.e = "IR-CENTURY";
  std::string zr = inputCards(h).lines[3];
  EXPECT_EQ(zr, "ZR=QI A=MYPROJ B=INP1 C=" + std::string(32, 'C') + " E=IR-CENTURY F=100YR-24HR");
  EXPECT_GT(zr.size(), 80u);

  h.a = h.b = h.c = h.e = h.f = std::string(40, 'X');
  // Five full parts would make 174 characters; the text is cut at 150.
  EXPECT_EQ(inputCards(h).lines[3].size(), 6u + 150u);
}

TEST(InputHydrographCards, AreaCardAndKindFollowTheArguments) {
  InputHydrograph h;
  h.area = 12.0f;
  h.kind = 2;
  Lines lines = inputCards(h).lines;
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], "BA 12.00");
  EXPECT_EQ(lines[3].substr(0, 6), "ZR=QO ");
}

TEST(InputHydrographCards, OtherKindsWriteNothingNotEvenTheKmCard) {
  for (std::int32_t kind : {0, 3}) {
    InputHydrograph h;
    h.kind = kind;
    StationCards cards = inputCards(h);
    EXPECT_EQ(cards.status, kInvalidSource) << kind;
    EXPECT_TRUE(cards.lines.empty()) << kind;
  }
  InputHydrograph h;
  h.area = std::numeric_limits<float>::quiet_NaN();
  StationCards cards = inputCards(h);
  EXPECT_EQ(cards.status, engineStatus(EngineError::General));
  EXPECT_TRUE(cards.lines.empty());
}

}  // namespace
}  // namespace velmora::engine::testing
