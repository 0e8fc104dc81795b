#pragma once

// Shared helpers of the executor tests: a private folder per test with
// HOME, XDG_CONFIG_HOME and TMP pointed into it, projects made from the
// staged new-project template, small networks, and the error a call raises.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "exec/testing/results_text.h"
#include "model/element.h"
#include "platform/core/component_error.h"
#include "platform/core/testing/error_of.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"

namespace velmora::model {
class BasinProject;
class Projects;
}  // namespace velmora::model

namespace velmora::exec::testing {

std::filesystem::path applicationFolder();
using core::testing::errorOf;
using core::testing::fixturePath;
using core::testing::readFile;
using core::testing::writeFile;

// The time stamps of a run are all that may differ between two runs of one
// project in one folder: the generator comments of the results and XPSWMM
// files ("12/16/2026 12:51:31 PM"), the deck's "File generated" line, the
// listing's run date and time, and the write times in the work database
// ("2026-12-16 12:51:31"). The bytes with each of them blanked.
std::string withoutRunTimes(const std::string& bytes);

// Where two files differ: the first differing line of a text, the first
// differing byte of a binary file (a workbook, the work database); "" when
// they are the same.
std::string fileDifference(const std::string& expected, const std::string& actual);

// The names of a folder's entries.
std::set<std::string> namesIn(const std::filesystem::path& folder);

// The text with each "<folder>" standing for the folder.
std::string withFolder(std::string text, const std::filesystem::path& folder);

// Texts of a file, each to be changed at its first occurrence into another.
using TextChanges = std::vector<std::pair<std::string, std::string>>;

// The staged examples copied into `folder`, the example `project` among
// them changed: its path, or an empty one when a text to change is not
// there (the test has then failed).
std::filesystem::path changedExample(const std::filesystem::path& folder, const std::string& project,
                                     const TextChanges& changes);

// What a run of velmora-batch did: its exit status and what it printed.
struct BatchRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the staged velmora-batch with the arguments; what it prints goes to
// files named after `name` in `folder`.
BatchRun runBatch(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                  const std::string& name = "batch");

class ExecTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A project file made from the staged new-project template in the test's
  // folder (or in `folder` below it), loaded into a new Projects.
  std::shared_ptr<model::Projects> newProject(const std::string& fileName = "project.velmo",
                                              const std::filesystem::path& folder = {});
  // A fixture project copied into the test's folder and loaded.
  std::shared_ptr<model::Projects> loadFixture(const std::string& name);
  static std::shared_ptr<model::BasinProject> projectOf(const std::shared_ptr<model::Projects>& projects);

  // Adds an element flowing into `downstream` ("" for an outlet).
  static std::shared_ptr<model::Element> addElement(model::BasinProject& project, const std::string& id,
                                                    model::ElemTypes type, const std::string& downstream = "");

  // Sets the per-user "FileLocation" setting.
  void setFileLocation(const std::string& value);

  // The user's private temporary folder as the executor sees it.
  std::filesystem::path userTemp() const;

  std::filesystem::path folder_;

 private:
  std::optional<core::testing::ScratchFolder> scratch_;
  std::optional<core::testing::PrivateUserFolders> userFolders_;
  std::optional<core::testing::ScopedEnvironment> noTmpDir_;
};

}  // namespace velmora::exec::testing
