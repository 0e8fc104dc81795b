// The output folder of runs, as the executor and the desktop program both
// find it: the setting, the project's folder, a relative setting, and the
// fallback in the private temporary folder, made only when asked.

#include "platform/core/output_folder.h"

#include <gtest/gtest.h>

#include "platform/core/settings_store.h"
#include "platform/core/temp_folder.h"
#include "platform/core/testing/scratch_folder.h"

namespace velmora::core {
namespace {

namespace fs = std::filesystem;

class OutputFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder_ / "projects"); }

  std::string project() const { return (folder_ / "projects" / "plan.velmo").string(); }
  fs::path fallback() const { return userTempFolder() / "Velmora"; }

  testing::ScratchFolder folder_{"velmora-output-folder"};
  testing::PrivateUserFolders userFolders_{folder_.path()};
};

TEST_F(OutputFolderTest, TheSettingOrElseTheProjectsFolder) {
  fs::create_directories(folder_ / "results");
  EXPECT_EQ(outputFolderFor(".", project()), folder_ / "projects");
  EXPECT_EQ(outputFolderFor("", project()), folder_ / "projects");
  EXPECT_EQ(outputFolderFor((folder_ / "results").string() + "/", project()), folder_ / "results");

  const fs::path current = fs::current_path();
  fs::current_path(folder_.path());
  EXPECT_EQ(outputFolderFor("results", project()), folder_ / "results") << "a relative setting";
  fs::current_path(current);
}

TEST_F(OutputFolderTest, AMissingFolderGivesTheFallbackWhichIsMadeOnlyWhenAsked) {
  const std::string gone = (folder_ / "gone").string();
  EXPECT_EQ(outputFolderFor(gone, project(), FallbackFolder::NameOnly), fallback());
  EXPECT_FALSE(fs::exists(fallback()));
  EXPECT_EQ(outputFolderFor(".", "", FallbackFolder::NameOnly), fallback()) << "no project file loaded";
  EXPECT_FALSE(fs::exists(fallback()));

  EXPECT_EQ(outputFolderFor(gone, project(), FallbackFolder::Create), fallback());
  EXPECT_TRUE(fs::is_directory(fallback()));
  EXPECT_EQ(fs::status(fallback()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(gone)) << "a configured folder is never made";
}

TEST_F(OutputFolderTest, TheStoresSettingDecides) {
  SettingsStore settings = SettingsStore::inFile(folder_ / "settings.ini");
  EXPECT_EQ(fileLocationSetting(settings), ".");
  EXPECT_EQ(outputFolder(settings, project(), FallbackFolder::NameOnly), folder_ / "projects");
  fs::create_directories(folder_ / "results");
  settings.setValue("Settings", "FileLocation", (folder_ / "results").string());
  EXPECT_EQ(outputFolder(settings, project(), FallbackFolder::NameOnly), folder_ / "results");
}

}  // namespace
}  // namespace velmora::core
