// A project save (SaveTo) killed with SIGKILL at any moment: the project
// file is always one whole version, old or new, and no temporary file is
// left beside it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "model/basin_project.h"
#include "model/projects.h"
#include "model/testing/change_time.h"
#include "model/tests/test_support.h"
#include "platform/base/testing/random_kills.h"

namespace fs = std::filesystem;

namespace velmora::model {
namespace {

using testing::readFile;

// The file's text with the time of its last change left out, which differs
// from save to save.
std::string withoutChangeTime(const fs::path& file) { return testing::withoutChangeTime(readFile(file)); }

class ProjectSaveKillTest : public testing::ModelTest {};

constexpr int kKills = 300;
// A few saves long: the kill lands anywhere in a save (which flushes twice),
// and the loop stays within seconds.
constexpr std::chrono::microseconds kLongestDelay{4000};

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

  int temporaryFilesLeft = 0;
  std::string namesLeft;
  int tornProjects = 0;
  base::testing::killRepeatedly(
      kKills, kLongestDelay, 20240525,
      [&](const std::function<void()>& started) {
        for (int k = 0;; k = 1 - k) {
          project->ProjTitle(titles[k]);
          projects->SaveTo(target.string(), true);
          started();
        }
      },
      [&](int kill) {
        for (const auto& entry : fs::directory_iterator(run)) {
          if (entry.path() == target) continue;
          ++temporaryFilesLeft;
          namesLeft += " " + entry.path().filename().string() + " (kill " + std::to_string(kill) + ")";
          fs::remove(entry.path());
        }
        const std::string saved = withoutChangeTime(target);
        if (saved != versions[0] && saved != versions[1]) ++tornProjects;
      });
  std::cout << kKills << " kills of a project save: " << temporaryFilesLeft << " temporary files left, " << tornProjects
            << " torn projects\n";
  EXPECT_EQ(temporaryFilesLeft, 0) << "left:" << namesLeft;
  EXPECT_EQ(tornProjects, 0);
}

}  // namespace
}  // namespace velmora::model
