// Regular series: store and read back, windows with missing values, plans,
// the D-part rule, calendar steps and phases.
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/hecdss/tests/dss_test_support.h"

namespace velmora::hecdss::testing {
namespace {

constexpr float kMissing = -901.0f;
const std::string kPath = "/A/B/FLOW//1HOUR/F/";

uint32_t bitsOf(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Stores a two-point paired-data curve, without units or types, under the
// pathname (an 80-character field); the status.
int32_t storeSmallCurve(Table& table, const std::string& pathname) {
  int32_t nord = 2, ncurve = 1, ihoriz = 0, flag = 0, nheader = 0, plan = 0, status = -1;
  const float curve[4] = {1, 2, 3, 4};
  const std::string blank(8, ' ');
  ZSPD_(table.positions, pathname.data(), 80, &nord, &ncurve, &ihoriz, blank.data(), 8, blank.data(), 8, blank.data(),
        8, blank.data(), 8, curve, "", 0, &flag, nullptr, &nheader, &plan, &status);
  return status;
}

class RegularSeries : public DssTest {
 protected:
  void SetUp() override {
    DssTest::SetUp();
    ASSERT_EQ(table.open(file("series.dss")), 0);
  }
  Table table;
};

TEST_F(RegularSeries, AWiderWindowReadsMissingValuesAroundTheStoredOnes) {
  ASSERT_EQ(storeRegular(table, kPath, "3/5/2004", "0700", {1, 2, 3, 4, 5}), 0);
  const RegularRead read = readRegular(table, kPath, "3/5/2004", "0600", 7);
  EXPECT_EQ(read.status, 0);
  EXPECT_EQ(read.values, (std::vector<float>{kMissing, 1, 2, 3, 4, 5, kMissing}));
  EXPECT_EQ(read.units, "CFS     ");
  EXPECT_EQ(read.type, "INST-VAL");
  EXPECT_EQ(read.offset, 0);
}

TEST_F(RegularSeries, ValuesSurviveBitForBit) {
  const std::vector<float> values = {std::numeric_limits<float>::quiet_NaN(), -0.0f,
                                     std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                                     -902.0f};
  ASSERT_EQ(storeRegular(table, kPath, "3/5/2004", "0700", values), 0);
  table.close();
  ASSERT_EQ(table.open(file("series.dss")), 0);
  const RegularRead read = readRegular(table, kPath, "3/5/2004", "0700", 5);
  ASSERT_EQ(read.status, 0);
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(bitsOf(read.values[i]), bitsOf(values[i])) << i;
}

TEST_F(RegularSeries, AMissingRecordOrAnEmptyWindowReadsAsTheFullWindowOfMissingValues) {
  const RegularRead absent = readRegular(table, "/A/B/FLOW//1HOUR/X/", "3/5/2004", "0700", 7);
  EXPECT_EQ(absent.status, 5);
  EXPECT_EQ(absent.values, std::vector<float>(7, kMissing));
  EXPECT_EQ(absent.units, std::string(8, ' '));

  ASSERT_EQ(storeRegular(table, kPath, "3/5/2004", "0700", {1, 2, 3}), 0);
  const RegularRead after = readRegular(table, kPath, "3/6/2004", "0700", 7);
  EXPECT_EQ(after.status, 5);
  EXPECT_EQ(after.values, std::vector<float>(7, kMissing));
}

TEST_F(RegularSeries, ALaterStoreChangesOnlyItsOwnPositions) {
  ASSERT_EQ(storeRegular(table, kPath, "3/5/2004", "0700", {1, 2, 3, 4, 5}), 0);
  ASSERT_EQ(storeRegular(table, kPath, "3/5/2004", "0900", {30, 40}), 0);
  EXPECT_EQ(readRegular(table, kPath, "3/5/2004", "0700", 5).values, (std::vector<float>{1, 2, 30, 40, 5}));
  EXPECT_EQ(inquireNumber(table, "RVER"), 2);
}

TEST_F(RegularSeries, PlansDecideWhetherAStoreHappens) {
  ASSERT_EQ(storeRegular(table, kPath, "3/5/2004", "0700", {1, 2, 3}), 0);
  EXPECT_EQ(storeRegular(table, kPath, "3/5/2004", "0700", {9, 9, 9}, 1), 6);
  EXPECT_EQ(readRegular(table, kPath, "3/5/2004", "0700", 3).values, (std::vector<float>{1, 2, 3}));

  EXPECT_EQ(storeRegular(table, "/A/B/FLOW//1HOUR/NEW/", "3/5/2004", "0700", {9}, 2), 6);
  EXPECT_EQ(inquireNumber(table, "NREC"), 1);

  EXPECT_EQ(storeRegular(table, kPath, "3/5/2004", "0700", {kMissing, 20, -902.0f, 40}, 4), 0);
  EXPECT_EQ(readRegular(table, kPath, "3/5/2004", "0700", 4).values, (std::vector<float>{1, 20, 3, 40}));

  EXPECT_EQ(storeRegular(table, kPath, "3/5/2004", "0700", {9}, 3), 13);
}

struct BadCall {
  const char* what;
  std::string path;
  std::string date;
  std::string time;
  int32_t count;
  int32_t status;
};

class RegularSeriesRefusals : public RegularSeries, public ::testing::WithParamInterface<BadCall> {};

TEST_P(RegularSeriesRefusals, ReadAndStoreGiveTheStatus) {
  // A paired-data record under the canonical name of the 1HOUR series.
  ASSERT_EQ(storeSmallCurve(table, field("/A/B/PD//1HOUR/F/", 80)), 0);

  const BadCall& call = GetParam();
  std::vector<float> values(static_cast<size_t>(std::max(call.count, 1)), 1.0f);
  values.resize(static_cast<size_t>(std::max(call.count, 0)));
  EXPECT_EQ(storeRegular(table, call.path, call.date, call.time, values), call.status) << call.what;
  EXPECT_EQ(readRegular(table, call.path, call.date, call.time, call.count).status, call.status) << call.what;
  EXPECT_EQ(inquireNumber(table, "NREC"), 1) << call.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RegularSeriesRefusals,
    ::testing::Values(BadCall{"E part not in the table", "/A/B/FLOW//7MIN/F/", "3/5/2004", "0700", 3, 12},
                      BadCall{"empty E part", "/A/B/FLOW///F/", "3/5/2004", "0700", 3, 12},
                      BadCall{"irregular E part", "/A/B/FLOW//IR-DAY/F/", "3/5/2004", "0700", 3, 24},
                      BadCall{"not a pathname", "A/B/FLOW//1HOUR/F/", "3/5/2004", "0700", 3, 24},
                      BadCall{"minute 61", kPath, "3/5/2004", "2561", 3, 15},
                      BadCall{"hour 24 past 2400", kPath, "3/5/2004", "2401", 3, 15},
                      BadCall{"30 February", kPath, "2/30/2004", "0700", 3, 15},
                      BadCall{"year 0", kPath, "1/1/0", "0700", 3, 15},
                      BadCall{"no values", kPath, "3/5/2004", "0700", 0, 11},
                      BadCall{"paired data under the name", "/A/B/PD/ANYD/1HOUR/F/", "3/5/2004", "0700", 3, 20}),
    [](const ::testing::TestParamInfo<BadCall>& info) { return "Case" + std::to_string(info.index); });

TEST_F(RegularSeries, TheDPartIsIgnoredForRegularSeriesButNotForOthers) {
  ASSERT_EQ(storeRegular(table, "/A/B/FLOW/01MAR2004/1HOUR/F/", "3/5/2004", "0700", {1, 2}), 0);
  EXPECT_EQ(readRegular(table, "/a/b/flow/xyz/1hour/f/", "3/5/2004", "0700", 2).values, (std::vector<float>{1, 2}));

  const std::string other = field("/A/B/FLOW/XYZ/1HOUR/F/", 80);
  int32_t nvals = 0, found = 0, typeNo = 0;
  char dtype[3];
  ZDTYPE_(table.positions, other.data(), 80, &nvals, &found, dtype, 3, &typeNo);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(typeNo, 100);
  EXPECT_EQ(nvals, 2);
  EXPECT_EQ(std::string(dtype, 3), "RTS");

  const std::string pd = field("/A/B/C/D1/1HOUR/F/", 80);
  ASSERT_EQ(storeSmallCurve(table, pd), 0);
  ZDTYPE_(table.positions, pd.data(), 80, &nvals, &found, dtype, 3, &typeNo);
  EXPECT_EQ(typeNo, 200);
  const std::string canonical = field("/A/B/C//1HOUR/F/", 80);
  ZDTYPE_(table.positions, canonical.data(), 80, &nvals, &found, dtype, 3, &typeNo);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(typeNo, 0);
}

TEST_F(RegularSeries, MonthlyStepsCountCalendarMonthsWhateverTheDay) {
  const std::string monthly = "/A/B/FLOW//1MON/F/";
  ASSERT_EQ(storeRegular(table, monthly, "1/31/2004", "0000", {1, 2, 3}), 0);
  EXPECT_EQ(readRegular(table, monthly, "2/28/2004", "0000", 3).values, (std::vector<float>{2, 3, kMissing}));
  const std::string yearly = "/A/B/FLOW//1YEAR/F/";
  ASSERT_EQ(storeRegular(table, yearly, "12/31/1999", "0100", {7, 8}), 0);
  EXPECT_EQ(readRegular(table, yearly, "6/1/2000", "1200", 2).values, (std::vector<float>{8, kMissing}));
}

TEST_F(RegularSeries, SeriesOfOneStepAtDifferentPhasesNeverMix) {
  ASSERT_EQ(storeRegular(table, kPath, "3/5/2004", "0730", {1, 2, 3}), 0);
  const RegularRead same = readRegular(table, kPath, "3/5/2004", "0730", 3);
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.offset, 30);
  EXPECT_EQ(same.values, (std::vector<float>{1, 2, 3}));
  const RegularRead other = readRegular(table, kPath, "3/5/2004", "0700", 3);
  EXPECT_EQ(other.status, 5);
  EXPECT_EQ(other.offset, 0);
  EXPECT_EQ(other.values, std::vector<float>(3, kMissing));
}

TEST_F(RegularSeries, ATenDayStormOfOneMinuteValuesRoundTrips) {
  std::vector<float> storm(14400);
  for (size_t i = 0; i < storm.size(); ++i) storm[i] = static_cast<float>(std::sin(i * 0.001) * 1000.0);
  const std::string path = "/PROJ/WS001/FLOW//1MIN/100YR-10DY/";
  ASSERT_EQ(storeRegular(table, path, "1/1/2000", "0000", storm), 0);
  table.close();
  ASSERT_EQ(table.open(file("series.dss")), 0);
  const RegularRead read = readRegular(table, path, "12/31/1999", "2359", 14402);
  ASSERT_EQ(read.status, 0);
  EXPECT_EQ(read.values.front(), kMissing);
  EXPECT_EQ(read.values.back(), kMissing);
  EXPECT_TRUE(std::equal(storm.begin(), storm.end(), read.values.begin() + 1));
}

}  // namespace
}  // namespace velmora::hecdss::testing
