#include <array>
#include <limits>
#include <string>
#include <vector>

#include "engine/tests/station_deck.h"

namespace velmora::engine::testing {
namespace {

constexpr const char* kHeading = "*  ISTAD  DSTRMX  DVRSMX";
constexpr const char* kInflowComment = "* Inflow to diversion station";
constexpr const char* kDivertedComment = "* Rate of flow to be diverted";

// A 20 x 2 rating (column-major): inflow, flow diverted at that inflow.
std::array<float, 40> rating(const std::vector<float>& inflow, const std::vector<float>& diverted) {
  std::array<float, 40> table{};
  for (std::size_t row = 0; row < inflow.size(); ++row) table[row] = inflow[row];
  for (std::size_t row = 0; row < diverted.size(); ++row) table[20 + row] = diverted[row];
  return table;
}

StationCards diversionCards(float maximum, float volume, const std::string& name, const std::array<float, 40>& table,
                            std::int32_t noRating) {
  return stationCards(
      [&] { return ENGINE_EXPORT(DIVERSION)(&maximum, &volume, name.data(), length(name), table.data(), &noRating); });
}

TEST(DiversionCards, WithoutRatingAllFlowAboveTheMaximumIsDiverted) {
  StationCards cards = diversionCards(250.0f, 30.0f, "DIV1", rating({5, 10}, {1, 2}), -1);
  EXPECT_EQ(cards.status, 0);
  EXPECT_EQ(cards.lines, (Lines{kHeading, "DT  DIV1    30.0", kInflowComment, "DI   0.0   250.0100000.0",
                                kDivertedComment, "DQ   0.0     0.0 99750.0", "ZW C=FLOW"}));
  // Any flag but 0 means no rating.
  EXPECT_EQ(diversionCards(250.0f, 30.0f, "DIV1", {}, 1).lines, cards.lines);
}

TEST(DiversionCards, RatingIsWrittenUpToTheFirstInflowOfZeroAfterTheFirstPositiveOne) {
  StationCards cards = diversionCards(0.0f, 0.0f, "Div", rating({0, 0, 50, 100, 0, 300}, {0, 0, 10, 40, 0, 200}), 0);
  EXPECT_EQ(cards.status, 0);
  EXPECT_EQ(cards.lines, (Lines{kHeading, "DT   Div     0.0", kInflowComment, "DI   0.0     0.0    50.0   100.0",
                                kDivertedComment, "DQ   0.0     0.0    10.0    40.0", "ZW C=FLOW"}));

  struct Case {
    std::vector<float> inflow;
    const char* card;
  };
  const Case cases[] = {
      {{0, 50, 0, 80}, "DI   0.0    50.0"},
      {{}, "DI   0.0"},
      {{25}, "DI  25.0"},
      {{-5, 10, 20}, "DI  -5.0    10.0    20.0"},
  };
  for (const Case& c : cases) {
    Lines lines = diversionCards(0.0f, 0.0f, "D", rating(c.inflow, {}), 0).lines;
    ASSERT_EQ(lines.size(), 7u) << c.card;
    EXPECT_EQ(lines[3], c.card);
  }
}

TEST(DiversionCards, RatingOfTenRowsTakesOneCardAndOfTwelveTwo) {
  std::vector<float> inflow;
  std::vector<float> diverted;
  for (int k = 0; k < 12; ++k) {
    inflow.push_back(10.0f * static_cast<float>(k));
    diverted.push_back(static_cast<float>(k));
  }
  Lines ten = diversionCards(0.0f, 0.0f, "D",
                             rating(std::vector<float>(inflow.begin(), inflow.begin() + 10),
                                    std::vector<float>(diverted.begin(), diverted.begin() + 10)),
                             0)
                  .lines;
  EXPECT_EQ(ten,
            (Lines{kHeading, "DT     D     0.0", kInflowComment,
                   "DI   0.0    10.0    20.0    30.0    40.0    50.0    60.0    70.0    80.0    90.0", kDivertedComment,
                   "DQ   0.0     1.0     2.0     3.0     4.0     5.0     6.0     7.0     8.0     9.0", "ZW C=FLOW"}));

  Lines twelve = diversionCards(0.0f, 0.0f, "D", rating(inflow, diverted), 0).lines;
  ASSERT_EQ(twelve.size(), 9u);
  EXPECT_EQ(twelve[4], "DI 100.0   110.0");
  EXPECT_EQ(twelve[7], "DQ  10.0    11.0");
}

TEST(DiversionCards, NameFillsSixColumnsRightJustified) {
  EXPECT_EQ(diversionCards(10.0f, 1.25f, "ABCDEFGH", {}, -1).lines[1], "DTABCDEF     1.3");
}

TEST(DiversionCards, ValueThatIsNotANumberWritesNothing) {
  StationCards cards = diversionCards(std::numeric_limits<float>::infinity(), 0.0f, "D", {}, -1);
  EXPECT_EQ(cards.status, engineStatus(EngineError::General));
  EXPECT_TRUE(cards.lines.empty());

  // A rating value that reaches the deck.
  cards = diversionCards(0.0f, 0.0f, "D", rating({0, 50, 100}, {0, std::numeric_limits<float>::quiet_NaN(), 20}), 0);
  EXPECT_EQ(cards.status, engineStatus(EngineError::General));
  EXPECT_TRUE(cards.lines.empty());
}

}  // namespace
}  // namespace velmora::engine::testing
