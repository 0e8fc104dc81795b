// Visiting the tabs of the main window and leaving them with nothing
// changed writes every page back into the project and leaves the project
// exactly as it was: on each bundled example, the document a save writes is
// the one before, nothing is left to save, closing asks nothing and the
// file stays as it was.

#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "app/shell/main_window/frm_main.h"
#include "app/shell/rules/project_files.h"
#include "app/shell/rules/run_controller.h"
#include "app/shell/tests/scripted_welcome.h"
#include "app/testing/app_test_support.h"
#include "app/testing/fake_services.h"
#include "model/basin_project.h"
#include "model/projects.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/page_tabs.h"

namespace velmora::shell {
namespace {

namespace fs = std::filesystem;
using core::testing::firstDifference;
using core::testing::readFile;

class TabVisit : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    projectFile_ = folder_ / GetParam();
    fs::copy_file(fs::path(VELMORA_BIN_DIR) / "examples" / GetParam(), projectFile_);
    ASSERT_TRUE(files_.OpenProjectFile(QString::fromStdString(projectFile_.string()), false));
    window_ = std::make_unique<frmMain>(fakes_.services(), files_, runs_, welcome_);
    window_->setProject(projects_->item(1));
    ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(*window_));
  }

  // The document as a save would write it, without touching the file.
  std::string savedDocument(const char* name) {
    const fs::path copy = folder_ / name;
    projects_->SaveWithXSL(copy.string(), 0);
    return readFile(copy);
  }

  void pressTab(int number) {
    QTabBar* bar = window_->findChild<gui::PageTabs*>("tsMain")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(number - 1).center());
  }

  core::testing::ScratchFolder folder_{"velmora-tab-visit"};
  gui::testing::FakeServices fakes_;
  std::shared_ptr<model::Projects> projects_ = model::Projects::Create();
  ProjectFiles files_{projects_, fakes_.messages};
  RunController runs_{fakes_.services()};
  testing::ScriptedWelcome welcome_;
  fs::path projectFile_;
  std::unique_ptr<frmMain> window_;
};

TEST_P(TabVisit, EveryTabVisitedAndLeftUnchangedLeavesTheProjectAsItWas) {
  const std::string fileBefore = readFile(projectFile_);
  const std::string before = savedDocument("before.velmo");
  ASSERT_FALSE(projects_->Changed());

  // The Project page is shown; each press writes back the page left. A
  // Nolte project refuses the Rainfall tab, after writing the page left.
  for (const int tab : {frmMain::kMethodTab, frmMain::kRainfallTab, frmMain::kWatershedTab, frmMain::kProjectTab,
                        frmMain::kRainfallTab, frmMain::kMethodTab, frmMain::kProjectTab}) {
    SCOPED_TRACE(tab);
    pressTab(tab);
    EXPECT_FALSE(projects_->Changed());
    EXPECT_EQ(firstDifference(before, savedDocument("after.velmo")), "");
  }

  window_->close();
  EXPECT_FALSE(window_->isVisible());
  EXPECT_TRUE(fakes_.messages.boxes().empty()) << "closing asks nothing";
  EXPECT_EQ(readFile(projectFile_), fileBefore);
}

INSTANTIATE_TEST_SUITE_P(Examples, TabVisit, ::testing::Values("sample.velmo", "sample-nolte.velmo"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "sample.velmo" ? "CountyMethod" : "NolteMethod";
                         });

}  // namespace
}  // namespace velmora::shell
