// The output folder of runs, as the executor and the desktop program both
// find it: the setting, the project's folder, a relative setting, and the
// fallback in the private temporary folder, made only when asked.

#include "platform/core/output_folder.h"

#include <gtest/gtest.h>

#include "platform/core/settings_store.h"
#include "platform/core/temp_folder.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"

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

// Which folder the rule sets aside for the fallback, as a caller that says
// so sees it: the folder named as written, and nothing for a folder taken.
TEST_F(OutputFolderTest, TheFolderReplacedByTheFallbackIsTheOneThatDoesNotExist) {
  fs::create_directories(folder_ / "results");
  testing::writeFile(folder_ / "a-file", "");
  const std::string gone = (folder_ / "gone").string();
  const std::string file = (folder_ / "a-file").string();
  EXPECT_EQ(folderReplacedByFallback(gone, project()), fs::path(gone));
  EXPECT_EQ(folderReplacedByFallback(file, project()), fs::path(file)) << "a file is no folder";
  EXPECT_EQ(folderReplacedByFallback(".", ""), fs::path()) << "no project file loaded";
  EXPECT_EQ(folderReplacedByFallback(".", (folder_ / "moved" / "plan.velmo").string()), folder_ / "moved");
  for (const std::string& taken : {std::string("."), std::string(), (folder_ / "results").string()}) {
    EXPECT_EQ(folderReplacedByFallback(taken, project()), std::nullopt) << taken;
    EXPECT_NE(outputFolderFor(taken, project(), FallbackFolder::NameOnly), fallback()) << taken;
  }
  EXPECT_EQ(outputFolderFor(file, project(), FallbackFolder::NameOnly), fallback());
}

}  // namespace
}  // namespace velmora::core
