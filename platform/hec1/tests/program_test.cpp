// The built HEC1L run as the executor runs it: in the output folder, with
// bare file names, against a real work database through libheclib60.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "platform/base/testing/file_size_limit.h"
#include "platform/base/testing/program_run.h"
#include "platform/base/testing/unprivileged_user.h"
#include "platform/hec1/tests/test_support.h"
#include "platform/hecdss/include/heclib60.h"

namespace velmora::hec1 {
namespace {

// Runs HEC1L in `folder` with the given arguments; returns its exit code.
// A non-empty epoch is set as SOURCE_DATE_EPOCH for a reproducible listing.
int runProgram(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
               const std::string& epoch = "") {
  base::testing::ProgramStart start{{}, folder};
  if (!epoch.empty()) start.environment.push_back("SOURCE_DATE_EPOCH=" + epoch);
  base::testing::ProgramRun program(std::string(VELMORA_BIN_DIR) + "/HEC1L", arguments, folder, "hec1l-streams", start);
  return program.wait();
}

class Database {
 public:
  explicit Database(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::int32_t status = -1;
    ZOPEN_(table_.data(), name.data(), static_cast<std::int32_t>(name.size()), &status);
    EXPECT_EQ(status, 0);
  }
  ~Database() { ZCLOSE_(table_.data()); }

  int read(const std::string& pathname, const std::string& date, const std::string& time, std::vector<float>& values,
           std::string& units) {
    std::string name = pathname;
    name.resize(80, ' ');
    std::string dateField = date;
    dateField.resize(20, ' ');
    std::int32_t count = static_cast<std::int32_t>(values.size());
    char unitsField[8], typeField[8];
    std::int32_t offset = 0, status = 0;
    ZRRTS_(table_.data(), name.data(), 80, dateField.data(), 20, time.data(), 4, &count, values.data(), unitsField, 8,
           typeField, 8, &offset, &status);
    units.assign(unitsField, 8);
    return status;
  }

  int store(const std::string& pathname, const std::string& date, const std::string& time,
            const std::vector<float>& values) {
    std::string name = pathname;
    name.resize(80, ' ');
    std::string dateField = date;
    dateField.resize(20, ' ');
    std::int32_t count = static_cast<std::int32_t>(values.size());
    std::int32_t plan = 0, status = 0;
    ZSRTS_(table_.data(), name.data(), 80, dateField.data(), 20, time.data(), 4, &count, values.data(), "CFS     ", 8,
           "INST-VAL", 8, &plan, &status);
    return status;
  }

 private:
  std::array<std::int32_t, 600> table_{};
};

const char* const kSubbasin =
    "*\r\nKKWS001\r\n*  JXMIN    Time interval for input data\r\nIN     5\r\nKM Upper basin\r\nPB     0\r\n"
    "PI0.0500  0.2000  0.4000  0.1500  0.0500\r\n*  TAREA   subbasin area (sq mi)\r\nBA0.2500\r\n"
    "*  STRTL   CNSTL   RTIMP\r\nLU  0.20   0.300  25.000\r\n"
    "UI 10.00   40.00   90.00  150.00  190.00  160.00  110.00   70.00   40.00   20.00\r\n"
    "UI 10.00    5.00\r\nZW C=FLOW F=100YR-24HR                    \r\n";

TEST(Program, OneSubbasinCreatesTheWorkDatabaseAndStoresItsFlow) {
  test::TempDir folder;
  test::writeFile(folder / "vm.dat", test::deckHead(120, "01JAN00", 0, 2000) + kSubbasin + "ZZ\r\n");
  // The A part comes from the first ZW card naming it; here none does, so
  // the run also checks the empty-A warning path.
  ASSERT_EQ(runProgram(folder.path(), {"I=vm.dat", "O=vm.hecout", "DSS=tessel.dss"}), 0)
      << test::readFile(folder / "vm.hecout");
  ASSERT_TRUE(std::filesystem::exists(folder / "tessel.dss"));
  Database database(folder / "tessel.dss");
  std::vector<float> values(121, 0.0f);
  std::string units;
  ASSERT_EQ(database.read("//WS001/FLOW//1MIN/100YR-24HR/", "1/1/2000", "0000", values, units), 0);
  EXPECT_EQ(units, "CFS     ");
  EXPECT_EQ(values[0], 0.0f);
  EXPECT_GT(values[10], 0.0f);
  for (std::size_t i = 0; i < 120; ++i) EXPECT_GE(values[i], 0.0f) << i;
  EXPECT_EQ(values[120], -901.0f);  // exactly NQ values from the IT instant
}

TEST(Program, InputHydrographStoredThroughTheLibraryIsRead) {
  test::TempDir folder;
  {
    Database database(folder / "tessel.dss");
    ASSERT_EQ(database.store("/MYPROJ/INP1/FLOW//15MIN/100YR-24HR/", "1/1/2000", "0000", {0, 150, 300, 150, 0, 0}), 0);
  }
  test::writeFile(folder / "vm.dat",
                  test::deckHead(70) +
                      "*\r\nKKINP1\r\nKM \r\nBA0.5000\r\nZR=QI A=MYPROJ B=INP1 C=FLOW E=15MIN F=100YR-24HR\r\n"
                      "ZW C=FLOW\r\nZZ\r\n");
  ASSERT_EQ(runProgram(folder.path(), {"I=vm.dat", "O=vm.hecout", "DSS=tessel.dss"}), 0)
      << test::readFile(folder / "vm.hecout");
  Database database(folder / "tessel.dss");
  std::vector<float> values(70, 0.0f);
  std::string units;
  ASSERT_EQ(database.read("/MYPROJ/INP1/FLOW//1MIN/100YR-24HR/", "1/1/2000", "0000", values, units), 0);
  EXPECT_FLOAT_EQ(values[1], 10.0f);
  EXPECT_FLOAT_EQ(values[22], 220.0f);
  EXPECT_FLOAT_EQ(values[30], 300.0f);
  EXPECT_FLOAT_EQ(values[60], 0.0f);
}

TEST(Program, ExitCodesOfTheErrorPaths) {
  test::TempDir folder;
  test::writeFile(folder / "bad.dat", test::deckHead(50) + "*\r\nKKW1\r\nBA******\r\nZZ\r\n");
  test::writeFile(folder / "absent.dat",
                  test::deckHead(50) + "*\r\nKKINP1\r\nZR=QI A=P B=NONE C=FLOW E=15MIN F=RUN\r\nZW C=FLOW\r\nZZ\r\n");
  EXPECT_EQ(runProgram(folder.path(), {"I=bad.dat", "O=bad.out", "DSS=w.dss"}), 2);
  EXPECT_FALSE(std::filesystem::exists(folder / "w.dss"));
  EXPECT_EQ(runProgram(folder.path(), {"I=absent.dat", "O=absent.out", "DSS=w.dss"}), 3);
  EXPECT_EQ(runProgram(folder.path(), {"I=bad.dat", "O=usage.out"}), 1);
  EXPECT_NE(test::readFile(folder / "usage.out").find("MISSING DSS="), std::string::npos);
  // A folder in place of the work database cannot be opened.
  std::filesystem::create_directory(folder / "folder.dss");
  test::writeFile(folder / "good.dat", test::deckHead(50) + kSubbasin + "ZZ\r\n");
  EXPECT_EQ(runProgram(folder.path(), {"I=good.dat", "O=good.out", "DSS=folder.dss"}), 3);
}

// A work database that cannot grow, as on a full disk: the store of the
// first result fails, and the listing and the error output name the file
// and the system's reason.
TEST(Program, AResultStoreThatFailsNamesTheFileAndTheSystemsReason) {
  test::TempDir folder;
  {
    // An earlier record fills the file, so that a new one needs more room.
    Database database(folder / "tessel.dss");
    ASSERT_EQ(database.store("/MYPROJ/OLD/FLOW//1MIN/RUN/", "1/1/2000", "0000", std::vector<float>(60000, 1.0f)), 0);
  }
  test::writeFile(folder / "vm.dat", test::deckHead(120, "01JAN00", 0, 2000) + kSubbasin + "ZZ\r\n");
  const std::uintmax_t size = std::filesystem::file_size(folder / "tessel.dss");
  int exitCode = -1;
  {
    const base::testing::FileSizeLimit limit(size);
    if (!limit.active()) GTEST_SKIP() << "the system refuses a file-size limit (RLIMIT_FSIZE)";
    exitCode = runProgram(folder.path(), {"I=vm.dat", "O=vm.hecout", "DSS=tessel.dss"});
  }
  const std::string listing = test::readFile(folder / "vm.hecout");
  ASSERT_LT(listing.size(), size) << "the listing must fit under the limit";
  EXPECT_EQ(exitCode, 3) << listing;
  const std::string error =
      "STATION WS001: STORING //WS001/FLOW//1MIN/100YR-24HR/ IN tessel.dss FAILED: DISK I/O ERROR: FILE TOO LARGE "
      "(STATUS 41)";
  EXPECT_NE(listing.find(" *** ERROR *** " + error + "\r\n"), std::string::npos) << listing;
  EXPECT_EQ(test::readFile(folder / "hec1l-streams.err"), "HEC1L: " + error + "\n");
  EXPECT_EQ(std::filesystem::file_size(folder / "tessel.dss"), size);
}

// A work database that cannot be created, as on a nearly full disk: the
// message gives the library's reason, and no journal is left beside it.
TEST(Program, AWorkDatabaseThatCannotBeCreatedNamesTheSystemsReason) {
  test::TempDir folder;
  test::writeFile(folder / "vm.dat", test::deckHead(120, "01JAN00", 0, 2000) + kSubbasin + "ZZ\r\n");
  int exitCode = -1;
  {
    // Room for the short listing of a failed open, not for the database's
    // first page.
    const base::testing::FileSizeLimit limit(4000);
    if (!limit.active()) GTEST_SKIP() << "the system refuses a file-size limit (RLIMIT_FSIZE)";
    exitCode = runProgram(folder.path(), {"I=vm.dat", "O=vm.hecout", "DSS=tessel.dss"});
  }
  const std::string listing = test::readFile(folder / "vm.hecout");
  EXPECT_EQ(exitCode, 3) << listing;
  const std::string error = "CANNOT OPEN WORK DATABASE tessel.dss (STATUS -1): DISK I/O ERROR: FILE TOO LARGE";
  EXPECT_NE(listing.find(" *** ERROR *** " + error + "\r\n"), std::string::npos) << listing;
  EXPECT_EQ(test::readFile(folder / "hec1l-streams.err"), "HEC1L: " + error + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "tessel.dss-journal"));
}

// Files the run cannot write, each named on the error line with the
// system's reason. The tests may run as root, which writes anything: where
// permissions decide, the program runs as a user without privileges.
TEST(Program, AFileThatCannotBeWrittenIsNamedWithTheSystemsReason) {
  std::string withoutStore = kSubbasin;
  withoutStore.erase(withoutStore.find("ZW "));
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> prepare;  // the run's folder
    const char* listing;
    std::string stations;
    bool unprivileged;
    std::uintmax_t sizeLimit;  // of the files the run writes; 0 for none
    int exitCode;
    std::string error;  // the message, on standard error and where there is one in the listing
  };
  const Case cases[] = {
      {"a work database that cannot be written",
       [](const std::filesystem::path& folder) {
         Database(folder / "tessel.dss").store("/MYPROJ/OLD/FLOW//1MIN/RUN/", "1/1/2000", "0000", {1.0f});
         std::filesystem::permissions(folder / "tessel.dss", std::filesystem::perms::owner_read);
       },
       "vm.hecout", kSubbasin, true, 0, 3,
       "STATION WS001: STORING //WS001/FLOW//1MIN/100YR-24HR/ IN tessel.dss FAILED: THE FILE CANNOT BE WRITTEN: "
       "PERMISSION DENIED (STATUS 40)"},
      {"a listing in a folder that cannot be written",
       [](const std::filesystem::path& folder) {
         std::filesystem::create_directory(folder / "out");
         std::filesystem::permissions(folder / "out",
                                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
       },
       "out/vm.hecout", kSubbasin, true, 0, 1, "CANNOT CREATE LISTING out/vm.hecout: PERMISSION DENIED"},
      {"a listing that is a folder",
       [](const std::filesystem::path& folder) { std::filesystem::create_directory(folder / "vm.hecout"); },
       "vm.hecout", kSubbasin, false, 0, 1, "CANNOT CREATE LISTING vm.hecout: A FOLDER, NOT A REGULAR FILE"},
      {"a listing under a file", [](const std::filesystem::path&) {}, "vm.dat/vm.hecout", kSubbasin, false, 0, 1,
       "CANNOT CREATE LISTING vm.dat/vm.hecout: NOT A DIRECTORY"},
      {"a listing that cannot grow, as on a full disk", [](const std::filesystem::path&) {}, "vm.hecout", withoutStore,
       false, 200, 4, "WRITING THE LISTING vm.hecout FAILED: FILE TOO LARGE"},
  };
  for (const Case& test : cases) {
    test::TempDir folder;
    test::writeFile(folder / "vm.dat", test::deckHead(120, "01JAN00", 0, 2000) + test.stations + "ZZ\r\n");
    test.prepare(folder.path());
    const std::vector<std::string> arguments{"I=vm.dat", std::string("O=") + test.listing, "DSS=tessel.dss"};
    const auto run = [&] {
      int exitCode = -1;
      if (test.sizeLimit == 0) {
        exitCode = runProgram(folder.path(), arguments);
      } else {
        const base::testing::FileSizeLimit limit(test.sizeLimit);
        if (!limit.active()) GTEST_SKIP() << "the system refuses a file-size limit (RLIMIT_FSIZE)";
        exitCode = runProgram(folder.path(), arguments);
      }
      EXPECT_EQ(exitCode, test.exitCode) << test.name;
      EXPECT_EQ(test::readFile(folder / "hec1l-streams.err"), "HEC1L: " + test.error + "\n") << test.name;
      if (test.exitCode == 3) {
        EXPECT_NE(test::readFile(folder / test.listing).find(" *** ERROR *** " + test.error + "\r\n"),
                  std::string::npos)
            << test.name;
      }
    };
    if (test.unprivileged) {
      base::testing::runUnprivileged({folder.path()}, run);
    } else {
      run();
    }
  }
}

}  // namespace
}  // namespace velmora::hec1

namespace velmora::hec1 {
namespace {

TEST(Program, ExampleDeckRuns) {
  test::TempDir folder;
  std::filesystem::copy_file(std::filesystem::path(VELMORA_SOURCE_DIR) / "support/examples/sample-deck.dat",
                             folder / "vm.dat");
  ASSERT_EQ(runProgram(folder.path(), {"I=vm.dat", "O=vm.hecout", "DSS=tessel.dss"}), 0)
      << test::readFile(folder / "vm.hecout");
  Database database(folder / "tessel.dss");
  for (const char* station : {"WS001", "WS002", "JNC001", "WS003", "JNC002"}) {
    std::vector<float> values(1651, 0.0f);
    std::string units;
    EXPECT_EQ(database.read(std::string("/EXAMPLE/") + station + "/FLOW//1MIN/100YR-24HR/", "1/1/2000", "0000", values,
                            units),
              0)
        << station;
  }
}

}  // namespace
}  // namespace velmora::hec1

namespace velmora::hec1 {
namespace {

std::vector<double> record(Database& database, const std::string& station, const std::string& c) {
  std::vector<float> values(540, 0.0f);
  std::string units;
  EXPECT_EQ(database.read("/NETTEST/" + station + "/" + c + "//1MIN/100YR-06HR/", "1/1/2000", "0000", values, units), 0)
      << station << " " << c;
  return std::vector<double>(values.begin(), values.end());
}

double trapezoid(const std::vector<double>& q) {
  double sum = 0;
  for (std::size_t i = 1; i < q.size(); ++i) sum += 0.5 * (q[i - 1] + q[i]);
  return sum * 60.0 / 43560.0;
}

// Every line with "VERSION" masked, so the comparison survives a version change.
std::string withoutVersion(const std::string& listing) {
  const std::size_t at = listing.find("VERSION ");
  if (at == std::string::npos) return listing;
  const std::size_t end = listing.find('*', at);
  return listing.substr(0, at) + listing.substr(end);
}

class NetworkRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new test::TempDir;
    std::filesystem::copy_file(std::filesystem::path(VELMORA_TEST_SOURCE_DIR) / "tests/fixtures/network.dat",
                               *folder_ / "vm.dat");
    exitCode_ = runProgram(folder_->path(), {"I=vm.dat", "O=vm.hecout", "DSS=tessel.dss"}, "1767225600");
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static test::TempDir* folder_;
  static int exitCode_;
};
test::TempDir* NetworkRun::folder_ = nullptr;
int NetworkRun::exitCode_ = -1;

TEST_F(NetworkRun, ListingEqualsItsGoldenFile) {
  ASSERT_EQ(exitCode_, 0);
  const std::string listing = test::readFile(*folder_ / "vm.hecout");
  const std::string golden =
      test::readFile(std::filesystem::path(VELMORA_TEST_SOURCE_DIR) / "tests/fixtures/network.hecout");
  EXPECT_EQ(withoutVersion(listing), withoutVersion(golden));
}

TEST_F(NetworkRun, StorageStationsStoreFlowStorageAndStage) {
  ASSERT_EQ(exitCode_, 0);
  Database database(*folder_ / "tessel.dss");
  const std::vector<double> stage = record(database, "DE001", "STAGE");
  const std::vector<double> storage = record(database, "DE001", "STORAGE");
  EXPECT_FLOAT_EQ(static_cast<float>(stage[0]), 100.0f);
  EXPECT_GT(*std::max_element(stage.begin(), stage.end()), 103.0);  // both pumps ran
  EXPECT_EQ(storage[0], 0.0);
  // The retrieved pumped hydrograph is what the two pumps of one name delivered.
  const std::vector<double> pumped = record(database, "RTV001", "FLOW");
  EXPECT_FLOAT_EQ(static_cast<float>(*std::max_element(pumped.begin(), pumped.end())), 65.0f);
}

TEST_F(NetworkRun, MassContinuityThroughEveryRoutingStation) {
  ASSERT_EQ(exitCode_, 0);
  Database database(*folder_ / "tessel.dss");
  struct Reach {
    const char* station;
    const char* upstream;
    const char* pumped;
    double tolerancePercent;
  };
  // Every routing conserves volume with its own storage, Muskingum-Cunge
  // within 0.1 percent.
  const Reach reaches[] = {{"CH1", "WS001", nullptr, 0.5}, {"CH2", "WS002", nullptr, 0.1},
                           {"CH3", "DV001", nullptr, 0.1}, {"DE001", "CH3", "RTV001", 0.5},
                           {"CH4", "WS003", nullptr, 0.5}, {"CH5", "CH4", nullptr, 0.5}};
  for (const Reach& reach : reaches) {
    const std::vector<double> inflow = record(database, reach.upstream, "FLOW");
    const std::vector<double> outflow = record(database, reach.station, "FLOW");
    const std::vector<double> storage = record(database, reach.station, "STORAGE");
    double pumped = 0.0;
    if (reach.pumped) {
      for (double q : record(database, reach.pumped, "FLOW")) pumped += q * 60.0 / 43560.0;
    }
    const double in = trapezoid(inflow);
    const double balance = in - trapezoid(outflow) - pumped - (storage.back() - storage.front());
    EXPECT_LT(std::fabs(100.0 * balance / in), reach.tolerancePercent) << reach.station;
  }
  const std::string listing = test::readFile(*folder_ / "vm.hecout");
  EXPECT_NE(listing.find("INFLOW=      86.756 OUTFLOW=      27.858 PUMPED=      25.930"), std::string::npos);
}

TEST_F(NetworkRun, ListingKeepsTheViewersRules) {
  ASSERT_EQ(exitCode_, 0);
  const std::vector<std::string> lines = test::splitListing(test::readFile(*folder_ / "vm.hecout"));
  int summaries = 0, continuity = 0, headings = 0;
  for (const std::string& line : lines) {
    if (line.find("RUNOFF SUMMARY") != std::string::npos) {
      ++summaries;
      EXPECT_EQ(line.find('*'), std::string::npos);
    }
    if (line.find("CONTINUITY SUMMARY") != std::string::npos) {
      ++continuity;
      EXPECT_EQ(line.find("*** ERROR"), std::string::npos);
      EXPECT_NE(line.find("PERCENT ERROR="), std::string::npos);
    } else if (line.find("ERROR") != std::string::npos) {
      ADD_FAILURE() << "only error and continuity lines may hold ERROR: " << line;
    }
    if (line.size() > 14 && line.substr(7, 2) == "KK" && line[13] == '*') ++headings;
    EXPECT_EQ(line.find("Starting"), std::string::npos);
  }
  EXPECT_EQ(summaries, 1);
  EXPECT_EQ(continuity, 6);
  EXPECT_EQ(headings, 15);
}

}  // namespace
}  // namespace velmora::hec1
