#include <array>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "engine/tests/subbasin_fixture.h"
#include "engine/unit_graph_length.h"
#include "platform/base/fortran_format.h"
#include "platform/core/number_text.h"

namespace velmora::engine::testing {
namespace {

// Runoff volume of one inch over one square mile, in cfs-days.
constexpr double kInchOverSquareMile = 640.0 * 43560.0 / 12.0 / 86400.0;

// One subbasin as the executor passes it to SUBBASIN for a design storm.
struct SubbasinCall {
  std::int32_t interval = 100;
  std::int32_t useFactor = 0;
  float lag = 99.5f;
  float area = 0.5f;
  std::int32_t duration = 24;
  float length = 5280.0f;
  float centroidLength = 2640.0f;
  float slope = 0.01f;
  float infiltrationRate = 0.0f;
  std::int32_t infiltrationRateGiven = 0;
  float percentImpervious = 0.0f;
  std::int32_t percentImperviousGiven = 0;
  float basinN = 0.0f;
  std::int32_t basinNGiven = 0;
  std::array<float, 36> basinNFractions{};
  std::array<float, 54> landUse{};
  std::string partA = "MYPROJ";
  float initialLoss = 0.0f;
  std::int32_t initialLossGiven = 0;
};

// Half of the subbasin R01 on soil B, 30 % R02 on C, 20 % R03 on D, in
// percent: with the fixture's table 5-2, RTIMP 52 % and CNSTL 0.245 in/h.
SubbasinCall mixedSubbasin() {
  SubbasinCall c;
  c.landUse[cell(1, 1)] = 50.0f;
  c.landUse[cell(2, 2)] = 30.0f;
  c.landUse[cell(3, 3)] = 20.0f;
  return c;
}

std::int32_t subbasin(SubbasinCall& c) {
  return ENGINE_EXPORT(SUBBASIN)(&c.interval, &c.useFactor, &c.lag, &c.area, &c.duration, &c.length, &c.centroidLength,
                                 &c.slope, &c.infiltrationRate, &c.infiltrationRateGiven, &c.percentImpervious,
                                 &c.percentImperviousGiven, &c.basinN, &c.basinNGiven, c.basinNFractions.data(),
                                 c.landUse.data(), c.partA.data(), length(c.partA), &c.initialLoss,
                                 &c.initialLossGiven);
}

std::vector<std::string> stationLines(SubbasinCall& c, std::int32_t expectedStatus = 0) {
  return linesWrittenByExports([&] { EXPECT_EQ(subbasin(c), expectedStatus); });
}

// The ordinates of the UI cards among the lines ("UI" F6.d 9(F8.d)).
std::vector<double> uiOrdinates(const std::vector<std::string>& lines) {
  std::vector<double> ordinates;
  for (const std::string& line : lines) {
    if (line.rfind("UI", 0) != 0) continue;
    std::size_t start = 2;
    for (std::size_t width = 6; start < line.size(); start += width, width = 8) {
      ordinates.push_back(core::readNumber(line.substr(start, width)).value);
    }
  }
  return ordinates;
}

std::size_t countOf(const std::vector<std::string>& lines, const std::string& prefix) {
  std::size_t count = 0;
  for (const std::string& line : lines) count += line.rfind(prefix, 0) == 0 ? 1 : 0;
  return count;
}

// The runoff volume of one-minute ordinates, as a fraction of one inch
// over the area.
double volumeInInches(const std::vector<double>& ordinates, double areaSqMi) {
  double cfsMinutes = std::accumulate(ordinates.begin(), ordinates.end(), 0.0);
  return cfsMinutes / 1440.0 / (areaSqMi * kInchOverSquareMile);
}

class SubbasinStationTest : public ::testing::Test {
 protected:
  void SetUp() override { setTableFolder(tables_.folder()); }
  FixtureTables tables_;
};

TEST_F(SubbasinStationTest, WritesTheWholeStationInCardOrder) {
  SubbasinCall c = mixedSubbasin();
  std::vector<std::string> lines = stationLines(c);
  const std::vector<std::string> head = {
      "*",
      "* Precipitation losses computation (Chapter 5)",
      "*   Computing RTIMP (percent impervious) from land use and table 5-2",
      "*   Computing CNSTL (infiltration rate) from soil type and table 5-2",
      "*  TAREA   subbasin area (sq mi)",
      "BA0.5000",
      "*  STRTL   CNSTL   RTIMP",
      "LU  0.45   0.245  52.000",
      "*",
      "* Runoff hydrograph computation (Chapter 6)",
      "*   Using basin lag:  99.5 minutes",
      "*   Using unit duration (Step 2): 1. min",
      "*   Lag Time + Unit Duration / 2 (Step 3):100.00000",
      "*   Volume of runoff (Step 4) V=   13.444445",
  };
  ASSERT_EQ(lines.size(), head.size() + 50 + 1);  // TL 100: 500 ordinates
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head);
  // Peak 24.00 × V / TL in hours = 193.6 cfs at minute 100: two decimals.
  EXPECT_EQ(lines[head.size()], "UI  1.94    3.87    5.81    7.74    9.68   11.62   13.55   15.49   17.42   19.36");
  EXPECT_EQ(lines[head.size() + 9], "UI176.18  178.11  180.05  181.98  183.92  185.86  187.79  189.73  191.66  193.60");
  std::string zeros = "UI  0.00";
  for (int k = 0; k < 9; ++k) zeros += "    0.00";
  EXPECT_EQ(lines[head.size() + 49], zeros);
  EXPECT_EQ(lines.back(), "ZW C=FLOW F=100YR-24HR A=MYPROJ");

  // What went back to the caller.
  EXPECT_NEAR(c.percentImpervious, 52.0f, 1e-4f);
  EXPECT_NEAR(c.infiltrationRate, 0.245f, 1e-6f);
  EXPECT_FLOAT_EQ(c.initialLoss, 0.45f);
  EXPECT_EQ(c.lag, 99.5f);
  EXPECT_NEAR(c.landUse[cell(1, 1)], 0.5f, 1e-7f);
}

TEST_F(SubbasinStationTest, UnitHydrographRunsToTheLastTableTimeAndCarriesOneInch) {
  // TL = 100.5 and the table ends at 500 %: ordinates to minute 502.
  SubbasinCall c = mixedSubbasin();
  c.lag = 100.0f;
  std::vector<std::string> lines = stationLines(c);
  std::vector<double> ordinates = uiOrdinates(lines);
  EXPECT_EQ(ordinates.size(), 502u);
  EXPECT_EQ(countOf(lines, "UI"), 51u);
  EXPECT_NEAR(volumeInInches(ordinates, c.area), 1.0, 0.001);
}

TEST_F(SubbasinStationTest, LagBelowFiveMinutesIsRaisedForTheCaller) {
  SubbasinCall c = mixedSubbasin();
  c.lag = 3.0f;
  std::vector<std::string> lines = stationLines(c);
  EXPECT_EQ(lines[10], "*   (Note: lag increased to lower limit; see Table 9-1)");
  EXPECT_EQ(lines[11], "*   Using basin lag:   5.0 minutes");
  EXPECT_EQ(lines[13], "*   Lag Time + Unit Duration / 2 (Step 3):  5.50000");
  EXPECT_EQ(c.lag, 5.0f);
  EXPECT_EQ(uiOrdinates(lines).size(), 27u);  // 5 × 5.5 minutes
}

TEST_F(SubbasinStationTest, GivenLossValuesPassThroughWithoutTable52) {
  tables_.remove("5_2.txt");
  SubbasinCall c = mixedSubbasin();
  c.percentImpervious = 25.0f;
  c.percentImperviousGiven = -1;
  c.infiltrationRate = 0.3f;
  c.infiltrationRateGiven = -1;
  std::vector<std::string> lines = stationLines(c);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
            (std::vector<std::string>{"*", "* Precipitation losses computation (Chapter 5)",
                                      "*  TAREA   subbasin area (sq mi)", "BA0.5000", "*  STRTL   CNSTL   RTIMP",
                                      "LU  0.45   0.300  25.000"}));
  EXPECT_EQ(c.landUse[cell(1, 1)], 50.0f) << "the land use is left as given";
}

TEST_F(SubbasinStationTest, HistoricalStormUsesItsInitialLossAndHistStorm) {
  tables_.remove("5_1.txt");
  SubbasinCall c = mixedSubbasin();
  c.interval = 25;  // the lag frequency factor's year
  c.duration = 0;
  c.initialLoss = 0.8f;
  c.initialLossGiven = -1;
  std::vector<std::string> lines = stationLines(c);
  EXPECT_EQ(lines[7], "LU  0.80   0.245  52.000");
  EXPECT_EQ(lines.back(), "ZW C=FLOW F=HIST-STORM A=MYPROJ");

  // Without a part A the F part keeps its field of 30 characters.
  c.partA.clear();
  EXPECT_EQ(stationLines(c).back(), "ZW C=FLOW F=HIST-STORM" + std::string(20, ' '));
}

TEST_F(SubbasinStationTest, MissingTablesEndTheStationBeforeItsZwCard) {
  const std::int32_t notFound = engineStatus(EngineError::TableFileNotFound);
  struct Case {
    const char* table;
    std::int32_t interval;
    std::string lastLine;
  };
  for (const Case& k : std::vector<Case>{
           {"5_2.txt", 100, "* Precipitation losses computation (Chapter 5)"},
           {"5_1.txt", 100, "BA0.5000"},
           {"", 20, "BA0.5000"},  // no STRTL for an unlisted interval
           {"6_1.txt", 100, "*   Volume of runoff (Step 4) V=   13.444445"},
       }) {
    FixtureTables tables;
    setTableFolder(tables.folder());
    if (*k.table != '\0') tables.remove(k.table);
    SubbasinCall c = mixedSubbasin();
    c.interval = k.interval;
    std::vector<std::string> lines = stationLines(c, notFound);
    ASSERT_FALSE(lines.empty()) << k.table;
    EXPECT_EQ(lines.back(), k.lastLine) << k.table;
  }
}

TEST_F(SubbasinStationTest, UnitGraphShorterThanAMinuteIsAnError) {
  std::string table = "header\nheader\n";
  for (int line = 0; line < 20; ++line) {
    for (int pair = 0; pair < 6; ++pair) table += "     0.1  1000";
    table += "\n";
  }
  tables_.write("6_1.txt", table);
  SubbasinCall c = mixedSubbasin();
  c.lag = 5.0f;
  std::vector<std::string> lines = stationLines(c, engineStatus(EngineError::TableFileNotFound));
  EXPECT_EQ(countOf(lines, "UI"), 0u);
  EXPECT_EQ(countOf(lines, "ZW"), 0u);
}

// Cut at HEC-1's 3000 ordinates, a unit hydrograph would carry less than
// its inch of runoff: the station notes the cut and fails there, without UI
// or ZW cards, saying what the lag needs and what HEC-1 takes.
TEST_F(SubbasinStationTest, UnitHydrographLongerThanHec1TakesFailsAfterItsNote) {
  SubbasinCall c = mixedSubbasin();
  c.lag = 700.0f;  // 5 × 700.5 minutes
  std::string detail;
  const std::vector<std::string> lines = linesWrittenByExports([&] {
    EXPECT_EQ(subbasin(c), engineStatus(EngineError::UndefinedCode200b));
    detail = failureDetail();
  });
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[13], "*   Volume of runoff (Step 4) V=   13.444445");
  EXPECT_EQ(lines[14], "* ERROR: UI records exceed maximum array size, truncated at 3000");
  EXPECT_EQ(lines[15], "* Suggest reducing basin size");
  EXPECT_EQ(detail,
            "the lag of 700 minutes is too long for HEC-1's unit hydrograph: the county's unit graph (6_1.txt) runs "
            "to 500 % of the lag plus half a minute, 3502 one-minute ordinates, and HEC-1 takes at most 3000: a lag "
            "of at most 599.6 minutes, or divide the subbasin into smaller ones");
}

// A dimensionless unit graph of 120 pairs whose times run evenly to
// lastTimePercent, laid out as 6_1.txt.
std::string unitGraphEndingAt(float lastTimePercent) {
  std::string table = "header\nheader\n";
  for (int line = 0; line < 20; ++line) {
    for (int pair = 0; pair < 6; ++pair) {
      const int k = line * 6 + pair + 1;
      table += base::formatFixed(lastTimePercent * static_cast<float>(k) / 120.0f, 8, 3);
      table += k == 120 ? "     0" : "  1000";
    }
    table += "\n";
  }
  return table;
}

// The engine counts ordinates by the rule the checks before a run count
// with (engine/unit_graph_length.h), on the table it reads: the longest lag
// the rule finds for the table's last time gives all 3000 ordinates, the
// next 32-bit real is refused, and the refusal gives that table's limit.
TEST_F(SubbasinStationTest, TheLongestLagOfItsTableGivesAllOrdinatesAndTheNextIsRefused) {
  struct Case {
    float lastTimePercent;
    std::string limit;
  };
  for (const Case& k : {Case{500.0f,
                             "500 % of the lag plus half a minute, 3001 one-minute ordinates, and HEC-1 "
                             "takes at most 3000: a lag of at most 599.6 minutes"},
                        Case{250.0f,
                             "250 % of the lag plus half a minute, 3001 one-minute ordinates, and HEC-1 "
                             "takes at most 3000: a lag of at most 1199.8 minutes"}}) {
    SCOPED_TRACE(k.lastTimePercent);
    if (k.lastTimePercent != kUnitGraphLastTimePercent) tables_.write("6_1.txt", unitGraphEndingAt(k.lastTimePercent));
    SubbasinCall longest = mixedSubbasin();
    longest.lag = longestUnitGraphLag(k.lastTimePercent);
    std::vector<std::string> lines = stationLines(longest);
    EXPECT_EQ(countOf(lines, "* ERROR"), 0u);
    EXPECT_EQ(uiOrdinates(lines).size(), 3000u);
    EXPECT_EQ(lines.back(), "ZW C=FLOW F=100YR-24HR A=MYPROJ");

    SubbasinCall next = mixedSubbasin();
    next.lag = std::nextafter(longest.lag, INFINITY);
    std::string detail;
    lines = linesWrittenByExports([&] {
      EXPECT_EQ(subbasin(next), engineStatus(EngineError::UndefinedCode200b));
      detail = failureDetail();
    });
    EXPECT_EQ(countOf(lines, "* ERROR: UI records exceed maximum array size"), 1u);
    EXPECT_EQ(countOf(lines, "UI"), 0u);
    EXPECT_NE(detail.find(k.limit), std::string::npos) << detail;
  }
}

TEST_F(SubbasinStationTest, UnitHydrographOfJustUnder3001MinutesIsNotCut) {
  // TL = 600.1: the table's last time, 500 %, falls at minute 3000.5, whose
  // whole minutes do not exceed 3000.
  SubbasinCall c = mixedSubbasin();
  c.lag = 599.6f;
  std::vector<std::string> lines = stationLines(c);
  EXPECT_EQ(countOf(lines, "* ERROR"), 0u);
  EXPECT_EQ(countOf(lines, "* Suggest"), 0u);
  EXPECT_EQ(uiOrdinates(lines).size(), 3000u);
  EXPECT_EQ(lines.back(), "ZW C=FLOW F=100YR-24HR A=MYPROJ");
}

TEST_F(SubbasinStationTest, NonFiniteValuesNeverReachTheDeck) {
  SubbasinCall zeroArea = mixedSubbasin();
  zeroArea.area = 0.0f;
  zeroArea.landUse[cell(1, 1)] = 10.0f;  // a total of 60: acres of no area
  SubbasinCall noLag = mixedSubbasin();
  noLag.lag = std::nanf("");
  SubbasinCall givenNaN = mixedSubbasin();
  givenNaN.percentImpervious = INFINITY;
  givenNaN.percentImperviousGiven = -1;
  for (SubbasinCall* c : {&zeroArea, &noLag, &givenNaN}) {
    std::vector<std::string> lines = stationLines(*c, engineStatus(EngineError::General));
    for (const std::string& line : lines) EXPECT_FALSE(showsNonFinite(line)) << line;
    EXPECT_EQ(countOf(lines, "ZW"), 0u);
  }
}

// The shipped unit graph ends where the checks before a run count it to
// end: the longest lag they let pass runs with all 3000 ordinates and the
// inch of runoff, and the next 32-bit real is refused.
TEST(ShippedTables, TheLongestLagTheChecksPassGivesAWholeUnitHydrograph) {
  setTableFolder(VELMORA_BIN_DIR);
  SubbasinCall c = mixedSubbasin();
  c.area = 2.0f;
  c.lag = kLongestUnitGraphLag;
  const std::vector<std::string> lines = stationLines(c);
  EXPECT_EQ(countOf(lines, "* ERROR"), 0u);
  const std::vector<double> ordinates = uiOrdinates(lines);
  EXPECT_EQ(ordinates.size(), 3000u);
  EXPECT_NEAR(volumeInInches(ordinates, c.area), 1.0, 0.005);
  EXPECT_EQ(lines.back(), "ZW C=FLOW F=100YR-24HR A=MYPROJ");

  c.lag = std::nextafter(kLongestUnitGraphLag, INFINITY);
  EXPECT_EQ(countOf(stationLines(c, engineStatus(EngineError::UndefinedCode200b)), "UI"), 0u);
}

TEST(ShippedTables, UnitHydrographCarriesOneInchOfRunoff) {
  setTableFolder(VELMORA_BIN_DIR);
  struct Case {
    float area;
    float lag;
  };
  for (const Case& k :
       std::vector<Case>{{0.05f, 5.0f}, {0.75f, 30.0f}, {3.2f, 57.3f}, {12.0f, 180.0f}, {150.0f, 420.0f}}) {
    SubbasinCall c = mixedSubbasin();
    c.area = k.area;
    c.lag = k.lag;
    std::vector<std::string> lines = stationLines(c);
    EXPECT_EQ(lines.back(), "ZW C=FLOW F=100YR-24HR A=MYPROJ");
    std::vector<double> ordinates = uiOrdinates(lines);
    EXPECT_EQ(ordinates.size(), static_cast<std::size_t>(5.0f * (k.lag + 0.5f))) << k.area << " sq mi";
    EXPECT_NEAR(volumeInInches(ordinates, k.area), 1.0, 0.005) << k.area << " sq mi, lag " << k.lag;
  }
}

}  // namespace
}  // namespace velmora::engine::testing
