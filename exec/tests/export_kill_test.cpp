// A PondPack export (run method 4) killed with SIGKILL at any moment: every
// export file is one whole version, old or new, and no temporary file is
// left beside them.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>

#include "exec/exports.h"
#include "exec/run_outcome.h"
#include "exec/tests/results_fixture.h"
#include "model/basin_project.h"
#include "platform/base/testing/random_kills.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using testing::readFile;

constexpr int kKills = 120;
// About the length of one export of the fixture's twelve files, so that a
// kill lands anywhere in one.
constexpr std::chrono::microseconds kLongestDelay{20000};

class ExportKillTest : public testing::ResultsTest {
 protected:
  void exportPondPack() {
    RunOutcome outcome;
    outcome.timeStepsPerStorm = timeSteps();
    WriteExportFiles(*project_, outcome, context());
  }
  // The two versions the exporting process alternates between: runs that
  // start a minute apart.
  void startVersion(int version) {
    project_->StartDate(core::Value(version == 0 ? "3/5/2004 11:30 PM" : "3/5/2004 11:31 PM"));
  }
  std::map<std::string, std::string> pondPackFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      if (name.find("Velmora PondPack") != std::string::npos) files[name] = readFile(entry.path());
    }
    return files;
  }
};

TEST_F(ExportKillTest, AKilledPondPackExportLeavesWholeFilesAndNoTemporaryFile) {
  writeWorkDatabase();
  project_->Method(core::Value(4));
  std::map<std::string, std::string> versions[2];
  for (int version : {1, 0}) {
    startVersion(version);
    exportPondPack();
    versions[version] = pondPackFiles();
  }
  ASSERT_EQ(versions[0].size(), 12u);
  for (const auto& [name, text] : versions[0]) ASSERT_NE(text, versions[1].at(name)) << name;

  int temporaryFilesLeft = 0;
  int tornFiles = 0;
  std::string namesLeft;
  base::testing::killRepeatedly(
      kKills, kLongestDelay, 20240611,
      [&](const std::function<void()>& started) {
        for (int version = 1;; version = 1 - version) {
          startVersion(version);
          exportPondPack();
          started();
        }
      },
      [&](int kill) {
        for (const auto& entry : fs::directory_iterator(folder_)) {
          const std::string name = entry.path().filename().string();
          if (name.front() != '.' &&
              (name.find("Velmora PondPack") == std::string::npos || versions[0].count(name) != 0)) {
            continue;
          }
          ++temporaryFilesLeft;
          namesLeft += " " + name + " (kill " + std::to_string(kill) + ")";
          fs::remove(entry.path());
        }
        for (const auto& [name, text] : pondPackFiles()) {
          if (versions[0].count(name) != 0 && text != versions[0].at(name) && text != versions[1].at(name)) {
            ++tornFiles;
          }
        }
      });
  std::cout << kKills << " kills of a PondPack export: " << temporaryFilesLeft << " temporary files left, "
            << tornFiles << " torn files\n";
  EXPECT_EQ(temporaryFilesLeft, 0) << "left:" << namesLeft;
  EXPECT_EQ(tornFiles, 0);
  EXPECT_EQ(pondPackFiles().size(), 12u);
}

}  // namespace
}  // namespace velmora::exec
