#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/tests/subbasin_fixture.h"
#include "platform/base/testing/child_part.h"
#include "platform/base/testing/descriptor_limit.h"

namespace velmora::engine::testing {
namespace {

constexpr float kFeetPerMile = 5280.0f;

// One subbasin as the executor passes it to COMPLAG.
struct LagCall {
  float basinN = 0.0f;
  std::int32_t basinNGiven = 0;
  std::array<float, 36> fractions{};
  float area = 1.0f;
  float length = kFeetPerMile;              // 1 mile
  float centroidLength = kFeetPerMile / 2;  // 0.5 mile
  float slope = 1.0f / kFeetPerMile;        // 1 foot per mile
  std::int32_t fractionFlag = 0;
  std::int32_t interval = 10;
  std::int32_t useFactor = 0;
  float lag = -1.0f;
};

// The county's lag equation in its textbook form: 26 n (L Lc / √S)^0.33
// hours, with L and Lc in miles and S in feet per mile.
double textbookLagMinutes(const LagCall& c, double n) {
  double l = c.length / 5280.0;
  double lc = c.centroidLength / 5280.0;
  double s = c.slope * 5280.0;
  return 60.0 * 26.0 * n * std::pow(l * lc / std::sqrt(s), 0.33);
}

class BasinLagTest : public ::testing::Test {
 protected:
  void SetUp() override { setTableFolder(tables_.folder()); }

  std::int32_t compLag(LagCall& c) {
    return ENGINE_EXPORT(COMPLAG)(&c.basinN, &c.basinNGiven, c.fractions.data(), &c.area, &c.length, &c.centroidLength,
                                  &c.slope, &c.fractionFlag, &c.interval, &c.useFactor, &c.lag);
  }

  std::vector<std::string> lagLines(LagCall& c, std::int32_t expectedStatus = 0) {
    return linesWrittenByExports([&] {
      EXPECT_EQ(compLag(c), expectedStatus);
      detail_ = failureDetail();
    });
  }

  // Shares in percent: R01 developed 40 and undeveloped 10, R13 developed
  // 30, R18 undeveloped 20.
  static LagCall composite() {
    LagCall c;
    c.fractions[cell(1, 1)] = 40.0f;
    c.fractions[cell(1, 2)] = 10.0f;
    c.fractions[cell(13, 1)] = 30.0f;
    c.fractions[cell(18, 2)] = 20.0f;
    return c;
  }

  FixtureTables tables_;
  // The failure detail of the last COMPLAG.
  std::string detail_;
};

TEST_F(BasinLagTest, GivenBasinNWritesOnlyTheEquationAndTheLagWithoutAnyFactor) {
  LagCall c;
  c.basinN = 0.05f;
  c.basinNGiven = -1;
  c.useFactor = 1;
  tables_.remove("7_1.txt");
  tables_.remove("7_6.txt");
  EXPECT_EQ(lagLines(c), (std::vector<std::string>{
                             "*   Equation (7-1) with L=  1.0000, Lc=  0.5000, S=    1.000, n=0.0500",
                             "*   Resulting lag:   62.1 minutes",
                         }));
  EXPECT_NEAR(c.lag, textbookLagMinutes(c, 0.05), 1e-4);
}

TEST_F(BasinLagTest, FactorScalesOnlyTheDevelopedNOfTheFirstTwelveLandUses) {
  LagCall c = composite();
  c.useFactor = 1;  // 10 years: 1.3
  std::vector<std::string> lines = lagLines(c);
  ASSERT_EQ(lines.size(), 1u + 3u + 1u + 18u + 1u + 2u);
  EXPECT_EQ(lines[0],
            "*   Lag frequency factor of 1.3 (Table 7-6) for frequency  10 years will be applied as required");
  EXPECT_EQ(lines[1], "*   Basin \"n\" composition (based on Table 7-1)");
  EXPECT_EQ(lines[2], "*              Developed                 Undeveloped");
  EXPECT_EQ(lines[3], "*          n   adj n   fract           n   adj n   fract    ");
  const std::string rule = "*   " + std::string(52, '-');
  EXPECT_EQ(lines[4], rule);
  auto row = [&](int landUse) { return lines[4 + landUse]; };
  EXPECT_EQ(row(1), "*      0.040  0.0520  0.4000       0.080  0.0800  0.1000");
  EXPECT_EQ(row(2), "*      0.020  0.0260  0.0000       0.030  0.0300  0.0000");
  EXPECT_EQ(row(12), "*      0.020  0.0260  0.0000       0.030  0.0300  0.0000");
  EXPECT_EQ(row(13), "*      0.060  0.0600  0.3000       0.100  0.1000  0.0000");
  EXPECT_EQ(row(18), "*      0.030  0.0300  0.0000       0.050  0.0500  0.2000");
  EXPECT_EQ(lines[23], rule);
  // n = 0.4 × 0.052 + 0.3 × 0.060 + 0.1 × 0.080 + 0.2 × 0.050
  EXPECT_EQ(lines[24], "*   Equation (7-1) with L=  1.0000, Lc=  0.5000, S=    1.000, n=0.0568");
  EXPECT_EQ(lines[25], "*   Resulting lag:   70.5 minutes");
  EXPECT_NEAR(c.lag, textbookLagMinutes(c, 0.0568), 1e-3);
}

TEST_F(BasinLagTest, WithoutTheFactorAdjustedNEqualsTableN) {
  LagCall c = composite();
  tables_.remove("7_6.txt");  // not needed without the factor
  std::vector<std::string> lines = lagLines(c);
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[0], "*   No lag frequency factor will be applied");
  EXPECT_EQ(lines[5], "*      0.040  0.0400  0.4000       0.080  0.0800  0.1000");
  EXPECT_EQ(lines[16], "*      0.020  0.0200  0.0000       0.030  0.0300  0.0000");
  EXPECT_EQ(lines[24], "*   Equation (7-1) with L=  1.0000, Lc=  0.5000, S=    1.000, n=0.0520");
  EXPECT_NEAR(c.lag, textbookLagMinutes(c, 0.052), 1e-3);
}

TEST_F(BasinLagTest, SharesComeBackAsFractionsWhateverTheirUnit) {
  // Percent, fractions, square miles (area 0.5) and acres (320 acres).
  for (float scale : {100.0f, 1.0f, 0.5f, 320.0f}) {
    LagCall c;
    c.area = 0.5f;
    c.fractions[cell(1, 1)] = 0.25f * scale;
    c.fractions[cell(13, 1)] = 0.75f * scale;
    ASSERT_EQ(compLag(c), 0);
    EXPECT_FLOAT_EQ(c.fractions[cell(1, 1)], 0.25f) << "scale " << scale;
    EXPECT_FLOAT_EQ(c.fractions[cell(13, 1)], 0.75f) << "scale " << scale;
    EXPECT_NEAR(c.lag, textbookLagMinutes(c, 0.25 * 0.040 + 0.75 * 0.060), 1e-3) << "scale " << scale;
  }
}

TEST_F(BasinLagTest, MissingTablesAndUnlistedIntervalsFailWithoutALag) {
  LagCall unlisted = composite();
  unlisted.useFactor = 1;
  unlisted.interval = 20;
  EXPECT_TRUE(lagLines(unlisted, engineStatus(EngineError::InvalidRecurrenceInterval)).empty());
  EXPECT_EQ(unlisted.lag, -1.0f);
  EXPECT_EQ(
      detail_,
      "the recurrence interval 20"
      " years is none of the recurrence intervals of the county tables: 2, 5, 10, 25, 50, 100, 200 and 500 years");

  tables_.remove("7_1.txt");
  LagCall noBasinNTable = composite();
  noBasinNTable.useFactor = 1;
  EXPECT_EQ(lagLines(noBasinNTable, engineStatus(EngineError::TableFileNotFound)),
            std::vector<std::string>{
                "*   Lag frequency factor of 1.3 (Table 7-6) for frequency  10 years will be applied as required"});
  EXPECT_EQ(noBasinNTable.lag, -1.0f);

  tables_.remove("7_6.txt");
  LagCall noFactorTable = composite();
  noFactorTable.useFactor = 1;
  EXPECT_TRUE(lagLines(noFactorTable, engineStatus(EngineError::TableFileNotFound)).empty());

  // A table with an unreadable field counts as missing.
  std::string factors = "h\nh\nh\nFactor           1.2  1.1  x.x  1.0  1.0  1.0  1.0  1.0\n";
  tables_.write("7_6.txt", factors);
  EXPECT_EQ(compLag(noFactorTable), engineStatus(EngineError::TableFileNotFound));
}

// A table that cannot be read is named with the system's reason: missing,
// a folder in its place, or no file descriptor left to open it with.
TEST_F(BasinLagTest, ATableThatCannotBeReadIsNamedWithTheSystemsReason) {
  const std::string table = tables_.folder() + "/7_1.txt";
  LagCall c = composite();
  tables_.remove("7_1.txt");
  EXPECT_EQ(compLag(c), engineStatus(EngineError::TableFileNotFound));
  EXPECT_EQ(failureDetail(), "the file " + table + " cannot be read: No such file or directory");

  std::filesystem::create_directory(table);
  EXPECT_EQ(compLag(c), engineStatus(EngineError::TableFileNotFound));
  EXPECT_EQ(failureDetail(), "the file " + table + " cannot be read: a folder, not a regular file");
  std::filesystem::remove(table);

  std::filesystem::copy_file(std::filesystem::path(VELMORA_TEST_SOURCE_DIR) / "tests/fixtures/subbasin/7_1.txt", table);
  const auto ran = base::testing::runInChild(
      [] { return base::testing::lowerDescriptorLimit(64); },
      [&] {
        LagCall crowded = composite();
        std::int32_t status = 0;
        std::string detail;
        {
          const base::testing::DescriptorsTaken taken;
          status = compLag(crowded);
          detail = failureDetail();
        }
        EXPECT_EQ(status, engineStatus(EngineError::TableFileNotFound));
        EXPECT_EQ(detail, "the file " + table + " cannot be read: Too many open files");
        // With descriptors again, the same call computes its lag.
        EXPECT_EQ(compLag(crowded), 0);
        EXPECT_EQ(failureDetail(), "");
      });
  if (ran != base::testing::ChildPart::Ran) GTEST_SKIP() << "the descriptor limit (RLIMIT_NOFILE) cannot be set here";
}

TEST_F(BasinLagTest, LagThatCannotBeComputedIsZero) {
  struct Case {
    const char* what;
    float length;
    float slope;
    float area;
  };
  for (const Case& k : std::vector<Case>{{"zero length", 0.0f, 1.0f / kFeetPerMile, 1.0f},
                                         {"zero slope", kFeetPerMile, 0.0f, 1.0f},
                                         {"negative slope", kFeetPerMile, -0.01f, 1.0f},
                                         {"zero area with acres", kFeetPerMile, 0.01f, 0.0f}}) {
    LagCall c = composite();
    c.fractions[cell(1, 1)] = 45.0f;  // a total of 105: taken as acres
    c.length = k.length;
    c.slope = k.slope;
    c.area = k.area;
    std::vector<std::string> lines = lagLines(c);
    ASSERT_FALSE(lines.empty()) << k.what;
    EXPECT_EQ(lines.back(), "*   Resulting lag:    0.0 minutes") << k.what;
    for (const std::string& line : lines) EXPECT_FALSE(showsNonFinite(line)) << k.what << ": " << line;
    EXPECT_EQ(c.lag, 0.0f) << k.what;
  }
}

TEST(LagBanner, HeadsEachStationAndClosesWithABlankStation) {
  auto banner = [](const std::string& station) {
    return linesWrittenByExports([&] { EXPECT_EQ(ENGINE_EXPORT(LAGBANNER)(station.data(), length(station)), 0); });
  };
  EXPECT_EQ(banner("WS001 "), std::vector<std::string>{"* Lag computation for station WS001"});
  const std::vector<std::string> closing = {"* End of lag computations", "*"};
  EXPECT_EQ(banner(""), closing);
  EXPECT_EQ(banner("   "), closing);
}

}  // namespace
}  // namespace velmora::engine::testing
