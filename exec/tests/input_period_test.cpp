// Where an input hydrograph's values lie around a run's window that holds
// none of them: the values a run can read, within the span searched.

#include "exec/input_period.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/tests/exec_test_support.h"
#include "exec/work_dss_copy.h"
#include "serith/dss_database.h"
#include "serith/regular_time_series.h"

namespace velmora::exec {
namespace {

core::DateTime at(int year, int month, int day, int hour = 0, int minute = 0) {
  return *core::DateTime::fromCivil({year, month, day, hour, minute, 0});
}

struct Store {
  core::DateTime start;
  std::int32_t count;
  float value;
};

class InputPeriodTest : public testing::ExecTest {
 protected:
  // Stores the values into a new record of the E part and finds them
  // around the copy window of a run of 700 one-minute steps from
  // 3/5/2004 7:05 PM.
  InputValues find(const std::string& epart, const std::vector<Store>& stores) {
    const std::string name = "/MILL/GAGE/FLOW//" + epart + "/OBS/";
    serith::DSSDatabase database;
    database.setName((folder_ / "input.dss").string());
    database.Connect(true);
    for (const Store& store : stores) {
      serith::RegularTimeSeries series;
      series.Pathname().setName(name);
      series.setStarting(store.start);
      series.setValueCount(store.count);
      for (std::int32_t k = 0; k < store.count; ++k) series.setValue(k, store.value);
      series.Store(database);
    }
    serith::RegularTimeSeries window;
    window.Pathname().setName(name);
    setCopyWindow(window, at(2004, 3, 5, 19, 5), 700);
    const InputValues values = FindInputValues(database, window);
    database.Disconnect();
    return values;
  }
};

TEST_F(InputPeriodTest, TheFirstAndLastValueOnTheWindowsGridAreFoundOnBothSidesOfIt) {
  struct Case {
    const char* what;
    std::string epart;
    std::vector<Store> stores;
    core::DateTime first;
    core::DateTime last;
  };
  const std::vector<Case> cases = {
      {"15-minute values before and after the window",
       "15MIN",
       {{at(2000, 1, 1), 4, 1.0f}, {at(2010, 6, 1, 12), 4, 2.0f}},
       at(2000, 1, 1),
       at(2010, 6, 1, 12, 45)},
      // -902 is undefined, and values at 0:30 lie between the window's hours.
      {"values below -900 and off the grid do not count",
       "1HOUR",
       {{at(2004, 2, 1, 6), 1, -900.0f}, {at(2004, 3, 1), 3, -902.0f}, {at(2004, 3, 1, 0, 30), 3, 5.0f}},
       at(2004, 2, 1, 6),
       at(2004, 2, 1, 6)},
      // The monthly and yearly grid keeps the window start's day.
      {"monthly values", "1MON", {{at(2000, 1, 31), 3, 1.0f}}, at(2000, 1, 5), at(2000, 3, 5)},
      {"yearly values", "1YEAR", {{at(1990, 12, 31), 3, 1.0f}}, at(1990, 3, 5), at(1992, 3, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const InputValues values = find(c.epart, c.stores);
    ASSERT_TRUE(values.found);
    EXPECT_EQ(core::formatDateTime(values.first), core::formatDateTime(c.first));
    EXPECT_EQ(core::formatDateTime(values.last), core::formatDateTime(c.last));
  }
}

// The search widens from the window, twice as far each time, and ends at
// the first widening past the values found that finds no more: values a day
// either side are found with each other, those of 1985 (within the 2^24
// minutes searched) lie beyond that widening.
TEST_F(InputPeriodTest, TheValuesNearestTheWindowAreFoundWithoutThoseFarBeyondThem) {
  const InputValues values = find("1MIN", {{at(1985, 1, 1), 10, 1.0f},
                                           {at(2004, 3, 4), 10, 2.0f},
                                           {at(2004, 3, 7), 5, 3.0f}});
  ASSERT_TRUE(values.found);
  EXPECT_EQ(core::formatDateTime(values.first), "3/4/2004");
  EXPECT_EQ(core::formatDateTime(values.last), "3/7/2004 12:04:00 AM");
  EXPECT_FALSE(values.whole);
}

TEST_F(InputPeriodTest, NoValueFoundNamesTheSpanSearchedAndWhetherItHoldsAllTheDates) {
  // A daily record's span reaches the first and the last date; its values
  // at noon lie between the window's midnights.
  const InputValues daily = find("1DAY", {{at(2000, 1, 1, 12), 10, 1.0f}});
  EXPECT_FALSE(daily.found);
  EXPECT_TRUE(daily.whole);
  EXPECT_EQ(core::formatDateTime(daily.spanStart), "1/1/0100");
  EXPECT_EQ(core::formatDateTime(daily.spanEnd), "12/31/9999");

  // A one-minute record is searched 2^24 minutes either side of the
  // window: values of 1960 lie beyond it.
  const InputValues minutes = find("1MIN", {{at(1960, 1, 1), 100, 1.0f}});
  EXPECT_FALSE(minutes.found);
  EXPECT_FALSE(minutes.whole);
  EXPECT_EQ(core::formatDateTime(minutes.spanStart), "4/11/1972 10:49:00 PM");
  EXPECT_EQ(core::formatDateTime(minutes.spanEnd), "1/29/2036 3:00:00 AM");
}

}  // namespace
}  // namespace velmora::exec
