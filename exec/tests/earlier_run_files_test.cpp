// The files an earlier successful run left in the output folder, when the
// next run of the project is refused (they stay byte for byte) or fails
// once it has begun to write (none of them is left to pass for its
// results), for every run method that writes files of its own; and the
// executor's record of the files each run wrote and removed, held to what
// the run did to the folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "exec/executor_errors.h"
#include "exec/hec1_run.h"
#include "exec/run_environment.h"
#include "exec/tests/sample_project.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/subshed.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using core::Value;

// File name → content of every file in the folder.
using FolderContent = std::map<std::string, std::string>;

FolderContent contentOf(const fs::path& folder) {
  FolderContent content;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) content[entry.path().filename()] = testing::readFile(entry.path());
  }
  return content;
}

// The names of the files of a record, each of which must lie in `folder`.
std::set<std::string> namesOfFilesIn(const fs::path& folder, const std::vector<std::string>& paths) {
  std::set<std::string> names;
  for (const std::string& path : paths) {
    EXPECT_EQ(fs::path(path).parent_path(), folder) << path;
    names.insert(fs::path(path).filename());
  }
  return names;
}

// The executor's record of its last run held to what the run did to the
// folder: the files gone are exactly those noted removed, every file new or
// changed is noted written, and every file noted written is there. (A file
// written anew with the same bytes shows no change, so only the first run
// in a folder, successfulRun, shows that the record names nothing more.)
// The stand-in HEC-1 program's own notes (fake-hec1.*) are not the run's.
void expectRecordOfRun(const IExecutor& executor, const fs::path& folder, const FolderContent& before,
                       const FolderContent& after) {
  const std::set<std::string> written = namesOfFilesIn(folder, executor.FilesWritten());
  const std::set<std::string> removed = namesOfFilesIn(folder, executor.FilesRemoved());
  std::set<std::string> gone;
  for (const auto& [name, content] : before) {
    if (!after.count(name)) gone.insert(name);
  }
  EXPECT_EQ(removed, gone);
  for (const auto& [name, content] : after) {
    if (name.rfind("fake-hec1.", 0) == 0) continue;
    const auto earlier = before.find(name);
    if (earlier == before.end() || earlier->second != content) {
      EXPECT_TRUE(written.count(name)) << name;
    }
  }
  for (const std::string& name : written) EXPECT_TRUE(after.count(name)) << name;
}

class EarlierRunFilesTest : public testing::SampleProjectTest, public ::testing::WithParamInterface<int> {
 protected:
  // Runs the project with its exports; the files that run wrote anew, which
  // are exactly the files the executor names as written.
  FolderContent successfulRun() {
    const FolderContent before = contentOf(projectFolder_);
    executor_->Execute(projects_->item(1));
    executor_->WriteExportFiles(projects_->item(1));
    FolderContent written;
    std::set<std::string> names;
    for (const auto& [name, content] : contentOf(projectFolder_)) {
      if (!before.count(name)) {
        written[name] = content;
        names.insert(name);
      }
    }
    EXPECT_EQ(namesOfFilesIn(projectFolder_, executor_->FilesWritten()), names);
    EXPECT_TRUE(executor_->FilesRemoved().empty());
    return written;
  }

  // The executor runs a stand-in HEC-1 program that writes nothing and ends
  // with exit code 2.
  void useFailingHec1() {
    const fs::path programFolder = folder_ / "failing program";
    fs::create_directories(programFolder);
    fs::copy_file(FAKE_HEC1_PROGRAM, programFolder / kHec1ProgramName);
    testing::writeFile(projectFolder_ / "fake-hec1.mode", "exit 2\n");
    context().executorFolder = programFolder;
  }
};

TEST_P(EarlierRunFilesTest, StayWhenARunIsRefusedGoWhenItFailsAfterItBeganWritingAndTheRunNamesWhatItDid) {
  const int method = GetParam();
  project().Method(Value(method));
  const FolderContent earlier = successfulRun();
  ASSERT_TRUE(earlier.count(kDeckFileName)) << "method " << method;

  // Run again, the record names what the run wrote anew.
  const FolderContent beforeSecond = contentOf(projectFolder_);
  executor_->Execute(projects_->item(1));
  executor_->WriteExportFiles(projects_->item(1));
  expectRecordOfRun(*executor_, projectFolder_, beforeSecond, contentOf(projectFolder_));

  // Refused by a check: not a byte changes, and nothing is noted.
  const FolderContent before = contentOf(projectFolder_);
  project().Elements()->item(std::string_view("WS003"))->Downstream_ID(Value("NOWHRE"));
  EXPECT_EQ(testing::errorOf([&] { executor_->Execute(projects_->item(1)); }).code(), tqErrBadLayout);
  EXPECT_TRUE(contentOf(projectFolder_) == before) << "method " << method;
  EXPECT_TRUE(executor_->FilesWritten().empty());
  EXPECT_TRUE(executor_->FilesRemoved().empty());
  project().Elements()->item(std::string_view("WS003"))->Downstream_ID(Value("JNC002"));

  // Refused by the engine's rehearsal of the decks: the same. A pipe so
  // long that WS001's lag from its travel times needs more time steps than
  // HEC-1 computes.
  model::Traveler& pipe = *project().Elements()->item(std::string_view("WS001"))->Subshed()->Travelers()->item("R1");
  const std::string length = pipe.Length();
  pipe.Length(Value(5000000));
  EXPECT_EQ(testing::errorOf([&] { executor_->Execute(projects_->item(1)); }).code(), tqErrFailedDLLcall);
  EXPECT_TRUE(contentOf(projectFolder_) == before) << "method " << method;
  EXPECT_TRUE(executor_->FilesWritten().empty());
  EXPECT_TRUE(executor_->FilesRemoved().empty());
  pipe.Length(Value(length));
  if (method == 8) return;  // no HEC-1 run to fail

  // Failed once the run had begun to write: the deck and the work database
  // are the failed run's own, and no other file of the earlier run is left.
  useFailingHec1();
  const FolderContent beforeFailure = contentOf(projectFolder_);
  EXPECT_EQ(testing::errorOf([&] { executor_->Execute(projects_->item(1)); }).code(), tqErrProblemRunningHec1);
  const FolderContent after = contentOf(projectFolder_);
  // The stand-in wrote no listing: the run wrote the deck and, copying the
  // input hydrograph, the work database, and removed the rest.
  EXPECT_EQ(namesOfFilesIn(projectFolder_, executor_->FilesWritten()),
            (std::set<std::string>{kDeckFileName, kWorkDatabaseFileName}));
  expectRecordOfRun(*executor_, projectFolder_, beforeFailure, after);
  for (const auto& [name, content] : earlier) {
    if (name == kDeckFileName || name == "VelPeakResults.xsl") continue;
    const auto left = after.find(name);
    EXPECT_TRUE(left == after.end() || left->second != content) << name << ", method " << method;
    if (name != kWorkDatabaseFileName) {
      EXPECT_TRUE(left == after.end()) << name << ", method " << method;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(MethodsThatWriteFiles, EarlierRunFilesTest, ::testing::Values(3, 4, 5, 6, 7, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Method" + std::to_string(info.param);
                         });

class NolteEarlierRunFilesTest : public testing::SampleProjectTest {};

// The Nolte road keeps an earlier run's results and peaks workbook when a
// run is refused, whether by a check or by the engine, and names no file.
TEST_F(NolteEarlierRunFilesTest, ANolteRunRefusedLeavesTheEarlierResultsAndWorkbook) {
  std::shared_ptr<model::Projects> nolte = loadFixture("nolte_project.velmo");
  const std::shared_ptr<model::BasinProject> project = projectOf(nolte);
  project->Method(Value(1));
  executor_->Execute(project);
  executor_->WriteExportFiles(project);
  const FolderContent before = contentOf(folder_);
  ASSERT_TRUE(before.count(kResultsFileName));

  project->Method(Value(9));
  EXPECT_EQ(testing::errorOf([&] { executor_->Execute(project); }).code(), tqErrInvalidOption);
  EXPECT_TRUE(contentOf(folder_) == before);
  EXPECT_TRUE(executor_->FilesWritten().empty() && executor_->FilesRemoved().empty());
  project->Method(Value(1));
  project->Nolte_Zone(Value(4));
  EXPECT_EQ(testing::errorOf([&] { executor_->Execute(project); }).code(), tqErrFailedDLLcall);
  EXPECT_TRUE(contentOf(folder_) == before);
  EXPECT_TRUE(executor_->FilesWritten().empty() && executor_->FilesRemoved().empty());
}

}  // namespace
}  // namespace velmora::exec
