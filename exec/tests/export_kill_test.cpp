// A PondPack export (run method 4) killed with SIGKILL at any moment: every
// export file is one whole version, old or new, and no temporary file is
// left beside them.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "exec/exports.h"
#include "exec/run_outcome.h"
#include "exec/tests/results_fixture.h"
#include "model/basin_project.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using testing::readFile;

constexpr int kKills = 120;
// About the length of one export of the fixture's twelve files, so that a
// kill lands anywhere in one.
constexpr int kLongestDelayMicroseconds = 20000;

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

  // Orphans of the exporting processes become children of this process.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delay(0, kLongestDelayMicroseconds);
  int temporaryFilesLeft = 0;
  int tornFiles = 0;
  std::string namesLeft;
  for (int kill = 0; kill < kKills; ++kill) {
    // The exporter says when its first export is done, so that the kill
    // lands among exports in full swing rather than in its start.
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    const pid_t exporter = ::fork();
    ASSERT_GE(exporter, 0);
    if (exporter == 0) {
      ::close(started[0]);
      try {
        for (int version = 1, exports = 0;; version = 1 - version, ++exports) {
          startVersion(version);
          exportPondPack();
          if (exports == 0 && ::write(started[1], "s", 1) != 1) break;
        }
      } catch (...) {
      }
      ::_exit(2);
    }
    ::close(started[1]);
    char signal = 0;
    ASSERT_EQ(::read(started[0], &signal, 1), 1);
    ::close(started[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(exporter, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(exporter, &status, 0), exporter);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the exporting process ended by itself";
    // An export killed while it renames its files completes that in a child
    // of its own, which outlives it: wait for it before looking.
    while (::waitpid(-1, nullptr, 0) > 0) {
    }

    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      if (name.front() != '.' && (name.find("Velmora PondPack") == std::string::npos || versions[0].count(name) != 0)) {
        continue;
      }
      ++temporaryFilesLeft;
      namesLeft += " " + name + " (kill " + std::to_string(kill) + ")";
      fs::remove(entry.path());
    }
    for (const auto& [name, text] : pondPackFiles()) {
      if (versions[0].count(name) != 0 && text != versions[0].at(name) && text != versions[1].at(name)) ++tornFiles;
    }
  }
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
  std::cout << kKills << " kills of a PondPack export: " << temporaryFilesLeft << " temporary files left, "
            << tornFiles << " torn files\n";
  EXPECT_EQ(temporaryFilesLeft, 0) << "left:" << namesLeft;
  EXPECT_EQ(tornFiles, 0);
  EXPECT_EQ(pondPackFiles().size(), 12u);
}

}  // namespace
}  // namespace velmora::exec
