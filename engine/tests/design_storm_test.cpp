// DESIGN through the library as the executor binds it, over the small
// fixture tables in tests/storm_tables (their rules are in their headers).
//
// Fixture 100-year depths by duration row: 0.5, 0.8, 1.0, 1.4, 1.8, 2.2,
// 2.5, 3.0, 3.6, 4.2, 4.8, 5.0, 5.5, 6.0, 7.0 in. At area 1 every areal
// factor is 1, so zone 2 at area 1 leaves the depths as read.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/tests/storm_deck.h"
#include "platform/core/number_text.h"

namespace velmora::engine::testing {
namespace {

const std::string kFixtureTables = std::string(VELMORA_TEST_SOURCE_DIR) + "/tests/storm_tables";
const std::string kErrorLine = "* ERROR in precipitation computation";

struct StormArguments {
  std::int32_t zone = 2;
  std::int32_t recInterval = 100;
  std::int32_t duration = 24;
  float elevation = 0.0f;
  std::int32_t adjustment = 0;
  float basinArea = 1.0f;
  float stormArea = 0.0f;
  std::string comment = "Subbasin WS001";
};

class DesignStormTest : public ::testing::Test {
 protected:
  void SetUp() override { useTableFolder(kFixtureTables); }

  std::vector<std::string> design(const StormArguments& a, std::int32_t expectedStatus = 0) {
    return stormLines(folder_, [&] {
      std::int32_t useFreqFactor = 1;
      EXPECT_EQ(ENGINE_EXPORT(DESIGN)(a.comment.data(), length(a.comment), &a.zone, &a.recInterval, &useFreqFactor,
                                      &a.duration, &a.elevation, &a.adjustment, &a.basinArea, &a.stormArea),
                expectedStatus);
      detailOfLastStorm_ = failureDetail();
    });
  }

  // The PI values of a storm that must build.
  std::vector<double> ordinates(const StormArguments& a) { return cardValues(cardsOf(design(a), "PI"), 6, 8); }

  PrivateFolder folder_;
  // The failure detail DESIGN left.
  std::string detailOfLastStorm_;
};

// The line that follows the given one, or "" when there is none.
std::string lineAfter(const std::vector<std::string>& lines, const std::string& line) {
  for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
    if (lines[k] == line) return lines[k + 1];
  }
  return "";
}

// The comment-table row of a duration label: regional, elevation and
// adjusted depth as written.
std::string tableRow(const std::vector<std::string>& lines, const std::string& label) {
  for (const std::string& line : lines) {
    if (line.rfind("* " + label, 0) == 0 && line.size() == 42) return line.substr(12);
  }
  return "label not found: " + label;
}

TEST_F(DesignStormTest, EveryAdjustmentIsAppliedAndDocumentedInTheDeck) {
  StormArguments a;
  a.zone = 3;
  a.elevation = 2000.0f;
  a.basinArea = 15.0f;
  a.stormArea = 99.0f;  // not used: the adjustment flag is 0
  std::vector<std::string> lines = design(a);
  std::vector<std::string> expected = {
      "*  JXMIN    Time interval for input data",
      "IN     5",
      "KM Subbasin WS001",
      "*",
      "* Design storm construction details",
      "*",
      "* Regional multiplier (zone 3) applied:  1.050",
      "* Elevation adjustment applied, elev:2000.",
      "* Areal adjustment using area: 15.000",
      "*   multiplier from table 4-4: 0.9000",
      "*",
      "* Adjusted depths for each duration from table 4-1: frequency: 100",
      "* Duration----Regional------Elev-----Areal (adjustments)",
      // Rows 1-5: x 1.05, + 2 x (0.010 r + 0.005), x 0.90 (table 4-4).
      "* 5-minute      0.5250    0.5550    0.4995",
      "* 10-minute     0.8400    0.8900    0.8010",
      "* 15-minute     1.0500    1.1200    1.0080",
      "* 30-minute     1.4700    1.5600    1.4040",
      "* 1-hour        1.8900    2.0000    1.8000",
      // Rows 6-11: no regional multiplier; table 4-5 columns 1-6 (0.98 ... 0.88).
      "* 2-hour        2.2000    2.3300    2.2834",
      "* 3-hour        2.5000    2.6500    2.5440",
      "* 6-hour        3.0000    3.1700    2.9798",
      "* 12-hour       3.6000    3.7900    3.4868",
      "* 24-hour       4.2000    4.4100    3.9690",
      "* 36-hour-lo    4.8000    5.0300    4.4264",
      // Rows 12 and 13 pass every adjustment unchanged.
      "* 2-day         5.0000    5.0000    5.0000",
      "* 4-day         5.5000    5.5000    5.5000",
      // Rows 14 and 15: elevation rows 12 and 13 of 4-3, columns 7 and 8 of 4-5.
      "* 5-day         6.0000    6.2500    5.3750",
      "* 10-day        7.0000    7.2700    6.1068",
      "* Storm duration:  24, length:  288 ordinates",
      "PB     0",
  };
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected);

  std::vector<double> values = cardValues(cardsOf(lines, "PI"), 6, 8);
  EXPECT_EQ(values.size(), 288u);
  EXPECT_NEAR(total(values), 3.9690, 288 * 0.00005);
}

TEST_F(DesignStormTest, ZonesWithoutElevationAdjustmentKeepTheirRegionalDepths) {
  struct Case {
    std::int32_t zone;
    std::string multiplierLine;
    std::string fiveMinuteRow;
  };
  for (const Case& c : {Case{1, "* Regional multiplier (zone 1) applied:  0.950", "    0.4750    0.4750    0.4750"},
                        Case{2, "* Regional multiplier (zone 2) applied:  1.000", "    0.5000    0.5000    0.5000"}}) {
    SCOPED_TRACE(c.zone);
    StormArguments a;
    a.zone = c.zone;
    a.elevation = 5000.0f;  // ignored outside zone 3
    std::vector<std::string> lines = design(a);
    EXPECT_EQ(lineAfter(lines, "*"), "* Design storm construction details");
    EXPECT_EQ(lineAfter(lines, c.multiplierLine), "* Areal adjustment using area:  1.000");
    EXPECT_EQ(tableRow(lines, "5-minute  "), c.fiveMinuteRow);
    // The regional multiplier touches the 5- to 60-minute rows only.
    EXPECT_EQ(tableRow(lines, "2-hour    "), "    2.2000    2.2000    2.2000");
  }
}

TEST_F(DesignStormTest, ElevationLineShowsZeroAndOverflowsBeyondItsField) {
  StormArguments a;
  a.zone = 3;
  a.elevation = 0.0f;
  std::vector<std::string> lines = design(a);
  EXPECT_EQ(lineAfter(lines, "* Regional multiplier (zone 3) applied:  1.050"),
            "* Elevation adjustment applied, elev:   0.");
  EXPECT_EQ(tableRow(lines, "24-hour   "), "    4.2000    4.2000    4.2000");

  a.elevation = 12000.0f;
  lines = design(a);
  EXPECT_EQ(lineAfter(lines, "* Regional multiplier (zone 3) applied:  1.050"),
            "* Elevation adjustment applied, elev:*****");
  // 4.2 + 12 x 0.105
  EXPECT_EQ(tableRow(lines, "24-hour   "), "    4.2000    5.4600    5.4600");
}

TEST_F(DesignStormTest, AreasOutsideTheTableAreExtrapolatedFromItsEndRows) {
  struct Case {
    float area;
    std::string areaLine;
    std::string multiplierLine;
  };
  // Below the first row: (1, 1.00)-(10, 0.95) continued to 0; above the last:
  // (20, 0.85)-(50, 0.75) continued to 60.
  for (const Case& c :
       {Case{0.0f, "* Areal adjustment using area:  0.000", "*   multiplier from table 4-4: 1.0056"},
        Case{60.0f, "* Areal adjustment using area: 60.000", "*   multiplier from table 4-4: 0.7167"}}) {
    SCOPED_TRACE(c.area);
    StormArguments a;
    a.basinArea = c.area;
    EXPECT_EQ(lineAfter(design(a), c.areaLine), c.multiplierLine);
  }
}

TEST_F(DesignStormTest, AdjustmentFlagSelectsTheStormArea) {
  StormArguments a;
  a.basinArea = 1.0f;
  a.stormArea = 20.0f;
  a.adjustment = 1;
  EXPECT_EQ(lineAfter(design(a), "* Areal adjustment using area: 20.000"), "*   multiplier from table 4-4: 0.8500");
}

TEST_F(DesignStormTest, BalancedStormsPutTheFiveMinuteDepthInTheMiddle) {
  struct Case {
    std::int32_t duration;
    std::size_t length;
    double totalDepth;
    double endIncrement;  // each 5 minutes of the last depth-duration segment
  };
  for (const Case& c : {Case{6, 72, 3.0, 0.0139}, Case{12, 144, 3.6, 0.0083}, Case{24, 288, 4.2, 0.0042}}) {
    SCOPED_TRACE(c.duration);
    StormArguments a;
    a.duration = c.duration;
    std::vector<std::string> lines = design(a);
    EXPECT_EQ(lines[1], "IN     5");

    std::vector<std::string> cards = cardsOf(lines, "PI");
    ASSERT_EQ(cards.size(), (c.length + 9) / 10);
    for (std::size_t k = 0; k + 1 < cards.size(); ++k) EXPECT_EQ(cards[k].size(), 80u) << cards[k];
    std::size_t lastValues = c.length - 10 * (cards.size() - 1);
    EXPECT_EQ(cards.back().size(), 8 + 8 * (lastValues - 1));

    std::vector<double> values = cardValues(cards, 6, 8);
    ASSERT_EQ(values.size(), c.length);
    std::size_t middle = c.length / 2 - 1;             // 0-based ordinate n/2
    EXPECT_DOUBLE_EQ(values[middle], 0.5);             // the 5-minute depth
    EXPECT_DOUBLE_EQ(values[middle + 1], 0.3);         // 10 minutes
    EXPECT_DOUBLE_EQ(values[middle - 1], 0.2);         // 15 minutes
    EXPECT_DOUBLE_EQ(values[middle + 2], 0.1333);      // 20 minutes, between 15 and 30
    EXPECT_DOUBLE_EQ(values[middle - 2], 0.1333);      // 25 minutes
    EXPECT_DOUBLE_EQ(values[middle + 3], 0.1333);      // 30 minutes
    EXPECT_DOUBLE_EQ(values.front(), c.endIncrement);  // the last step but one
    EXPECT_DOUBLE_EQ(values.back(), c.endIncrement);   // the last step
    for (double value : values) EXPECT_GT(value, 0.0);
    EXPECT_NEAR(total(values), c.totalDepth, c.length * 0.00005);
  }
}

TEST_F(DesignStormTest, PiCardsWriteTenValuesInF6AndF8Fields) {
  StormArguments a;
  a.duration = 6;
  std::vector<std::string> cards = cardsOf(design(a), "PI");
  ASSERT_EQ(cards.size(), 8u);
  std::string tenth = "  0.0139";
  std::string nineOf;
  for (int k = 0; k < 9; ++k) nineOf += tenth;
  EXPECT_EQ(cards.front(), "PI0.0139" + nineOf);
  EXPECT_EQ(cards.back(), "PI0.0139  0.0139");
}

TEST_F(DesignStormTest, LongStormsSpreadTheTotalDepthByHourlyPercentages) {
  struct Case {
    std::int32_t duration;
    std::size_t length;
    int table;
    std::string totalText;
    double percentPerHour;  // hour k holds k times this percentage
    double totalDepth;
  };
  for (const Case& c : {Case{36, 36, 6, "  4.8000", 0.10, 4.8}, Case{5, 120, 7, "  6.0000", 0.01, 6.0},
                        Case{10, 240, 8, "  7.0000", 0.01, 7.0}}) {
    SCOPED_TRACE(c.duration);
    StormArguments a;
    a.duration = c.duration;
    std::vector<std::string> lines = design(a);
    EXPECT_EQ(lines[1], "IN    60");
    std::string durationLine =
        "* Storm duration:" + std::string(c.duration < 10 ? "   " : "  ") + std::to_string(c.duration) +
        ", length:" + std::string(5 - std::to_string(c.length).size(), ' ') + std::to_string(c.length) + " ordinates";
    EXPECT_EQ(lineAfter(lines, durationLine),
              "* Distrubution using table 4-" + std::to_string(c.table) + " of total rainfall:" + c.totalText);
    EXPECT_EQ(lineAfter(lines, "* Distrubution using table 4-" + std::to_string(c.table) +
                                   " of total rainfall:" + c.totalText),
              "PB     0");

    std::vector<double> values = cardValues(cardsOf(lines, "PI"), 6, 8);
    ASSERT_EQ(values.size(), c.length);
    for (std::size_t k = 0; k < c.length; ++k) {
      EXPECT_NEAR(values[k], c.totalDepth * c.percentPerHour * static_cast<double>(k + 1) / 100.0, 1e-9) << k;
    }
  }
}

// A copy of the fixture tables that a case may change.
class DesignStormFailureTest : public DesignStormTest {
 protected:
  void SetUp() override {
    std::filesystem::copy(kFixtureTables, tables_.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    useTableFolder(tables_.path().string());
  }

 public:
  // Used by the cases of a table of changes.
  std::string table(const std::string& name) const { return tables_.file(name); }

  void replaceLine(const std::string& name, std::size_t index, const std::string& line) {
    std::vector<std::string> lines = fileLines(name);
    ASSERT_LT(index, lines.size());
    lines[index] = line;
    writeLines(name, lines);
  }

  std::vector<std::string> fileLines(const std::string& name) const {
    std::ifstream in(table(name));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  void writeLines(const std::string& name, const std::vector<std::string>& lines) const {
    std::ofstream out(table(name), std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
  }

 private:
  PrivateFolder tables_;
};

TEST_F(DesignStormFailureTest, AnUnusableTableOrInputEndsWithTheErrorLineAndNoPrecipitationCards) {
  const std::string km = "KM Subbasin WS001";
  const std::string regional = "* Regional multiplier (zone 2) applied:  1.000";
  const std::string regionalZone3 = "* Regional multiplier (zone 3) applied:  1.050";
  const std::string areaLine = "* Areal adjustment using area:  1.000";
  const std::string multiplierLine = "*   multiplier from table 4-4: 1.0000";
  struct Case {
    std::string name;
    std::function<void(DesignStormFailureTest&, StormArguments&)> change;
    std::string lastLineBeforeError;
    // What the failure names besides its status.
    std::string detail = {};
  };
  const std::string intervals =
      " years is none of the recurrence intervals of the county tables: 2, 5, 10, 25, 50, 100, 200 and 500 years";
  // A table that cannot be read is named with the system's reason.
  const auto missing = [this](const std::string& name) {
    return "the file " + table(name) + " cannot be read: No such file or directory";
  };
  std::vector<Case> cases = {
      {"4-1 missing", [](auto& t, auto&) { std::filesystem::remove(t.table("4_1.txt")); }, km, missing("4_1.txt")},
      {"4-1 ends early",
       [](auto& t, auto&) {
         auto lines = t.fileLines("4_1.txt");
         lines.pop_back();
         t.writeLines("4_1.txt", lines);
       },
       km},
      {"4-1 unreadable depth", [](auto& t, auto&) { t.replaceLine("4_1.txt", 4, "5-minute      0.25x  0.300"); }, km},
      {"recurrence interval not in the list", [](auto&, auto& a) { a.recInterval = 20; }, km,
       "the recurrence interval 20" + intervals},
      {"zone 0", [](auto&, auto& a) { a.zone = 0; }, km,
       "the precipitation zone (Precip_Zone) 0 is none of the precipitation zones of the county: 1, 2 and 3"},
      {"zone 4", [](auto&, auto& a) { a.zone = 4; }, km,
       "the precipitation zone (Precip_Zone) 4 is none of the precipitation zones of the county: 1, 2 and 3"},
      {"unknown duration code", [](auto&, auto& a) { a.duration = 7; }, km,
       "the storm duration 7 is none of the design storm durations: 6, 12, 24 and 36 hours, 5 and 10 days"},
      {"area not a number", [](auto&, auto& a) { a.basinArea = std::numeric_limits<float>::quiet_NaN(); }, km},
      {"4-3 missing in zone 3",
       [](auto& t, auto& a) {
         a.zone = 3;
         std::filesystem::remove(t.table("4_3.txt"));
       },
       regionalZone3, missing("4_3.txt")},
      {"4-3 ends early in zone 3",
       [](auto& t, auto& a) {
         a.zone = 3;
         auto lines = t.fileLines("4_3.txt");
         lines.resize(lines.size() - 2);
         t.writeLines("4_3.txt", lines);
       },
       regionalZone3},
      {"4-4 missing", [](auto& t, auto&) { std::filesystem::remove(t.table("4_4.txt")); }, areaLine,
       missing("4_4.txt")},
      {"4-4 without rows",
       [](auto& t, auto&) {
         auto lines = t.fileLines("4_4.txt");
         lines.resize(4);
         t.writeLines("4_4.txt", lines);
       },
       areaLine},
      {"4-4 repeats an area", [](auto& t, auto&) { t.replaceLine("4_4.txt", 5, "  1.   1.000  0.990"); }, areaLine},
      {"4-5 missing", [](auto& t, auto&) { std::filesystem::remove(t.table("4_5.txt")); }, multiplierLine,
       missing("4_5.txt")},
      {"4-6 missing",
       [](auto& t, auto& a) {
         a.duration = 36;
         std::filesystem::remove(t.table("4_6.txt"));
       },
       "* Storm duration:  36, length:   36 ordinates", missing("4_6.txt")},
      {"4-7 ends early",
       [](auto& t, auto& a) {
         a.duration = 5;
         auto lines = t.fileLines("4_7.txt");
         lines.pop_back();
         t.writeLines("4_7.txt", lines);
       },
       "* Storm duration:   5, length:  120 ordinates"},
      {"depths that fall with duration give a negative increment",
       [](auto& t, auto&) {
         // The 100-year 12-hour depth above its 24-hour depth of 4.2.
         t.replaceLine("4_1.txt", 12, "12-hour       1.800  2.160  2.520  2.880  3.240  4.500  3.960  4.320");
       },
       "* Storm duration:  24, length:  288 ordinates"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    StormArguments a;
    c.change(*this, a);
    std::vector<std::string> lines = design(a, engineStatus(EngineError::UndefinedCode200b));
    // Read before the deck's end card, which clears it.
    EXPECT_EQ(detailOfLastStorm_, c.detail);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], a.duration == 36 || a.duration == 5 ? "IN    60" : "IN     5");
    EXPECT_EQ(lines[2], km);
    EXPECT_EQ(lines.back(), kErrorLine);
    EXPECT_EQ(lines[lines.size() - 2], c.lastLineBeforeError);
    EXPECT_TRUE(cardsOf(lines, "PB").empty());
    EXPECT_TRUE(cardsOf(lines, "PI").empty());
  }
}

TEST_F(DesignStormFailureTest, AreaTablesInterpolateOverTheRowsPresentAndIgnoreTrailingBlankLines) {
  // Two rows left: (1, 1.00) and (10, 0.95) for the 100-year column.
  auto lines = fileLines("4_4.txt");
  lines.resize(6);
  lines.push_back("");
  lines.push_back("      ");
  writeLines("4_4.txt", lines);
  StormArguments a;
  a.basinArea = 19.0f;
  EXPECT_EQ(lineAfter(design(a), "* Areal adjustment using area: 19.000"), "*   multiplier from table 4-4: 0.9000");
}

TEST(ShippedStormTables, DesignStormsTotalTheirAdjustedDepth) {
  useTableFolder(VELMORA_BIN_DIR);
  PrivateFolder folder;
  struct Case {
    std::int32_t zone;
    float elevation;
    float area;
    std::int32_t duration;
    std::string totalRowLabel;
  };
  std::vector<Case> cases = {
      {2, 0.0f, 0.0f, 24, "24 hours  "},     // no adjustment at all
      {3, 1500.0f, 3.2f, 24, "24 hours  "},  // every adjustment
      {1, 0.0f, 12.5f, 6, "6 hours   "},    {2, 0.0f, 40.0f, 12, "12 hours  "}, {3, 800.0f, 7.0f, 36, "36 hours  "},
      {2, 0.0f, 25.0f, 5, "5 days    "},    {1, 0.0f, 60.0f, 10, "10 days   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    std::string comment = "Shipped tables";
    std::int32_t recInterval = 100, useFreqFactor = 0, adjustment = 1;
    float basinArea = 0.0f;
    std::vector<std::string> lines = stormLines(folder, [&] {
      EXPECT_EQ(ENGINE_EXPORT(DESIGN)(comment.data(), length(comment), &c.zone, &recInterval, &useFreqFactor,
                                      &c.duration, &c.elevation, &adjustment, &basinArea, &c.area),
                0);
    });
    std::string row = tableRow(lines, c.totalRowLabel);
    ASSERT_EQ(row.size(), 30u) << row;
    double adjustedDepth = core::readNumber(row.substr(20)).value;
    if (c.zone == 2 && c.area == 0.0f) {
      EXPECT_DOUBLE_EQ(adjustedDepth, 4.452);
    }

    std::vector<double> values = cardValues(cardsOf(lines, "PI"), 6, 8);
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(total(values), adjustedDepth, static_cast<double>(values.size()) * 0.00005 + 0.0001);
  }
}

}  // namespace
}  // namespace velmora::engine::testing
