// Input hydrographs copied from the user's HEC-DSS file into the work
// database over the run window.

#include "exec/work_dss_copy.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "exec/executor_errors.h"
#include "exec/tests/exec_test_support.h"
#include "platform/core/file_changes.h"
#include "serith/dss_database.h"
#include "serith/pathname.h"
#include "serith/regular_time_series.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using testing::errorOf;

// Each test stores its source in folder_/input.dss and copies into work/tessel.dss. SetUp creates
// only the work folder, not the database, so the first test can check that the copy creates it.
class WorkDssCopyTest : public testing::ExecTest {
 protected:
  // The run starts at 2000-01-01 06:00. fromCivil returns an optional, which is dereferenced here.
  static core::DateTime start() { return *core::DateTime::fromCivil({2000, 1, 1, 6, 0, 0}); }

  static serith::Pathname pathname(const std::string& name) {
    serith::Pathname path;
    path.setName(name);
    return path;
  }

  // A record whose value k is 10 + k, from an hour before the run start.
  void storeInput(const std::string& name, std::int32_t count) {
    serith::DSSDatabase database;
    database.setName((folder_ / "input.dss").string());
    database.Connect(true);
    serith::RegularTimeSeries series;
    series.Pathname().setName(name);
    // The record starts 60 minutes before the run start. At 5 minutes per value the run start is
    // value 12, which holds 22; at 1 minute it is value 60, which holds 70.
    series.setStarting(core::addToDate(core::DateUnit::Minute, -60, start()));
    series.setValueCount(count);
    for (std::int32_t k = 0; k < count; ++k) series.setValue(k, 10.0f + static_cast<float>(k));
    series.setTsUnits("CFS");
    series.setTsType("INST-VAL");
    series.Store(database);
    database.Disconnect();
  }

  // count values of a work-database record from the run start.
  std::vector<float> readWork(const std::string& name, std::int32_t count) {
    // Connects to the existing work database. The vector holds as many values as Retrieve leaves
    // in the series.
    serith::DSSDatabase database;
    database.setName((folder_ / "work" / "tessel.dss").string());
    database.Connect(false);
    serith::RegularTimeSeries series;
    series.Pathname().setName(name);
    series.setStarting(start());
    series.setValueCount(count);
    series.Retrieve(database);
    database.Disconnect();
    std::vector<float> values;
    for (std::int32_t k = 0; k < series.ValueCount(); ++k) values.push_back(series.Value(k));
    return values;
  }

  void SetUp() override {
    ExecTest::SetUp();
    fs::create_directories(folder_ / "work");
  }
};

TEST_F(WorkDssCopyTest, AFiveMinuteHydrographReachesOneIntervalPastTheLastMinuteIntoANewDatabase) {
  // 40 five-minute values cover 05:00 to 08:15, past the 30-minute window, so the copy, not the
  // source, sets the end.
  storeInput("/INPUT/INP1/FLOW//5MIN/RAW/", 40);
  ASSERT_FALSE(fs::exists(folder_ / "work" / "tessel.dss"));
  CopyHydrographToWorkDss(pathname("/INPUT/INP1/FLOW//5MIN/RAW/"), pathname("/MILL/INP1/FLOW//5MIN/100YR-06HR/"),
                          start(), 30, (folder_ / "input.dss").string(), (folder_ / "work" / "tessel.dss").string(),
                          core::notRecorded());

  // The run's minutes 0 to 29, plus five: the values at 0, 5, ... 30.
  const std::vector<float> copied = readWork("/MILL/INP1/FLOW//5MIN/100YR-06HR/", 8);
  // Values 22 to 28 are the run start to minute 30. The eighth slot read back is -901, not the
  // source's next value 29.
  const std::vector<float> expected = {22, 23, 24, 25, 26, 27, 28, -901};
  EXPECT_EQ(copied, expected);
}

TEST_F(WorkDssCopyTest, AOneMinuteHydrographIsCopiedOverExactlyTheRunsSteps) {
  storeInput("/INPUT/INP1/FLOW//1MIN/RAW/", 200);
  // With 3 one-minute steps the copy holds exactly 70, 71 and 72. The fourth slot read back is
  // -901.
  CopyHydrographToWorkDss(pathname("/INPUT/INP1/FLOW//1MIN/RAW/"), pathname("/MILL/INP1/FLOW//1MIN/HIST-STORM/"),
                          start(), 3, (folder_ / "input.dss").string(), (folder_ / "work" / "tessel.dss").string(),
                          core::notRecorded());
  const std::vector<float> expected = {70, 71, 72, -901};
  EXPECT_EQ(readWork("/MILL/INP1/FLOW//1MIN/HIST-STORM/", 4), expected);
}

TEST_F(WorkDssCopyTest, AMissingSourceFileFailsAsAnOutputProcessorError) {
  const core::ComponentError error = errorOf([&] {
    CopyHydrographToWorkDss(pathname("/INPUT/INP1/FLOW//1MIN/RAW/"), pathname("/MILL/INP1/FLOW//1MIN/X/"), start(), 3,
                            (folder_ / "missing.dss").string(), (folder_ / "work" / "tessel.dss").string(),
                            core::notRecorded());
  });
  // A missing source fails with tqErrPostProcess from "HEC Output processor", and the work
  // database is never created.
  EXPECT_EQ(error.number(), core::interfaceError(tqErrPostProcess));
  EXPECT_EQ(error.source(), "HEC Output processor");
  EXPECT_FALSE(error.description().empty());
  EXPECT_FALSE(fs::exists(folder_ / "work" / "tessel.dss"));
}

TEST_F(WorkDssCopyTest, AWorkDatabaseThatCannotBeWrittenNamesTheFileAndTheSystemsReason) {
  // The 20000 values are stored before the size limit is set, so the source is written in full.
  storeInput("/INPUT/INP1/FLOW//1MIN/RAW/", 20000);
  const std::string work = (folder_ / "work" / "tessel.dss").string();
  // A file-size limit fails the copy's writes past the new file's first
  // pages, as a full disk would.
  void (*oldHandler)(int) = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit old {};
  ::getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit tight = old;
  tight.rlim_cur = 40 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  const core::ComponentError error = errorOf([&] {
    CopyHydrographToWorkDss(pathname("/INPUT/INP1/FLOW//1MIN/RAW/"), pathname("/MILL/INP1/FLOW//1MIN/X/"), start(),
                            19000, (folder_ / "input.dss").string(), work, core::notRecorded());
  });
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(error.number(), core::interfaceError(tqErrPostProcess));
  // The message carries the work file's path and the system's text for EFBIG.
  EXPECT_EQ(error.description(),
            "Unusual error. Code was 41. (" + work + ": disk I/O error: " + std::strerror(EFBIG) + ")");
}

}  // namespace
}  // namespace velmora::exec
