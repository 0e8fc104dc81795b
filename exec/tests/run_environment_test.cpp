// The run environment: the output folder rule, the removal of the previous
// run's files, the results style sheet and header, the run start and the
// system error texts.

#include "exec/run_environment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "exec/executor.h"
#include "exec/executor_errors.h"
#include "exec/tests/exec_test_support.h"
#include "model/basin_project.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/storm_settings.h"
#include "model/subshed.h"
#include "platform/core/file_changes.h"
#include "platform/core/read_only.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using testing::errorOf;
using testing::readFile;
using testing::writeFile;

class OutputFolderTest : public testing::ExecTest {
 protected:
  fs::path outputFolder() {
    std::shared_ptr<model::Projects> projects = newProject("project.velmo", "projects");
    return GetWorkFolder(*projectOf(projects));
  }
};

TEST_F(OutputFolderTest, NoSettingPutsTheRunBesideTheProjectFile) { EXPECT_EQ(outputFolder(), folder_ / "projects"); }

TEST_F(OutputFolderTest, ADotOrAnEmptySettingPutsTheRunBesideTheProjectFile) {
  for (const char* value : {".", ""}) {
    SCOPED_TRACE(value);
    setFileLocation(value);
    EXPECT_EQ(outputFolder(), folder_ / "projects");
  }
}

TEST_F(OutputFolderTest, AnExistingFolderTakesTheRun) {
  fs::create_directories(folder_ / "results");
  setFileLocation((folder_ / "results").string() + "/");
  EXPECT_EQ(outputFolder(), folder_ / "results");
}

TEST_F(OutputFolderTest, AMissingFolderIsReplacedByTheFallbackInThePrivateTemporaryFolder) {
  setFileLocation((folder_ / "gone").string());
  ASSERT_FALSE(fs::exists(userTemp() / "Velmora"));

  EXPECT_EQ(outputFolder(), userTemp() / "Velmora");
  // The fallback is created, private to the user; the configured folder is not.
  struct stat info {};
  ASSERT_EQ(::stat((userTemp() / "Velmora").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_FALSE(fs::exists(folder_ / "gone"));

  // Once made, the same folder is used again.
  EXPECT_EQ(outputFolder(), userTemp() / "Velmora");
}

TEST_F(OutputFolderTest, NoProjectFileLoadedUsesTheFallback) {
  EXPECT_EQ(outputFolderFor(".", ""), userTemp() / "Velmora");
}

TEST_F(OutputFolderTest, AProjectFileNamedWithoutFolderLiesInTheCurrentFolder) {
  EXPECT_EQ(outputFolderFor("", "project.velmo"), fs::current_path());
}

class WorkFilesTest : public testing::ExecTest {
 protected:
  void SetUp() override {
    ExecTest::SetUp();
    projects_ = newProject();
    project_ = projectOf(projects_);
    // A subbasin that passes every check of a run.
    model::Subshed& subbasin = *addElement(*project_, "WS1", model::etSubshed)->Subshed();
    subbasin.Area(core::Value(0.5));
    subbasin.Lag_switch(core::Value(3));
    subbasin.Lag(core::Value(20));
    project_->PrecipDesign()->StormSpecs({model::DesignStormSpec{24, 100}});
    executor_ = std::make_unique<Executor>(testing::applicationFolder());
  }

  std::shared_ptr<model::Projects> projects_;
  std::shared_ptr<model::BasinProject> project_;
  std::unique_ptr<Executor> executor_;
};

TEST_F(WorkFilesTest, AReadOnlyWorkDatabaseStopsTheRunOnceItsChecksPassAndNothingIsRemoved) {
  const char* const names[] = {"vm.hecout", "VelmoraPeaks.xml", "tessel.dss", "vm.dat"};
  for (const char* name : names) writeFile(folder_ / name, "old");
  fs::permissions(folder_ / "tessel.dss", fs::perms::owner_write, fs::perm_options::remove);

  // A network that fails validation is refused first.
  addElement(*project_, "J1", model::etJunction);
  EXPECT_EQ(errorOf([&] { executor_->Execute(project_); }).description(), "Must connect 2 or more elements to J1");
  project_->Elements()->Remove("J1");

  const core::ComponentError error = errorOf([&] { executor_->Execute(project_); });
  EXPECT_EQ(error.number(), core::interfaceError(tqErrPostProcess));
  EXPECT_EQ(error.source(), kExecutorSource);
  EXPECT_EQ(error.description(), "Had trouble removing " + (folder_ / "tessel.dss").string() +
                                     ".  If the file is open , close the file and run analysis again.  \r\n"
                                     "Permission denied");
  for (const char* name : names) EXPECT_EQ(readFile(folder_ / name), "old") << name;
}

TEST_F(WorkFilesTest, AReadOnlyDeckOfTheLastRunIsRemoved) {
  writeFile(folder_ / "vm.dat", "old deck");
  fs::permissions(folder_ / "vm.dat", fs::perms::owner_write, fs::perm_options::remove);
  try {
    executor_->Execute(project_);
  } catch (const core::ComponentError&) {
    // Whatever HEC-1 makes of the small project, the old deck went first.
  }
  // The run may have written a deck of its own in its place.
  EXPECT_TRUE(!fs::exists(folder_ / "vm.dat") || readFile(folder_ / "vm.dat") != "old deck");
}

class StylesheetTest : public testing::ExecTest {
 protected:
  void SetUp() override {
    ExecTest::SetUp();
    installed_ = folder_ / "app";
    output_ = folder_ / "out";
    fs::create_directories(installed_);
    fs::create_directories(output_);
    writeFile(installed_ / "VelPeakResults.xsl", "<installed/>");
  }
  fs::path installed_, output_;
};

TEST_F(StylesheetTest, AMissingCopyIsMadeWithTheSourceTimeAndNamedPlainly) {
  EXPECT_EQ(resultsStylesheetHrefFor(output_, installed_, core::notRecorded()), "VelPeakResults.xsl");
  EXPECT_EQ(readFile(output_ / "VelPeakResults.xsl"), "<installed/>");
  EXPECT_EQ(fs::last_write_time(output_ / "VelPeakResults.xsl"),
            fs::last_write_time(installed_ / "VelPeakResults.xsl"));
}

TEST_F(StylesheetTest, AnUpToDateCopyIsLeftAsItIs) {
  writeFile(output_ / "VelPeakResults.xsl", "<edited/>");
  fs::last_write_time(output_ / "VelPeakResults.xsl", fs::last_write_time(installed_ / "VelPeakResults.xsl"));
  EXPECT_EQ(resultsStylesheetHrefFor(output_, installed_, core::notRecorded()), "VelPeakResults.xsl");
  EXPECT_EQ(readFile(output_ / "VelPeakResults.xsl"), "<edited/>");
}

TEST_F(StylesheetTest, AnOlderCopyIsRefreshedUnlessItIsReadOnly) {
  writeFile(output_ / "VelPeakResults.xsl", "<older/>");
  fs::last_write_time(output_ / "VelPeakResults.xsl",
                      fs::last_write_time(installed_ / "VelPeakResults.xsl") - std::chrono::hours(24));
  fs::permissions(output_ / "VelPeakResults.xsl", fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_EQ(resultsStylesheetHrefFor(output_, installed_, core::notRecorded()), "VelPeakResults.xsl");
  EXPECT_EQ(readFile(output_ / "VelPeakResults.xsl"), "<older/>");

  fs::permissions(output_ / "VelPeakResults.xsl", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(resultsStylesheetHrefFor(output_, installed_, core::notRecorded()), "VelPeakResults.xsl");
  EXPECT_EQ(readFile(output_ / "VelPeakResults.xsl"), "<installed/>");
}

TEST_F(StylesheetTest, AMissingSourceIsNamedByItsInstalledPath) {
  fs::remove(installed_ / "VelPeakResults.xsl");
  EXPECT_EQ(resultsStylesheetHrefFor(output_, installed_, core::notRecorded()),
            (installed_ / "VelPeakResults.xsl").string());
  EXPECT_FALSE(fs::exists(output_ / "VelPeakResults.xsl"));

  // Also beside a copy that exists already.
  writeFile(output_ / "VelPeakResults.xsl", "<copy/>");
  EXPECT_EQ(resultsStylesheetHrefFor(output_, installed_, core::notRecorded()),
            (installed_ / "VelPeakResults.xsl").string());
}

TEST(ResultsHeaderTest, TheHeadNamesTheStylesheetAndTheEscapedTitle) {
  const core::DateTime generated = *core::DateTime::fromCivil({2004, 3, 5, 19, 5, 0});
  EXPECT_EQ(resultsXmlHeader("NolteResults", "Dry Creek & <Co>", "a&b.xsl", generated),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<!-- Generated by Velmora 3/5/2004 7:05:00 PM -->\r\n"
            "<?xml-stylesheet type=\"text/xsl\" href=\"a&amp;b.xsl\"?>\r\n"
            "<NolteResults><ProjectName>Dry Creek &amp; &lt;Co&gt;</ProjectName>");
}

class RunStartTest : public testing::ExecTest {};

TEST_F(RunStartTest, AnEmptyStartDateRunsFromTheFirstOf2000) {
  std::shared_ptr<model::Projects> projects = newProject();
  std::shared_ptr<model::BasinProject> project = projectOf(projects);
  EXPECT_EQ(GetRunStart(*project), *core::DateTime::fromDate(2000, 1, 1));

  project->StartDate(core::Value("3/5/2003 2:30 PM"));
  EXPECT_EQ(GetRunStart(*project), *core::DateTime::fromCivil({2003, 3, 5, 14, 30, 0}));

  project->StartDate(core::Value("next Tuesday"));
  EXPECT_EQ(errorOf([&] { GetRunStart(*project); }).number(), 13);
}

TEST_F(RunStartTest, AStartDateThatIsNoDateIsNamedWithTheFormsThatAreRead) {
  std::shared_ptr<model::Projects> projects = newProject();
  std::shared_ptr<model::BasinProject> project = projectOf(projects);
  // A European date, as a hand-written project may hold it.
  project->StartDate(core::Value("5.3.2004"));
  const core::ComponentError error = errorOf([&] { GetRunStart(*project); });
  EXPECT_EQ(error.number(), 13);
  EXPECT_EQ(error.description(),
            "Type mismatch: the StartDate \"5.3.2004\" is no date; write it as M/D/YYYY h:mm:ss AM or PM "
            "(3/5/2004 7:05:00 PM) or as 2004-03-05T19:05:00");
}

TEST(SystemErrorTextTest, TheTextNamesTheCodeAndTheSystemReason) {
  EXPECT_EQ(GetSystemErrorText(2), "(2) No such file or directory");
  EXPECT_EQ(GetUNCPath("/data/projects"), "/data/projects");
  EXPECT_EQ(CpartForElementType(model::etDetention), "FLOW");
}

}  // namespace
}  // namespace velmora::exec
