#include "engine/internal/subbasin_losses.h"

#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/internal/engine_state.h"
#include "engine/tests/deck_capture.h"
#include "engine/tests/subbasin_fixture.h"

namespace velmora::engine {
namespace {

using testing::cell;
using testing::FixtureTables;
using testing::linesWrittenBy;

class SubbasinLossesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string folder = tables_.folder();
    SETPATH(folder.data(), static_cast<std::int32_t>(folder.size()));
    auto table = READLOSSTABLE();
    ASSERT_TRUE(table.has_value());
    table_ = *table;
  }

  // Half of the subbasin R01 on soil B, 30 % R02 on C, 20 % R03 on D, in
  // the unit given by scale (1 for fractions): RTIMP 0.5 × 80 + 0.3 × 40 =
  // 52 %, CNSTL 0.5 × 0.30 + 0.3 × 0.25 + 0.2 × 0.10 = 0.245 in/h.
  static LandUseBySoilGroup mixedLandUse(float scale) {
    LandUseBySoilGroup amounts{};
    amounts[cell(1, 1)] = 0.5f * scale;
    amounts[cell(2, 2)] = 0.3f * scale;
    amounts[cell(3, 3)] = 0.2f * scale;
    return amounts;
  }

  FixtureTables tables_;
  LossTable table_;
};

TEST_F(SubbasinLossesTest, PercentsFractionsSquareMilesAndAcresWeighAlike) {
  const float area = 0.5f;
  struct Case {
    const char* unit;
    float scale;
  };
  for (const Case& c :
       std::vector<Case>{{"percent", 100.0f}, {"fractions", 1.0f}, {"square miles", area}, {"acres", 640.0f * area}}) {
    LandUseBySoilGroup amounts = mixedLandUse(c.scale);
    EXPECT_NEAR(COMPCNSTL(area, table_.lossRates, amounts), 0.245f, 1e-6f) << c.unit;
    EXPECT_EQ(amounts, mixedLandUse(c.scale)) << c.unit << ": CNSTL weighs a copy";
    EXPECT_NEAR(COMPRTIMP(area, table_.percentImpervious, amounts), 52.0f, 1e-4f) << c.unit;
    for (std::size_t k = 0; k < amounts.size(); ++k) {
      EXPECT_NEAR(amounts[k], mixedLandUse(1.0f)[k], 1e-7f) << c.unit << ": RTIMP leaves fractions, cell " << k;
    }
  }
}

TEST_F(SubbasinLossesTest, UnitIsTakenFromTheFirstTotalThatFits) {
  struct Case {
    const char* what;
    float area;
    float total;  // all on R01, soil B (80 % impervious)
    float rtimp;
  };
  for (const Case& c : std::vector<Case>{
           {"100.5 is percent", 0.5f, 100.5f, 80.4f},
           {"1.005 is fractions", 0.5f, 1.005f, 80.4f},
           // A subbasin of about a square mile: fractions before square miles.
           {"1.009 on 1.02 sq mi is fractions", 1.02f, 1.009f, 80.72f},
           {"2.01 on 2 sq mi is square miles", 2.0f, 2.01f, 80.4f},
           // Fits nothing else: acres, whatever was meant (50 of 320 acres).
           {"50 on 0.5 sq mi is acres", 0.5f, 50.0f, 12.5f},
           // The percent and fraction bands include their bounds; the
           // square-mile band does not (2.02 of 1280 acres).
           {"101 is percent", 0.5f, 101.0f, 80.8f},
           {"0.99 is fractions", 0.5f, 0.99f, 79.2f},
           {"2.02 on 2 sq mi is acres", 2.0f, 2.02f, 0.12625f},
       }) {
    LandUseBySoilGroup amounts{};
    amounts[cell(1, 1)] = c.total;
    EXPECT_NEAR(COMPRTIMP(c.area, table_.percentImpervious, amounts), c.rtimp, 1e-3f) << c.what;
  }
}

TEST_F(SubbasinLossesTest, LossRateWeighsTheAmountsAsGivenAfterImperviousness) {
  // 50 acres of a 0.5 sq mi subbasin fit no total but acres. Percent
  // impervious then leaves the amounts as fractions (0.156 in all), which
  // must not be taken for acres a second time when the loss rate is weighed.
  LandUseBySoilGroup amounts{};
  amounts[cell(1, 1)] = 50.0f;
  SubbasinLosses losses{.areaSqMi = 0.5f, .landUseAmounts = amounts};
  linesWrittenBy([&] { EXPECT_EQ(computeSubbasinLosses(losses), 0); });
  EXPECT_NEAR(losses.percentImpervious, 12.5f, 1e-4f);
  EXPECT_NEAR(losses.infiltrationRate, 50.0f / 320.0f * 0.30f, 1e-6f);
}

TEST_F(SubbasinLossesTest, AllZeroLandUseGivesNoImperviousnessAndNoLoss) {
  LandUseBySoilGroup zeros{};
  EXPECT_EQ(COMPCNSTL(0.5f, table_.lossRates, zeros), 0.0f);
  EXPECT_EQ(COMPRTIMP(0.5f, table_.percentImpervious, zeros), 0.0f);
}

TEST_F(SubbasinLossesTest, LuCardTakesStrtlFromTable51ByRecurrenceInterval) {
  for (auto [interval, strtl, card] :
       std::vector<std::tuple<std::int32_t, float, std::string>>{{2, 0.20f, "LU  0.20   0.245  52.000"},
                                                                 {100, 0.45f, "LU  0.45   0.245  52.000"},
                                                                 {500, 0.55f, "LU  0.55   0.245  52.000"}}) {
    float looked = -1.0f;
    std::vector<std::string> lines =
        linesWrittenBy([&, &interval = interval] { EXPECT_EQ(LUCARD(interval, 0.245f, 52.0f, looked, false), 0); });
    EXPECT_EQ(lines, (std::vector<std::string>{"*  STRTL   CNSTL   RTIMP", card})) << interval;
    EXPECT_FLOAT_EQ(looked, strtl) << interval;
  }
}

TEST_F(SubbasinLossesTest, GivenStrtlNeedsNoTable) {
  tables_.remove("5_1.txt");
  float given = 1.25f;
  std::vector<std::string> lines = linesWrittenBy([&] { EXPECT_EQ(LUCARD(0, 0.1f, 12.5f, given, true), 0); });
  EXPECT_EQ(lines.back(), "LU  1.25   0.100  12.500");
  EXPECT_EQ(given, 1.25f);
}

TEST_F(SubbasinLossesTest, LuCardFailsWithoutAUsableTable51) {
  const std::int32_t notFound = engineStatus(EngineError::TableFileNotFound);
  auto luCard = [](std::int32_t interval) {
    float strtl = -1.0f;
    std::int32_t status = kEngineOk;
    std::vector<std::string> lines = linesWrittenBy([&] { status = LUCARD(interval, 0.1f, 10.0f, strtl, false); });
    EXPECT_TRUE(lines.empty()) << "no LU card without STRTL";
    EXPECT_EQ(strtl, -1.0f);
    return status;
  };
  EXPECT_EQ(luCard(20), notFound);
  EXPECT_EQ(
      engineState().failureDetail,
      "the recurrence interval 20"
      " years is none of the recurrence intervals of the county tables: 2, 5, 10, 25, 50, 100, 200 and 500 years");

  std::string header = "h\nh\nh\nh\n";
  tables_.write("5_1.txt", header + "2-year          0.50\n5-year          0.50\n");
  EXPECT_EQ(luCard(2), notFound) << "a table of two rows";

  std::string rows;
  for (int k = 0; k < 8; ++k) rows += k == 5 ? "100-year        0,50\n" : "any year        0.50\n";
  tables_.write("5_1.txt", header + rows);
  EXPECT_EQ(luCard(2), notFound) << "a field that cannot be read";

  tables_.remove("5_1.txt");
  EXPECT_EQ(luCard(2), notFound);
}

TEST_F(SubbasinLossesTest, LuCardNeverShowsANonFiniteValue) {
  float strtl = 0.5f;
  std::vector<std::string> lines = linesWrittenBy(
      [&] { EXPECT_EQ(LUCARD(100, std::nanf(""), 10.0f, strtl, true), engineStatus(EngineError::General)); });
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace velmora::engine
