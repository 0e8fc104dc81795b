// Pictures of the main window's Project, Method and Rainfall pages (the
// design and the historical storm) and of the welcome dialog, over a
// project made from the template with a few values of its own, and of its
// Watershed page over the example project.

#include <gtest/gtest.h>

#include <QRadioButton>

#include "app/shell/projects/frm_new_proj.h"
#include "app/shell/tests/fake_shown_project.h"
#include "app/shell/tests/main_window_fixture.h"
#include "app/testing/shot_writer.h"
#include "model/storm_settings.h"

namespace velmora::shell {
namespace {

using shared::testing::ShotWriter;
using testing::MainWindowFixture;

// The window of the pictures: a county project with two design storms.
void fillExample(model::BasinProject& project) {
  project.PreparedBy(core::Value("A. Engineer"));
  project.Comments(core::Value("Dry Creek at Elm Street, 100-year design storms"));
  project.RevDate(core::Value("2/3/2004"));
  project.StartDate(core::Value("2/3/2004 02:30 PM"));
  project.PrecipDesign()->StormSpecs({{6, 100}, {24, 100}});
}

TEST(MainWindowShots, TheProjectMethodAndRainfallPages) {
  MainWindowFixture main;
  fillExample(main.project());
  main.window().SelectProjectTab();
  ShotWriter::save("frmMain_Project", main.window());
  main.window().show();
  main.pressTab(frmMain::kMethodTab);
  ShotWriter::save("frmMain_Method", main.window());
  main.window().show();
  main.pressTab(frmMain::kRainfallTab);
  ShotWriter::save("frmMain_Rainfall_DesignStorm", main.window());

  main.window().show();
  main.pressTab(frmMain::kMethodTab);
  main.child<QRadioButton>("optStormType_1")->click();
  main.pressTab(frmMain::kRainfallTab);
  ShotWriter::save("frmMain_Rainfall_HistoricalStorm", main.window());
}

// The Watershed tab over the example project's network.
TEST(MainWindowShots, TheWatershedPage) {
  MainWindowFixture main;
  const std::filesystem::path example = main.folder() / "sample.velmo";
  std::filesystem::copy_file(std::filesystem::path(VELMORA_BIN_DIR) / "examples" / "sample.velmo", example);
  main.window().setProject(main.files().OpenProjectFile(QString::fromStdString(example.string()), false));
  main.window().show();
  main.pressTab(frmMain::kWatershedTab);
  ShotWriter::save("frmMain_Watershed", main.window());
}

TEST(MainWindowShots, TheWelcomeDialog) {
  MainWindowFixture main;
  testing::FakeShownProject shown(main.shared());
  frmNewProj welcome(main.fakes().services(), main.files(), &shown);
  welcome.setWelcome(true);
  ShotWriter::save("frmNewProj", welcome);
}

}  // namespace
}  // namespace velmora::shell
