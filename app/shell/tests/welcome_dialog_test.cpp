// The welcome dialog: its banner and options, the four operations through
// the file dialogs, the unsaved-changes prompt before them, Cancel and the
// failure box.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/shell/projects/frm_new_proj.h"
#include "app/shell/rules/project_files.h"
#include "app/shell/tests/fake_shown_project.h"
#include "app/shell/tests/project_fixture.h"
#include "app/testing/app_test_support.h"
#include "app/testing/fake_services.h"
#include "model/basin_project.h"
#include "model/projects.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/testing/qt_printers.h"

namespace velmora::shell {
namespace {

namespace fs = std::filesystem;
using gui::MessageAnswer;
using gui::testing::FakeCommonDialogs;
using testing::FakeShownProject;
using testing::ProjectFileOptions;
using testing::writeProjectFile;

class WelcomeDialogTest : public ::testing::Test {
 protected:
  QString path(const std::string& name) const { return QString::fromStdString((folder_ / name).string()); }
  QString file(const std::string& name, const ProjectFileOptions& options = {}) {
    return QString::fromStdString(writeProjectFile(folder_ / name, options).string());
  }

  // The main window showing a project of its own.
  void showProject(const std::string& name = "shown.velmo") {
    ASSERT_NE(files_.OpenProjectFile(file(name, {.title = "Shown"}), false), nullptr);
    mainWindow_.show(projects_->item(1));
  }

  std::unique_ptr<frmNewProj> dialog(bool withMainWindow, bool welcome = false) {
    auto made = std::make_unique<frmNewProj>(fakes_.services(), files_, withMainWindow ? &mainWindow_ : nullptr);
    made->setWelcome(welcome);
    shared::testing::showActive(*made);
    return made;
  }

  static QPushButton* option(frmNewProj& dialog, int index) {
    return dialog.findChild<QPushButton*>(QStringLiteral("lblOption_%1").arg(index));
  }

  core::testing::ScratchFolder folder_{"velmora-welcome"};
  gui::testing::FakeServices fakes_;
  std::shared_ptr<model::Projects> projects_ = model::Projects::Create();
  ProjectFiles files_{projects_, fakes_.messages};
  FakeShownProject mainWindow_;
};

TEST_F(WelcomeDialogTest, AtStartUpTheBannerWelcomesAndTheSaveAsOptionIsAbsent) {
  std::unique_ptr<frmNewProj> welcome = dialog(false, true);
  EXPECT_EQ(welcome->windowTitle(), "Velmora");
  EXPECT_EQ(welcome->findChild<QLabel*>("lblBanner")->text(), "Welcome to Velmora");
  EXPECT_FALSE(welcome->Welcome()) << "the banner is shown once";
  EXPECT_EQ(welcome->findChild<QLabel*>("lblHint")->text(),
            "What would you like to do? Select one of the following options. You will then be prompted to specify "
            "a path and file name.");
  const std::pair<int, const char*> options[] = {
      {0, "Start a new project using the &Nolte method"},
      {1, "Start a new project using the County H&EC-1 method"},
      {2, "Save current project to a new file, then open it"},
      {3, "Edit a project in an existing file"},
  };
  for (const auto& [index, text] : options) EXPECT_EQ(option(*welcome, index)->text(), text);
  for (const char* name : {"lblGroupSaveAs", "lblOption_2", "lblShortcut_2", "picSaveAsGuide"}) {
    EXPECT_FALSE(welcome->findChild<QWidget*>(name)->isVisible()) << name;
  }
  for (const char* name : {"lblGroupOpen", "lblGroupNew", "lblOption_0", "lblOption_1", "lblOption_3"}) {
    EXPECT_TRUE(welcome->findChild<QWidget*>(name)->isVisible()) << name;
  }
  EXPECT_EQ(welcome->property("helpContext").toInt(), 28);

  QTest::keyClick(welcome.get(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(fakes_.dialogs.requests().empty()) << "Ctrl+A without the save-as option";
  EXPECT_TRUE(welcome->isVisible());
}

TEST_F(WelcomeDialogTest, FromTheMainWindowTheBannerNamesFileSelectionAndSaveAsIsOffered) {
  ASSERT_NO_FATAL_FAILURE(showProject());
  std::unique_ptr<frmNewProj> selection = dialog(true);
  EXPECT_EQ(selection->findChild<QLabel*>("lblBanner")->text(), "Velmora project file selection");
  for (const char* name : {"lblGroupSaveAs", "lblOption_2", "lblShortcut_2", "picSaveAsGuide"}) {
    EXPECT_TRUE(selection->findChild<QWidget*>(name)->isVisible()) << name;
  }
}

TEST_F(WelcomeDialogTest, NewProjectsTakeTheNolteOrTheCountyMethodFromTheTemplate) {
  struct Case {
    int option;
    Qt::Key key;  // Qt::Key_unknown: a click
    int method;
  };
  const Case cases[] = {{0, Qt::Key_unknown, 2}, {1, Qt::Key_unknown, 7}, {0, Qt::Key_N, 2}, {1, Qt::Key_H, 7}};
  int run = 0;
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.option * 100 + testCase.key);
    const QString target = path("new" + std::to_string(++run) + ".velmo");
    fakes_.dialogs.answerSave(target);
    std::unique_ptr<frmNewProj> welcome = dialog(false, true);
    if (testCase.key == Qt::Key_unknown) {
      QTest::mouseClick(option(*welcome, testCase.option), Qt::LeftButton);
    } else {
      QTest::keyClick(welcome.get(), testCase.key, Qt::ControlModifier);
    }
    EXPECT_FALSE(welcome->isVisible());
    EXPECT_FALSE(welcome->ProjectCancel());
    ASSERT_NE(welcome->NewProject(), nullptr);
    EXPECT_EQ(welcome->NewProject()->Method(), testCase.method);
    EXPECT_FALSE(welcome->NewProject()->RevDate().empty());
    EXPECT_EQ(projects_->LastPathnameLoaded(), target.toStdString());
    EXPECT_TRUE(fakes_.messages.twoParts().empty());
  }
  const gui::FileRequest& request = fakes_.dialogs.requests().back().file;
  EXPECT_EQ(fakes_.dialogs.requests().back().kind, FakeCommonDialogs::Kind::Save);
  EXPECT_EQ(request.title, "Save Project");
  EXPECT_EQ(request.filters, QStringList{"Velmora project files (*.velmo)"});
  EXPECT_EQ(request.defaultSuffix, "velmo");
}

TEST_F(WelcomeDialogTest, OpenAsksForAnExistingFileAndTakesTheReadOnlyChoice) {
  const QString plan = file("plan.velmo", {.title = "Plan"});
  fakes_.dialogs.answerOpen(gui::OpenedFile{plan, true});
  std::unique_ptr<frmNewProj> welcome = dialog(false, true);
  QTest::keyClick(welcome.get(), Qt::Key_O, Qt::ControlModifier);
  ASSERT_NE(welcome->NewProject(), nullptr);
  EXPECT_EQ(welcome->NewProject()->ProjTitle(), "Plan");
  EXPECT_TRUE(projects_->IsReadOnly());
  ASSERT_EQ(fakes_.dialogs.requests().size(), 1u);
  const gui::FileRequest& request = fakes_.dialogs.requests().front().file;
  EXPECT_EQ(request.title, "Open Project");
  EXPECT_TRUE(request.mustExist);
  EXPECT_TRUE(request.readOnlyBox);
}

TEST_F(WelcomeDialogTest, SaveAsGoesOnWithTheCopyWithoutAskingAboutChanges) {
  ASSERT_NO_FATAL_FAILURE(showProject());
  projects_->item(1)->PreparedBy(core::Value("A. Engineer"));
  fakes_.dialogs.answerSave(path("copy.velmo"));
  std::unique_ptr<frmNewProj> selection = dialog(true);
  QTest::keyClick(selection.get(), Qt::Key_A, Qt::ControlModifier);
  ASSERT_NE(selection->NewProject(), nullptr);
  EXPECT_EQ(projects_->LastPathnameLoaded(), (folder_ / "copy.velmo").string());
  EXPECT_NE(core::testing::readFile(folder_ / "copy.velmo").find("A. Engineer"), std::string::npos);
  EXPECT_TRUE(fakes_.messages.boxes().empty());
}

TEST_F(WelcomeDialogTest, CancellingTheFileDialogClosesWithProjectCancelAndNoMessage) {
  // An earlier failure leaves its text behind.
  EXPECT_EQ(files_.OpenProjectFile(path("gone.velmo"), false), nullptr);
  for (int index : {0, 1, 3}) {
    SCOPED_TRACE(index);
    std::unique_ptr<frmNewProj> welcome = dialog(false);
    QTest::mouseClick(option(*welcome, index), Qt::LeftButton);
    EXPECT_TRUE(welcome->ProjectCancel());
    EXPECT_EQ(welcome->NewProject(), nullptr);
    EXPECT_FALSE(welcome->isVisible());
  }
  EXPECT_TRUE(fakes_.messages.twoParts().empty());
}

TEST_F(WelcomeDialogTest, ThePromptBeforeAnOptionSavesOnYesAndStopsOnCancel) {
  ASSERT_NO_FATAL_FAILURE(showProject());
  projects_->item(1)->ProjTitle(core::Value("Edited"));

  fakes_.messages.answerNext(MessageAnswer::Cancel);
  std::unique_ptr<frmNewProj> first = dialog(true);
  QTest::mouseClick(option(*first, 3), Qt::LeftButton);
  EXPECT_TRUE(first->ProjectCancel());
  EXPECT_EQ(first->NewProject(), nullptr);
  EXPECT_TRUE(fakes_.dialogs.requests().empty()) << "nothing is opened or created";
  EXPECT_EQ(mainWindow_.saves(), 0);

  // A save that fails keeps the shown project: nothing else is opened.
  mainWindow_.failSaves();
  fakes_.messages.answerNext(MessageAnswer::Yes);
  std::unique_ptr<frmNewProj> second = dialog(true);
  QTest::mouseClick(option(*second, 1), Qt::LeftButton);
  EXPECT_EQ(mainWindow_.saves(), 1);
  EXPECT_TRUE(second->ProjectCancel());
  EXPECT_TRUE(fakes_.dialogs.requests().empty());
}

TEST_F(WelcomeDialogTest, YesInThePromptSavesTheShownProjectBeforeTheNewOne) {
  ASSERT_NO_FATAL_FAILURE(showProject());
  projects_->item(1)->ProjTitle(core::Value("Edited"));
  fakes_.messages.answerNext(MessageAnswer::Yes);
  fakes_.dialogs.answerSave(path("new.velmo"));
  std::unique_ptr<frmNewProj> selection = dialog(true);
  QTest::mouseClick(option(*selection, 0), Qt::LeftButton);
  EXPECT_EQ(mainWindow_.saves(), 1);
  EXPECT_NE(core::testing::readFile(folder_ / "shown.velmo").find("<Proj_Title>Edited</Proj_Title>"),
            std::string::npos);
  ASSERT_NE(selection->NewProject(), nullptr);
  EXPECT_EQ(selection->NewProject()->Method(), 2);
}

TEST_F(WelcomeDialogTest, AFailedOptionShowsTheTwoPartBoxWithTheLastError) {
  ASSERT_NO_FATAL_FAILURE(showProject());
  writeProjectFile(folder_ / "locked.velmo", {.readOnly = true});
  struct Case {
    int option;
    QString whatHappened;
  };
  const Case cases[] = {
      {3, "Velmora is unable to open the specified project file."},
      {0, "Velmora is unable to create the new project file."},
      {2, "Velmora is unable to save project file as requested."},
  };
  fakes_.dialogs.answerOpen(gui::OpenedFile{file("newer.velmo", {.version = 4}), false});
  fakes_.dialogs.answerSave(path("locked.velmo"));
  fakes_.dialogs.answerSave(path("locked.velmo"));
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.option);
    fakes_.messages.clearRecord();
    std::unique_ptr<frmNewProj> selection = dialog(true);
    QTest::mouseClick(option(*selection, testCase.option), Qt::LeftButton);
    ASSERT_EQ(fakes_.messages.twoParts().size(), 1u);
    EXPECT_EQ(fakes_.messages.twoParts().front().whatHappened, testCase.whatHappened);
    EXPECT_EQ(fakes_.messages.twoParts().front().specifics, files_.GetLastProjectError());
    EXPECT_EQ(fakes_.messages.twoParts().front().owner, selection.get());
    EXPECT_EQ(projects_->LastPathnameLoaded(), (folder_ / "shown.velmo").string());
  }
  EXPECT_TRUE(fakes_.messages.twoParts().front().specifics.startsWith("Unable to save to specified file: "));
}

TEST_F(WelcomeDialogTest, CancelAndEscapeCloseWithProjectCancelAndHelpOpensItsTopic) {
  std::unique_ptr<frmNewProj> welcome = dialog(false, true);
  QTest::mouseClick(welcome->findChild<QPushButton*>("cmdHelp"), Qt::LeftButton);
  ASSERT_EQ(fakes_.help.requests().size(), 1u);
  EXPECT_EQ(fakes_.help.requests().front().context, 28);
  EXPECT_EQ(fakes_.help.requests().front().owner, welcome.get());
  EXPECT_TRUE(welcome->isVisible());

  QTest::mouseClick(welcome->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
  EXPECT_TRUE(welcome->ProjectCancel());
  EXPECT_FALSE(welcome->isVisible());

  std::unique_ptr<frmNewProj> again = dialog(false);
  QTest::keyClick(again.get(), Qt::Key_Escape);
  EXPECT_TRUE(again->ProjectCancel());
  EXPECT_FALSE(again->isVisible());
}

}  // namespace
}  // namespace velmora::shell
