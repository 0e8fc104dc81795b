// RegularTimeSeries: positions, dates, windows, snapping and the record
// round trips through a real file.
#include "serith/regular_time_series.h"

#include <cmath>

#include "serith/dss_database.h"
#include "serith/tests/serith_test_support.h"

namespace velmora::serith::testing {
namespace {

core::DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return *core::DateTime::fromCivil({year, month, day, hour, minute, second});
}

core::CivilDateTime civil(core::DateTime date) { return date.civil(); }

void expectError(const core::ComponentError& error, std::int32_t code, const std::string& description,
                 std::int32_t context) {
  EXPECT_EQ(error.number(), core::interfaceError(code));
  EXPECT_EQ(error.source(), "RegularTimeSeries");
  EXPECT_EQ(error.description(), description);
  EXPECT_EQ(error.helpContext(), context);
}

TEST(RegularSeriesPositions, ANewSeriesHasNoStartAndNoValues) {
  RegularTimeSeries series;
  EXPECT_EQ(series.ValueCount(), 0);
  expectError(errorOf([&] { series.Starting(); }), 8196, "Starting property not set", 517);
  expectError(errorOf([&] { series.DateTime(0); }), 8196, "Starting property not set", 517);
  expectError(errorOf([&] { series.Ending(); }), 8196, "Starting property not set", 517);
  series.setStarting(at(2005, 3, 1, 10));
  expectError(errorOf([&] { series.DateTime(0); }), 16385, "ValueCount property not set", 520);
  series.setValueCount(2);
  expectError(errorOf([&] { series.DateTime(0); }), 5, "Need to set Interval", 521);
  expectError(errorOf([&] { series.WindowEnd(); }), 8196, "Start window property not set", 517);
}

TEST(RegularSeriesPositions, ResizingKeepsValuesAndNewPositionsReadZero) {
  RegularTimeSeries series;
  series.setValueCount(3);
  for (int i = 0; i < 3; ++i) series.setValue(i, static_cast<float>(i + 1));
  series.setValueCount(5);
  EXPECT_EQ(series.Value(2), 3.0f);
  EXPECT_EQ(series.Value(3), 0.0f);
  EXPECT_EQ(series.Value(4), 0.0f);
  EXPECT_EQ(errorOf([&] { series.Value(5); }).number(), 9);
  EXPECT_EQ(errorOf([&] { series.setValueCount(-1); }).number(), 9);
  EXPECT_EQ(series.ValueCount(), 5);
  series.SetAllMissing();
  EXPECT_EQ(series.Value(4), MissingValue);
  series.setValueCount(0);
  EXPECT_EQ(errorOf([&] { series.Value(0); }).number(), 9);
  EXPECT_EQ(errorOf([&] { series.Flag(0); }).number(), 9);
}

TEST(RegularSeriesPositions, HourlyDatesAndEnding) {
  RegularTimeSeries series;
  series.setInterval(60);
  series.setStarting(at(2005, 3, 1, 10));
  series.setValueCount(4);
  EXPECT_EQ(series.DateTime(2), at(2005, 3, 1, 12));
  EXPECT_EQ(series.DateTime(-1), at(2005, 3, 1, 9));
  EXPECT_EQ(series.Ending(), at(2005, 3, 1, 13));
  series.setEnding(at(2005, 3, 1, 9, 30));
  EXPECT_EQ(series.ValueCount(), 1);
  series.setEnding(at(2005, 3, 2, 10, 59, 30));
  EXPECT_EQ(series.ValueCount(), 25);
  expectError(errorOf([&] { series.setEnding(at(2005, 3, 1, 8)); }), 8196, "Ending is before Starting", 517);
  EXPECT_EQ(series.ValueCount(), 25);
}

TEST(RegularSeriesPositions, EndingWithoutStartingDerivesStarting) {
  RegularTimeSeries series;
  series.setInterval(60);
  expectError(errorOf([&] { series.setEnding(at(2005, 3, 1, 10)); }), 8196,
              "Need to set either Starting or ValueCount properties first", 517);
  series.setValueCount(4);
  series.setEnding(at(2005, 3, 1, 10));
  EXPECT_EQ(series.Starting(), at(2005, 3, 1, 7));
  EXPECT_EQ(series.ValueCount(), 4);
}

struct CalendarCase {
  const char* what;
  std::int32_t step;
  core::DateTime start;
  std::int32_t index;
  core::DateTime expected;
};

class CalendarSteps : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(CalendarSteps, DateOfAPosition) {
  RegularTimeSeries series;
  series.setInterval(GetParam().step);
  series.setStarting(GetParam().start);
  series.setValueCount(1);
  EXPECT_EQ(civil(series.DateTime(GetParam().index)), civil(GetParam().expected)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CalendarSteps,
    ::testing::Values(
        CalendarCase{"month after the 31st lands on the 28th", 43200, at(2004, 1, 31), 1, at(2004, 2, 28)},
        CalendarCase{"months keep the day up to the 28th", 43200, at(2004, 1, 15, 6), 13, at(2005, 2, 15, 6)},
        CalendarCase{"months backwards", 43200, at(2004, 1, 10), -2, at(2003, 11, 10)},
        CalendarCase{"29 February in later years", 525600, at(2004, 2, 29), 4, at(2008, 2, 28)},
        CalendarCase{"years keep month, day and time", 525600, at(2000, 7, 4, 12), 3, at(2003, 7, 4, 12)},
        CalendarCase{"days across a leap day", 1440, at(2004, 2, 28, 23, 59), 1, at(2004, 2, 29, 23, 59)},
        CalendarCase{"one-minute steps over ten days", 1, at(2004, 12, 31, 18), 14400, at(2005, 1, 10, 18)},
        CalendarCase{"semi-monthly counted in minutes", 21600, at(2004, 1, 1), 2, at(2004, 1, 31)}),
    [](const ::testing::TestParamInfo<CalendarCase>& info) { return "Case" + std::to_string(info.index); });

TEST(RegularSeriesPositions, MonthlyEndingCountsCalendarMonths) {
  RegularTimeSeries series;
  series.setInterval(43200);
  series.setStarting(at(2004, 1, 31));
  series.setValueCount(2);
  EXPECT_EQ(series.DateTime(1), at(2004, 2, 28));
  EXPECT_EQ(series.Ending(), at(2004, 2, 29));
  series.setEnding(at(2004, 12, 1));
  EXPECT_EQ(series.ValueCount(), 12);
  RegularTimeSeries yearly;
  yearly.setInterval(525600);
  yearly.setStarting(at(2004, 6, 1));
  yearly.setValueCount(1);
  yearly.setEnding(at(2010, 1, 1));
  EXPECT_EQ(yearly.ValueCount(), 7);
}

TEST(RegularSeriesPositions, WeeklySnappingMovesToTheNextSunday) {
  RegularTimeSeries series;
  series.setInterval(10080);
  series.setIntervalSnap(true);
  series.setStarting(at(2005, 3, 6, 12));  // a Sunday
  EXPECT_EQ(series.Starting(), at(2005, 3, 13, 12));
  series.setValueCount(1);
  EXPECT_EQ(series.DateTime(0), at(2005, 3, 20));
  RegularTimeSeries monthly;
  monthly.setInterval(43200);
  monthly.setIntervalSnap(true);
  monthly.setStarting(at(2005, 12, 15, 7));
  EXPECT_EQ(monthly.Starting(), at(2006, 1, 1));
}

TEST(RegularSeriesPositions, IntervalsPlansAndInterfaces) {
  auto series = std::make_shared<RegularTimeSeries>();
  series->setInterval(1);
  EXPECT_EQ(series->Pathname().Epart(), "1MIN");
  expectError(errorOf([&] { series->setInterval(-2); }), 5, "Interval is not regular time series", 521);
  EXPECT_EQ(series->Interval(), -2);
  EXPECT_EQ(errorOf([&] { series->setInterval(90); }).number(), 128);
  series->setPlan(2);
  EXPECT_EQ(errorOf([&] { series->setPlan(4); }).number(), core::interfaceError(5));
  EXPECT_EQ(series->Plan(), 2);
  EXPECT_EQ(errorOf([&] { series->setDateTime(0, at(2005, 1, 1)); }).number(), core::interfaceError(5));
  EXPECT_EQ(series->ScriptQueryInterface(" irtstransform "), series);
  EXPECT_EQ(series->ScriptQueryInterface("RegularTimeSeries"), nullptr);
  series->setDomain("proj");
  EXPECT_EQ(series->Pathname().Apart(), "PROJ");
  EXPECT_EQ(errorOf([&] { series->ToDOM(); }).number(), core::interfaceError(16385));
  series->setTsUnits("cfs");
  EXPECT_EQ(series->TsUnits(), "CFS");
}

TEST(RegularSeriesPositions, LastDateTimeIsTheLastSecondOfAMonth) {
  RegularTimeSeries series;
  EXPECT_EQ(civil(series.LastDateTime(at(2005, 3, 15, 10), "m")), civil(at(2005, 3, 31, 23, 59, 59)));
  EXPECT_EQ(civil(series.LastDateTime(at(2005, 3, 15, 10), "d")), civil(at(2005, 2, 28, 23, 59, 59)));
  EXPECT_EQ(errorOf([&] { series.LastDateTime(at(2005, 3, 15), "zz"); }).number(), 5);
}

class SeriesStorage : public SerithTest {
 protected:
  void SetUp() override {
    SerithTest::SetUp();
    db.setName(file("series.dss"));
    db.Connect(true);
  }
  DSSDatabase db;
};

TEST_F(SeriesStorage, StoreAndRetrieveOverAWiderWindow) {
  RegularTimeSeries stored;
  stored.setStarting(at(2004, 3, 5, 7));
  stored.setValueCount(5);
  for (int i = 0; i < 5; ++i) stored.setValue(i, static_cast<float>(10 * (i + 1)));
  stored.Pathname().setName("/PROJ/WS001/FLOW/01MAR2004/1HOUR/100YR-06HR/");
  stored.setTsUnits("cfs");
  stored.setTsType("INST-VAL");
  stored.Store(db);
  EXPECT_EQ(stored.Pathname().Dpart(), "");
  EXPECT_EQ(db.istat, 0);

  RegularTimeSeries read;
  read.setStarting(at(2004, 3, 5, 6));
  read.setValueCount(7);
  read.Pathname().setName("/proj/ws001/flow//1hour/100yr-06hr/");
  read.Retrieve(db);
  EXPECT_EQ(read.ValueCount(), 7);
  const std::vector<float> expected = {-901, 10, 20, 30, 40, 50, -901};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(read.Value(i), expected[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(read.TsUnits(), "CFS");
  EXPECT_EQ(read.TsType(), "INST-VAL");
  EXPECT_TRUE(read.RecordExists(db));
  EXPECT_EQ(read.RecordDataType(db), "RTS");
  read.RefreshStatistics();
  EXPECT_EQ(read.MaxValue(), 50.0f);
  EXPECT_EQ(read.MissingCount(), 2);
}

TEST_F(SeriesStorage, AMissingRecordReadsAsTheFullWindowOfMissingValues) {
  RegularTimeSeries read;
  read.setStarting(at(2004, 3, 5));
  read.setValueCount(360);
  read.Pathname().setName("/PROJ/NONE/FLOW//1MIN/RUN/");
  read.Retrieve(db);
  EXPECT_EQ(db.istat, 5);
  EXPECT_EQ(read.ValueCount(), 360);
  for (int i = 0; i < 360; ++i) ASSERT_EQ(read.Value(i), MissingValue) << i;
  read.RefreshStatistics();
  EXPECT_EQ(read.MaxValue(), MissingValue);
  EXPECT_FALSE(read.RecordExists(db));
  EXPECT_EQ(read.RecordDataType(db), "");

  read.setMissingIsError(true);
  const core::ComponentError error = errorOf([&] { read.Retrieve(db); });
  EXPECT_EQ(error.number(), core::interfaceError(8192));
  EXPECT_EQ(error.description(), "");
  EXPECT_EQ(read.ValueCount(), 360);
}

TEST_F(SeriesStorage, AFailedReadLeavesTheSeriesAsItWas) {
  RegularTimeSeries read;
  read.setStarting(at(2004, 3, 5));
  read.setValueCount(3);
  for (int i = 0; i < 3; ++i) read.setValue(i, 7.0f);
  read.setTsUnits("FT");
  read.Pathname().setName("/PROJ/A/FLOW//IR-DAY/RUN/");
  const core::ComponentError error = errorOf([&] { read.Retrieve(db); });
  EXPECT_EQ(error.number(), core::interfaceError(8192));
  EXPECT_EQ(error.description(), "The pathname given does not meet regular-interval time series conventions.");
  EXPECT_EQ(error.helpContext(), 518);
  EXPECT_EQ(db.istat, 24);
  EXPECT_EQ(read.ValueCount(), 3);
  EXPECT_EQ(read.Value(2), 7.0f);
  EXPECT_EQ(read.TsUnits(), "FT");

  DSSDatabase closed;
  const core::ComponentError notOpen = errorOf([&] { read.Retrieve(closed); });
  EXPECT_EQ(notOpen.number(), core::interfaceError(8193));
  EXPECT_EQ(notOpen.description(), "No DSS file connected");
  EXPECT_EQ(notOpen.helpContext(), 521);
  EXPECT_EQ(errorOf([&] { read.RecordExists(closed); }).description(), "");
}

TEST_F(SeriesStorage, ATenDayOneMinuteStormRoundTrips) {
  RegularTimeSeries storm;
  storm.setStarting(at(2004, 3, 5));
  storm.setInterval(1);
  storm.setValueCount(14400);
  for (int i = 0; i < 14400; ++i) storm.setValue(i, static_cast<float>(std::sin(i / 500.0) * 3000.0 + 3000.0));
  storm.Pathname().setApart("PROJ");
  storm.Pathname().setBpart("WS001");
  storm.Pathname().setCpart("FLOW");
  storm.Pathname().setFpart("100YR-10DY");
  storm.Store(db);
  db.Disconnect();
  db.Connect(false);
  RegularTimeSeries read;
  read.setStarting(at(2004, 3, 5));
  read.setValueCount(14400);
  read.Pathname().setName(storm.Pathname().Name());
  read.Retrieve(db);
  ASSERT_EQ(db.istat, 0);
  for (int i = 0; i < 14400; ++i) ASSERT_EQ(read.Value(i), storm.Value(i)) << i;
  EXPECT_EQ(read.DateTime(14399), at(2004, 3, 14, 23, 59));
  EXPECT_EQ(read.Ending(), at(2004, 3, 14, 23, 59));
}

}  // namespace
}  // namespace velmora::serith::testing
