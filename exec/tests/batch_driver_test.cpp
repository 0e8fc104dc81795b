// velmora-batch, the command-line batch analysis: what it prints and how it
// exits for a run that succeeds and for runs that fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "exec/tests/exec_test_support.h"
#include "model/basin_project.h"
#include "model/elements.h"
#include "model/projects.h"
#include "platform/core/testing/file_size_limit.h"
#include "platform/core/testing/program_run.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;

struct BatchRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class BatchDriverTest : public testing::ExecTest {
 protected:
  // Runs the staged program with the arguments, its output in files of the
  // test's folder.
  BatchRun run(const std::vector<std::string>& arguments) {
    core::testing::ProgramRun program(testing::applicationFolder() / "velmora-batch", arguments, folder_, "batch");
    BatchRun result;
    result.exitCode = program.wait(std::chrono::seconds(300));
    result.out = program.out();
    result.err = program.err();
    return result;
  }
};

TEST_F(BatchDriverTest, ASuccessfulRunPrintsItsStatusAndResultsAndExitsWithZero) {
  loadFixture("nolte_project.velmo");
  const BatchRun batch = run({(folder_ / "nolte_project.velmo").string()});
  EXPECT_EQ(batch.exitCode, 0) << batch.err;
  EXPECT_EQ(batch.out,
            "Results: " + (folder_ / "VelmoraPeaks.xml").string() + "\nNolte computations completed successfully\n");
  EXPECT_TRUE(fs::exists(folder_ / "VelmoraPeaks.xml"));
}

TEST_F(BatchDriverTest, AFailedRunPrintsTheErrorsNumberSourceAndDescription) {
  std::shared_ptr<model::Projects> projects = newProject("county.velmo");
  projectOf(projects)->Elements()->Add("WS1", model::etSubshed);
  projectOf(projects)->Method(core::Value(7));
  projects->SaveTo((folder_ / "county.velmo").string(), false);
  const BatchRun batch = run({(folder_ / "county.velmo").string()});
  EXPECT_EQ(batch.exitCode, 1);
  EXPECT_EQ(batch.out, "");
  EXPECT_NE(batch.err.find("error 7170 (number 0x80041C02), source \"Executor\""), std::string::npos) << batch.err;
  EXPECT_NE(batch.err.find("Need to specify a design storm."), std::string::npos) << batch.err;
}

TEST_F(BatchDriverTest, TheExampleRunsFromAnotherFolderAndPrintsHec1sWarnings) {
  const fs::path project = folder_ / "Oakdale" / "sample.velmo";
  fs::create_directories(project.parent_path());
  fs::copy(testing::applicationFolder() / "examples", project.parent_path());
  // The test program's current folder is not the project's.
  ASSERT_NE(fs::current_path(), project.parent_path());
  const BatchRun batch = run({project.string()});
  EXPECT_EQ(batch.exitCode, 0) << batch.err;
  EXPECT_NE(batch.err.find("velmora-batch: HEC-1 warning: 100YR-24HR: STATION CHA001: 56 NEGATIVE OUTFLOWS SET TO 0\n"),
            std::string::npos)
      << batch.err;
  EXPECT_TRUE(fs::exists(project.parent_path() / "VelmoraPeaks.xml"));

  // A refused run says what to fix and leaves the earlier run's files as
  // they were.
  std::map<std::string, std::string> earlier;
  for (const char* name : {"vm.dat", "vm.hecout", "tessel.dss", "VelmoraPeaks.xml"}) {
    earlier[name] = testing::readFile(project.parent_path() / name);
  }
  std::string text = testing::readFile(project);
  const std::string link = "<Downstream_ID>JNC002</Downstream_ID>";
  const std::size_t ws003 = text.find("Elem_ID=\"WS003\"");
  text.replace(text.find(link, ws003), link.size(), "<Downstream_ID>NOWHRE</Downstream_ID>");
  testing::writeFile(project, text);
  const BatchRun refused = run({project.string()});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("Element WS003 flows to \"NOWHRE\", which names no element"), std::string::npos)
      << refused.err;
  for (const auto& [name, content] : earlier) {
    EXPECT_EQ(testing::readFile(project.parent_path() / name), content) << name;
  }
}

// A refusal of velmora-batch over a copy of an example project with one
// change: the exit status, and the message that names the element, the
// field, the value and what is allowed. "<folder>" in a message stands for
// the project's folder.
struct BatchRefusal {
  const char* name;
  const char* project;
  const char* text;         // the example's text that is changed (its first occurrence)
  const char* replacement;  // what it is changed into
  std::string message;
};

class BatchRefusalCases : public BatchDriverTest, public ::testing::WithParamInterface<BatchRefusal> {};

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

TEST_P(BatchRefusalCases, ExitWithOneNamingWhatToFixAndWriteNoFile) {
  const BatchRefusal& refusal = GetParam();
  const fs::path folder = folder_ / "Oakdale";
  fs::create_directories(folder);
  fs::copy(testing::applicationFolder() / "examples", folder);
  const fs::path project = folder / refusal.project;
  std::string text = testing::readFile(project);
  const std::size_t at = text.find(refusal.text);
  ASSERT_NE(at, std::string::npos) << refusal.text;
  text.replace(at, std::string_view(refusal.text).size(), refusal.replacement);
  testing::writeFile(project, text);
  std::string message = refusal.message;
  if (const std::size_t place = message.find("<folder>"); place != std::string::npos) {
    message.replace(place, 8, folder.string());
  }

  const std::set<std::string> before = namesIn(folder);
  const BatchRun batch = run({project.string()});
  EXPECT_EQ(batch.exitCode, 1);
  EXPECT_EQ(batch.out, "");
  EXPECT_NE(batch.err.find("velmora-batch: The analysis failed\n"), std::string::npos) << batch.err;
  EXPECT_NE(batch.err.find("\n  " + message + "\n"), std::string::npos) << batch.err;
  EXPECT_EQ(namesIn(folder), before);
}

const std::string kRecurrenceIntervals =
    " years is none of the recurrence intervals of the county tables: 2, 5, 10, 25, 50, 100, 200 and 500 years";

const std::string kRunMethods =
    "the run methods 1 to 8: 1 and 2 the Nolte method (1 also writes a peaks workbook), 3 to 8 the county HEC-1 "
    "method (3 peaks workbooks, 4 PondPack files, 5 XP-SWMM files, 6 a hydrograph workbook, 7 no export files, 8 "
    "only the HEC-1 input files)";

INSTANTIATE_TEST_SUITE_P(
    Example, BatchRefusalCases,
    ::testing::Values(
        BatchRefusal{"SubbasinAreaThatIsNoNumber", "sample.velmo", "<Areasqmi>0.18<", "<Areasqmi>0,8<",
                     "Subbasin WS003: the area (Areasqmi) \"0,8\" is not a number; a subbasin's area is a number "
                     "with a point as the decimal separator: square miles, or minus the acres"},
        BatchRefusal{"InputRecordNotInItsFile", "sample.velmo", "<Bpart>GAGE 12<", "<Bpart>GAGE 13<",
                     "Hydrograph input record is missing for RTV001: <folder>/sample-inflow.dss holds no record "
                     "/NORTH FORK/GAGE 13/FLOW//15MIN/DESIGN 100YR/ (the input hydrograph's Pathname)"},
        BatchRefusal{"RecurrenceInterval", "sample.velmo", "<RecInterval>100<", "<RecInterval>20<",
                     "(TRAVELTIME) Invalid recurrence interval in lag computation. Subbasin WS001: the recurrence "
                     "interval 20" +
                         kRecurrenceIntervals},
        BatchRefusal{"PrecipitationZone", "sample.velmo", "<Precip_Zone>1<", "<Precip_Zone>4<",
                     "(DESIGN) Undefined error message (code 200b)! Subbasin WS001: the precipitation zone "
                     "(Precip_Zone) 4 is none of the precipitation zones of the county: 1, 2 and 3"},
        BatchRefusal{"NolteZone", "sample-nolte.velmo", "<Nolte_Zone>2<", "<Nolte_Zone>4<",
                     "(While Reading Nolte zones: NOLTEINIT) Invalid Nolte hydrologic zone number. The Nolte zone "
                     "(Nolte_Zone) 4 is none of the zones with a zone table: 1, 2 and 3"},
        BatchRefusal{"RunMethod", "sample.velmo", "<Method>7<", "<Method>9<",
                     "The run method (Method) 9 is none of " + kRunMethods},
        BatchRefusal{"RunMethodThatIsNoNumber", "sample.velmo", "<Method>7<", "<Method>seven<",
                     "The run method (Method) is not a number; it is one of " + kRunMethods}),
    [](const ::testing::TestParamInfo<BatchRefusal>& info) { return info.param.name; });

// HEC-1's result stores fail as on a full disk (no file may grow beyond a
// size the run's other files fit in): the batch names the file and the
// system's reason, and no result or export of the earlier run is left.
TEST_F(BatchDriverTest, ResultStoresThatFailOnAFullDiskAreNamedWithTheFileAndTheReason) {
  const fs::path project = folder_ / "Oakdale" / "sample.velmo";
  fs::create_directories(project.parent_path());
  fs::copy(testing::applicationFolder() / "examples", project.parent_path());
  std::string text = testing::readFile(project);
  text.replace(text.find("<Method>7</Method>"), 18, "<Method>3</Method>");
  testing::writeFile(project, text);
  const BatchRun earlier = run({project.string()});
  ASSERT_EQ(earlier.exitCode, 0) << earlier.err;

  // Every file of the run but the work database fits under the limit.
  std::uintmax_t largest = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(project.parent_path())) {
    if (entry.path().filename() != "tessel.dss") largest = std::max(largest, entry.file_size());
  }
  const std::uintmax_t limit = largest + 16 * 1024;
  if (fs::file_size(project.parent_path() / "tessel.dss") <= limit) {
    GTEST_SKIP() << "the example's work database is too small to outgrow its other files";
  }
  std::optional<core::testing::ProgramRun> program;
  {
    const core::testing::FileSizeLimit fileSizeLimit(limit);
    if (!fileSizeLimit.active()) GTEST_SKIP() << "the system refuses a file-size limit (RLIMIT_FSIZE)";
    program.emplace(testing::applicationFolder() / "velmora-batch", std::vector<std::string>{project.string()}, folder_,
                    "limited");
  }
  EXPECT_EQ(program->wait(std::chrono::seconds(300)), 1);
  const std::string err = program->err();
  EXPECT_NE(err.find("  HEC-1 program ran correctly, but errors occurred. Program exit code was 3, or 0x3.\n  For "
                     "more information, please examine the output file at " +
                     (project.parent_path() / "vm.hecout").string() + "\n  HEC-1 reported:\n  STATION "),
            std::string::npos)
      << err;
  EXPECT_NE(err.find(" IN tessel.dss FAILED: DISK I/O ERROR: FILE TOO LARGE (STATUS 41)\n"), std::string::npos) << err;
  for (const char* name :
       {"VelmoraPeaks.xml", "OAKDALE.Velmora Peaks 100YR-06HR.xlsx", "OAKDALE.Velmora Peaks 100YR-24HR.xlsx"}) {
    EXPECT_FALSE(fs::exists(project.parent_path() / name)) << name;
  }
}

TEST_F(BatchDriverTest, AProjectThatCannotBeOpenedOrAWrongCommandLineFails) {
  const BatchRun missing = run({(folder_ / "missing.velmo").string()});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("Opening the project failed"), std::string::npos) << missing.err;
  EXPECT_EQ(run({}).exitCode, 2);
}

}  // namespace
}  // namespace velmora::exec
