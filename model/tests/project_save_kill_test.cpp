// A project save (SaveTo) killed with SIGKILL at any moment: the project
// file is always one whole version, old or new, and no temporary file is
// left beside it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "model/basin_project.h"
#include "model/projects.h"
#include "model/tests/test_support.h"

namespace fs = std::filesystem;

namespace velmora::model {
namespace {

using testing::readFile;

// The file's text with the time of its last change left out, which differs
// from save to save.
std::string withoutChangeTime(const fs::path& file) {
  static const std::regex changeTime("<!--Last change: [^>]*-->");
  return std::regex_replace(readFile(file), changeTime, "<!--Last change-->");
}

class ProjectSaveKillTest : public testing::ModelTest {};

constexpr int kKills = 300;
// A few saves long: the kill lands anywhere in a save (which flushes twice),
// and the loop stays within seconds.
constexpr int kLongestDelayMicroseconds = 4000;

TEST_F(ProjectSaveKillTest, AKilledSaveLeavesAWholeProjectAndNoTemporaryFile) {
  const fs::path sample = fs::path(VELMORA_SOURCE_DIR) / "support" / "examples" / "sample.velmo";
  fs::copy_file(sample, folder_ / "sample.velmo");
  std::shared_ptr<Projects> projects = Projects::Create();
  projects->LoadFrom((folder_ / "sample.velmo").string());
  std::shared_ptr<BasinProject> project = projects->item(1);

  // The two versions the saving process alternates between.
  const fs::path run = folder_ / "run";
  fs::create_directory(run);
  const fs::path target = run / "project.velmo";
  const std::string titles[2] = {"Version A", "Version B"};
  std::string versions[2];
  for (int k : {1, 0}) {
    project->ProjTitle(titles[k]);
    projects->SaveTo(target.string(), true);
    versions[k] = withoutChangeTime(target);
  }
  ASSERT_NE(versions[0], versions[1]);

  // Orphans of the saving processes become children of this process.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  std::mt19937 random(20240525);
  std::uniform_int_distribution<int> delay(0, kLongestDelayMicroseconds);
  int temporaryFilesLeft = 0;
  std::string namesLeft;
  int tornProjects = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    // The saver says when its first save is done, so that the kill lands
    // among saves in full swing rather than in the start of the process.
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      ::close(started[0]);
      try {
        for (int k = 0, saves = 0;; k = 1 - k, ++saves) {
          project->ProjTitle(titles[k]);
          projects->SaveTo(target.string(), true);
          if (saves == 0 && ::write(started[1], "s", 1) != 1) break;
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
    ::kill(saver, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(saver, &status, 0), saver);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself";

    // A save killed while it gives its file the target's name completes
    // that in a child of its own, which outlives it. As the subreaper of
    // this test, we inherit that child: wait for it before looking.
    while (::waitpid(-1, nullptr, 0) > 0) {
    }
    for (const auto& entry : fs::directory_iterator(run)) {
      if (entry.path() == target) continue;
      ++temporaryFilesLeft;
      namesLeft += " " + entry.path().filename().string() + " (kill " + std::to_string(kill) + ")";
      fs::remove(entry.path());
    }
    const std::string saved = withoutChangeTime(target);
    if (saved != versions[0] && saved != versions[1]) ++tornProjects;
  }
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
  std::cout << kKills << " kills of a project save: " << temporaryFilesLeft << " temporary files left, " << tornProjects
            << " torn projects\n";
  EXPECT_EQ(temporaryFilesLeft, 0) << "left:" << namesLeft;
  EXPECT_EQ(tornProjects, 0);
}

}  // namespace
}  // namespace velmora::model
