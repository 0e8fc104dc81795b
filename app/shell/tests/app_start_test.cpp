// The start of the program: the project from the command line, the most
// recent one or the welcome dialog; the batch run without a main window;
// the failure path when the main window cannot take its project.

#include "app/shell/startup/app_start.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <deque>
#include <stdexcept>

#include "app/shell/projects/frm_new_proj.h"
#include "app/shell/projects/welcome_dialog.h"
#include "app/shell/rules/project_files.h"
#include "app/shell/rules/run_controller.h"
#include "app/shell/rules/version_info.h"
#include "app/shell/startup/main_window_host.h"
#include "app/shell/tests/project_fixture.h"
#include "app/shell/tests/scripted_welcome.h"
#include "app/testing/fake_services.h"
#include "model/basin_project.h"
#include "model/projects.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/qt/testing/modal_answer.h"
#include "platform/qt/testing/qt_printers.h"

namespace velmora::shell {
namespace {

namespace fs = std::filesystem;
using testing::ProjectFileOptions;
using testing::ScriptedWelcome;
using testing::writeProjectFile;

// The main window of these tests: records the projects handed to it and
// fails the first `failures` of them.
class RecordingHost : public MainWindowHost {
 public:
  void failNext(int failures) { failures_ = failures; }

  void showProject(const std::shared_ptr<model::BasinProject>& project) override {
    titles_ << QString::fromStdString(project->ProjTitle());
    if (failures_ > 0) {
      --failures_;
      throw std::runtime_error("the window cannot show the project");
    }
  }

  const QStringList& titles() const { return titles_; }

 private:
  int failures_ = 0;
  QStringList titles_;
};

class AppStartTest : public ::testing::Test {
 protected:
  QString file(const std::string& name, const ProjectFileOptions& options = {}) {
    return QString::fromStdString(writeProjectFile(folder_ / name, options).string());
  }
  QString path(const std::string& name) const { return QString::fromStdString((folder_ / name).string()); }

  // A welcome choice that opens a project of its own.
  std::function<WelcomeChoice()> opening(const std::string& name, const std::string& title) {
    const QString chosen = file(name, {.title = title});
    return [this, chosen] { return WelcomeChoice{false, files_.OpenProjectFile(chosen, false)}; };
  }

  void setRecentProject(const QString& recent) {
    fakes_.settings.setValue("Settings", "MRUproject", recent.toStdString());
  }

  StartOutcome start(const QStringList& arguments) { return appStart_.OpenInitialProject(arguments); }

  core::testing::ScratchFolder folder_{"velmora-start"};
  gui::testing::FakeServices fakes_;
  std::shared_ptr<model::Projects> projects_ = model::Projects::Create();
  ProjectFiles files_{projects_, fakes_.messages};
  RunController runs_{fakes_.services()};
  ScriptedWelcome welcome_;
  RecordingHost mainWindow_;
  AppStart appStart_{fakes_.services(), files_, welcome_, mainWindow_, runs_};
};

TEST_F(AppStartTest, AProjectOnTheCommandLineGoesToTheMainWindow) {
  const StartOutcome outcome = start({file("plan.velmo", {.title = "Plan"})});
  EXPECT_TRUE(outcome.mainWindowShown);
  EXPECT_EQ(mainWindow_.titles(), QStringList{"Plan"});
  EXPECT_TRUE(welcome_.showings().empty());
  EXPECT_TRUE(fakes_.executors.calls().empty());
}

TEST_F(AppStartTest, WithoutACommandLineTheMostRecentProjectOpens) {
  setRecentProject(file("recent.velmo", {.title = "Recent"}));
  EXPECT_TRUE(start({}).mainWindowShown);
  EXPECT_EQ(mainWindow_.titles(), QStringList{"Recent"});
  EXPECT_TRUE(welcome_.showings().empty());
}

TEST_F(AppStartTest, AMissingRecentProjectGivesItsMessageThenTheWelcomeDialog) {
  setRecentProject(path("deleted.velmo"));
  welcome_.answer(opening("chosen.velmo", "Chosen"));
  EXPECT_TRUE(start({}).mainWindowShown);

  ASSERT_EQ(fakes_.messages.twoParts().size(), 1u);
  EXPECT_EQ(fakes_.messages.twoParts().front().whatHappened,
            "Velmora attempted to open the project you were working on last time, but was unable to do so.");
  EXPECT_EQ(fakes_.messages.twoParts().front().specifics,
            "Velmora project file doesn't exist: " + path("deleted.velmo"));
  ASSERT_EQ(welcome_.showings().size(), 1u);
  EXPECT_TRUE(welcome_.showings().front().welcome);
  EXPECT_EQ(welcome_.showings().front().mainWindow, nullptr) << "no save-as option at start-up";
  EXPECT_EQ(mainWindow_.titles(), QStringList{"Chosen"});
}

TEST_F(AppStartTest, NoRecentProjectShowsTheWelcomeDialogAtOnce) {
  welcome_.answer(opening("chosen.velmo", "Chosen"));
  EXPECT_TRUE(start({}).mainWindowShown);
  EXPECT_TRUE(fakes_.messages.twoParts().empty());
  ASSERT_EQ(welcome_.showings().size(), 1u);
  EXPECT_TRUE(welcome_.showings().front().welcome);
}

TEST_F(AppStartTest, CancelAtStartUpEndsWithoutAWindowAndWithStatusZero) {
  const StartOutcome outcome = start({});
  EXPECT_FALSE(outcome.mainWindowShown);
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_TRUE(mainWindow_.titles().isEmpty());
  EXPECT_TRUE(fakes_.messages.twoParts().empty());
  EXPECT_TRUE(fakes_.messages.boxes().empty());
}

TEST_F(AppStartTest, CancelInTheRealWelcomeDialogEndsTheStartWithNoWindowLeft) {
  ModalWelcomeDialog modal(fakes_.services(), files_);
  AppStart appStart(fakes_.services(), files_, modal, mainWindow_, runs_);
  bool welcomed = false;
  const gui::testing::ModalAnswer answer([&welcomed](QWidget& modal) {
    auto* dialog = qobject_cast<frmNewProj*>(&modal);
    ASSERT_NE(dialog, nullptr);
    welcomed = dialog->findChild<QLabel*>("lblBanner")->text() == "Welcome to Velmora";
    dialog->findChild<QPushButton*>("cmdCancel")->click();
  });
  const StartOutcome outcome = appStart.OpenInitialProject({});
  EXPECT_TRUE(welcomed);
  EXPECT_FALSE(outcome.mainWindowShown);
  EXPECT_EQ(outcome.exitStatus, 0);
  for (QWidget* window : QApplication::topLevelWidgets())
    EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
}

TEST_F(AppStartTest, ACommandLineProjectThatCannotBeOpenedEndsAfterItsMessage) {
  setRecentProject(file("recent.velmo"));
  const StartOutcome outcome = start({path("gone.velmo")});
  EXPECT_FALSE(outcome.mainWindowShown);
  EXPECT_EQ(outcome.exitStatus, 1);
  ASSERT_EQ(fakes_.messages.twoParts().size(), 1u);
  EXPECT_EQ(fakes_.messages.twoParts().front().whatHappened, AppStart::kCannotOpenLastProject);
  EXPECT_EQ(fakes_.messages.twoParts().front().specifics, "Velmora project file doesn't exist: " + path("gone.velmo"));
  EXPECT_TRUE(welcome_.showings().empty()) << "no other project takes its place";
  EXPECT_TRUE(mainWindow_.titles().isEmpty());
}

TEST_F(AppStartTest, TheBatchSwitchRunsExecuteThenWriteExportFilesWithoutAMainWindow) {
  fs::create_directories(folder_ / "Dry Creek");
  const QString plan = file("Dry Creek/plan.velmo", {.title = "Plan"});
  fakes_.executors.setOutputFilenamexml((folder_ / "Dry Creek" / "VelmoraPeaks.xml").string());
  const StartOutcome outcome = start({"/R", plan});
  EXPECT_FALSE(outcome.mainWindowShown);
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_EQ(fakes_.executors.calls(),
            (std::vector<std::string>{"create", "Execute", "OutputFilenamexml", "WriteExportFiles"}));
  EXPECT_EQ(fakes_.executors.lastProject(), projects_->item(1).get());
  EXPECT_EQ(fakes_.viewers.viewedFiles(), QStringList{path("Dry Creek/VelmoraPeaks.xml")});
  EXPECT_TRUE(mainWindow_.titles().isEmpty());
  EXPECT_FALSE(fakes_.settings.value("Settings", "MRUproject").has_value()) << "a batch run keeps no recent project";
}

TEST_F(AppStartTest, TheBatchSwitchAloneRunsTheRecentProjectOrTheOneChosen) {
  setRecentProject(file("recent.velmo", {.title = "Recent"}));
  EXPECT_EQ(start({"/r"}).exitStatus, 0);
  EXPECT_EQ(fakes_.executors.lastProject()->ProjTitle(), "Recent");

  fakes_.settings.removeValue("Settings", "MRUproject");
  welcome_.answer(opening("chosen.velmo", "Chosen"));
  EXPECT_EQ(start({"/r"}).exitStatus, 0);
  EXPECT_EQ(fakes_.executors.lastProject()->ProjTitle(), "Chosen");
  EXPECT_TRUE(mainWindow_.titles().isEmpty());
}

TEST_F(AppStartTest, ABatchRunThatFailsEndsWithStatusOne) {
  fakes_.executors.failExecute(core::ComponentError(core::interfaceError(7173), "Executor", "Had trouble"));
  const StartOutcome outcome = start({"/r", file("plan.velmo")});
  EXPECT_FALSE(outcome.mainWindowShown);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(fakes_.messages.twoParts().size(), 1u);
}

QString unloadableSpecifics(const QString& file) {
  return "There is a problem with the project file " + file +
         QStringLiteral(".The file may be corrupt or written by a version of Velmora newer than this one, %1.%2.")
             .arg(VersionInfo::kMajor)
             .arg(VersionInfo::kMinor);
}

TEST_F(AppStartTest, AProjectTheMainWindowCannotTakeLeadsToTheWelcomeDialog) {
  const QString plan = file("plan.velmo", {.title = "Plan"});
  mainWindow_.failNext(1);
  welcome_.answer(opening("chosen.velmo", "Chosen"));
  EXPECT_TRUE(start({plan}).mainWindowShown);
  ASSERT_EQ(fakes_.messages.twoParts().size(), 1u);
  EXPECT_EQ(fakes_.messages.twoParts().front().whatHappened, "Velmora was unable to load the project.");
  EXPECT_EQ(fakes_.messages.twoParts().front().specifics, unloadableSpecifics(plan));
  ASSERT_EQ(welcome_.showings().size(), 1u);
  EXPECT_TRUE(welcome_.showings().front().welcome);
  EXPECT_EQ(mainWindow_.titles(), (QStringList{"Plan", "Chosen"}));
}

TEST_F(AppStartTest, TheFailurePathEndsWhenTheWelcomeDialogGivesNothingShowable) {
  const QString plan = file("plan.velmo");
  mainWindow_.failNext(1);
  StartOutcome outcome = start({plan});  // Cancel in the welcome dialog
  EXPECT_FALSE(outcome.mainWindowShown);
  EXPECT_EQ(outcome.exitStatus, 1);
  ASSERT_EQ(fakes_.messages.twoParts().size(), 2u);
  EXPECT_EQ(fakes_.messages.twoParts()[1].whatHappened, "Velmora is unable to create a new project from its template.");

  fakes_.messages.clearRecord();
  mainWindow_.failNext(2);
  welcome_.answer(opening("chosen.velmo", "Chosen"));
  outcome = start({plan});
  EXPECT_FALSE(outcome.mainWindowShown);
  EXPECT_EQ(outcome.exitStatus, 1);
  ASSERT_EQ(fakes_.messages.twoParts().size(), 2u);
  EXPECT_EQ(fakes_.messages.twoParts()[1].whatHappened, "Velmora was unable to load the project.");
  EXPECT_EQ(fakes_.messages.twoParts()[1].specifics, unloadableSpecifics(path("chosen.velmo")));
}

}  // namespace
}  // namespace velmora::shell
