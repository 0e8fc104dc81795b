// The main window over the fake services: tabs filled from the project and
// written back before every action, the Rainfall tab under the Nolte
// method, F5 and Ctrl+S, the field rules, the design-storm grid and the
// historical storm, the run and report commands, the File command, and
// closing with its prompt and settings.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "app/shell/main_window/elided_path_label.h"
#include "app/shell/main_window/project_page.h"
#include "app/shell/main_window/watershed_tab.h"
#include "app/shell/tests/main_window_fixture.h"
#include "app/shell/watershed/watershed_page.h"
#include "app/testing/app_test_support.h"
#include "model/storm_settings.h"
#include "platform/core/temp_folder.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/help/help_key_filter.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/qt/testing/shown_text.h"

namespace velmora::shell {
namespace {

namespace fs = std::filesystem;
using gui::MessageAnswer;
using Specs = std::vector<model::DesignStormSpec>;
using testing::MainWindowFixture;

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(main_.window())); }

  frmMain& window() { return main_.window(); }
  template <class Widget = QWidget>
  Widget* child(const char* name) {
    return main_.child<Widget>(QString::fromLatin1(name));
  }
  void typeInto(const char* name, const QString& text) {
    auto* box = child<QLineEdit>(name);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  void click(const char* name) { QTest::mouseClick(child(name), Qt::LeftButton); }
  std::string savedFile() const { return core::testing::readFile(main_.projectFile()); }

  MainWindowFixture main_;
};

TEST_F(MainWindowTest, TheProjectTabComesFirstFilledFromTheProject) {
  EXPECT_EQ(window().windowTitle(), "Velmora");
  EXPECT_EQ(window().CurrentTab(), frmMain::kProjectTab);
  EXPECT_TRUE(child("fraEditor_1")->isVisible());
  EXPECT_FALSE(child("fraEditor_2")->isVisible());
  EXPECT_EQ(child<QLineEdit>("txtTitle")->text(), "Dry Creek");
  EXPECT_EQ(child<QLineEdit>("txtPtype")->text(), "Orvanto County HEC-1 method");
  EXPECT_EQ(child<ElidedPathLabel>("lblFilename")->path(), QString::fromStdString(main_.projectFile().string()));
  EXPECT_FALSE(child("cmbScenario")->isVisible()) << "one project: no scenario list";
  EXPECT_FALSE(child("lblScenario")->isVisible());
  EXPECT_EQ(window().property("helpContext").toInt(), 12);
  EXPECT_EQ(child("cmdFile")->property("helpContext").toInt(), 18);
  EXPECT_EQ(child("cmdRun")->property("helpContext").toInt(), 20);
  EXPECT_EQ(child("cmdSave")->property("helpContext").toInt(), 55);
  EXPECT_TRUE(child("cmdSave")->isEnabled());
  auto* tabs = child<gui::PageTabs>("tsMain");
  EXPECT_EQ(tabs->tabToolTip(0), "General project properties");
  EXPECT_EQ(tabs->tabToolTip(1), "Runoff computation method");
  EXPECT_EQ(tabs->tabToolTip(2), "Rainfall information");
  EXPECT_EQ(tabs->tabToolTip(3), "Watershed layout diagram");
}

TEST_F(MainWindowTest, TheVersionTextStaysInvisibleUntilTheLabelIsClicked) {
  auto* version = child<QLabel>("lblVersion");
  const auto invisible = [version] {
    return version->palette().color(QPalette::WindowText) == version->palette().color(QPalette::Window);
  };
  EXPECT_TRUE(version->text().startsWith("Version "));
  EXPECT_TRUE(invisible());
  QTest::mouseClick(version, Qt::LeftButton);
  EXPECT_FALSE(invisible());
  main_.pressTab(2);
  main_.pressTab(1);
  EXPECT_TRUE(invisible()) << "hidden again when the Project page is filled";
}

TEST_F(MainWindowTest, TheRainfallTabIsRefusedOnceTheMethodPageHoldingANolteOptionIsWritten) {
  main_.pressTab(2);
  ASSERT_EQ(window().CurrentTab(), frmMain::kMethodTab);
  click("optExport_2");
  EXPECT_EQ(child<gui::PageTabs>("tsMain")->tabToolTip(2), "Rainfall information not required for Nolte method");
  EXPECT_EQ(child<QLineEdit>("txtPtype")->text(), "Nolte method");
  EXPECT_EQ(main_.project().Method(), 7) << "the method changes only when the page is written";

  main_.pressTab(3);
  EXPECT_EQ(main_.project().Method(), 2) << "the page left is written first";
  EXPECT_EQ(window().CurrentTab(), frmMain::kMethodTab);
  EXPECT_EQ(main_.selectedTab(), frmMain::kMethodTab);
  EXPECT_TRUE(child("fraEditor_2")->isVisible());
  EXPECT_TRUE(main_.fakes().messages.boxes().empty());

  click("optExport_7");
  main_.pressTab(3);
  EXPECT_EQ(window().CurrentTab(), frmMain::kRainfallTab);
  EXPECT_TRUE(child("fraEditor_3")->isVisible());
}

TEST_F(MainWindowTest, F5CommitsThePageOnScreenThenRunsFromAnyTab) {
  typeInto("txtTitle", "Dry Creek Phase 2");
  QTest::keyClick(&window(), Qt::Key_F5);
  ASSERT_EQ(main_.fakes().executors.calls().size(), 4u);
  EXPECT_EQ(main_.project().ProjTitle(), "Dry Creek Phase 2");

  main_.pressTab(3);
  click("cbDesignStorm_31");
  QTest::keyClick(child("cbDesignStorm_31"), Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(main_.fakes().executors.calls().size(), 8u);
  EXPECT_EQ(main_.project().PrecipDesign()->StormSpecs(), (Specs{{6, 100}}));
}

TEST_F(MainWindowTest, AHeldF5RunsOnceItsRepeatsRunNothing) {
  QTest::keyPress(&window(), Qt::Key_F5);
  ASSERT_EQ(main_.fakes().executors.calls().size(), 4u);
  for (int repeat = 0; repeat < 3; ++repeat) {
    QKeyEvent held(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(child("txtTitle"), &held);
    EXPECT_TRUE(held.isAccepted()) << "the key is still taken";
  }
  QTest::keyRelease(&window(), Qt::Key_F5);
  EXPECT_EQ(main_.fakes().executors.calls().size(), 4u);
}

TEST_F(MainWindowTest, CtrlSCommitsThePageOnScreenThenSavesLikeTheSaveButton) {
  main_.pressTab(2);
  typeInto("txtStartDate", "3/5/2003 07:00 AM");
  QTest::keyClick(child("txtStartDate"), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_NE(savedFile().find("3/5/2003 07:00 AM"), std::string::npos);
  EXPECT_FALSE(main_.projects().Changed());

  click("optExport_8");
  main_.pressTab(1);
  typeInto("txtPrep", "A. Engineer");
  click("cmdSave");
  EXPECT_NE(savedFile().find("<Prepared_by>A. Engineer</Prepared_by>"), std::string::npos);
  EXPECT_NE(savedFile().find("<Method>8</Method>"), std::string::npos);
}

TEST_F(MainWindowTest, AStartDateThatIsNoDateHoldsTheFocusAndStopsF5) {
  main_.pressTab(2);
  typeInto("txtStartDate", "2/3/2004 14:30");
  QTest::keyClick(child("txtStartDate"), Qt::Key_Tab);
  EXPECT_EQ(child<QLineEdit>("txtStartDate")->text(), "2/3/2004 02:30 PM");
  QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(main_.project().StartDate(), "2/3/2004 02:30 PM");

  typeInto("txtStartDate", "next Tuesday");
  QTest::keyClick(child("txtStartDate"), Qt::Key_Tab);
  EXPECT_TRUE(child("txtStartDate")->hasFocus());
  QTest::keyClick(child("txtStartDate"), Qt::Key_F5);
  EXPECT_TRUE(main_.fakes().executors.calls().empty());
  EXPECT_TRUE(main_.fakes().messages.boxes().empty());
  main_.pressTab(1);
  EXPECT_EQ(window().CurrentTab(), frmMain::kMethodTab) << "the tab press is refused too";
  EXPECT_EQ(main_.fakes().messages.texts(),
            QStringList{"The start date \"next Tuesday\" is not a date, so the Method page cannot be stored and the "
                        "project is not saved. Write the date as M/D/YYYY h:mm AM or PM (1/1/2000 12:00 AM)."})
      << "it says which field stops it";
  EXPECT_TRUE(child("txtStartDate")->hasFocus());
}

// Under en-US "0,7" is no number: the storm area refuses it when it is
// left, and no save stores it. Ctrl+S, and a change to another tab, say
// which field stops them and put the focus there, also when the focus has
// gone elsewhere; the close
// question's Yes says the same and keeps the window, No closes without
// writing it. Corrected, the area saves.
TEST_F(MainWindowTest, AStormAreaItsBoxRefusesIsNeverSavedAndEverySaveSaysWhichFieldStopsIt) {
  const QString refusal =
      "The storm area \"0,7\" is not a number, so the Rainfall page cannot be stored and the project is not saved. "
      "Write the number with \".\" as the decimal separator and without grouping.";
  const std::string before = savedFile();
  auto& messages = main_.fakes().messages;
  main_.pressTab(3);
  typeInto("txtAdjArea", "0,7");
  QTest::keyClick(child("txtAdjArea"), Qt::Key_Tab);
  EXPECT_TRUE(child("txtAdjArea")->hasFocus());
  EXPECT_TRUE(messages.boxes().empty()) << "leaving the box refuses it without a word";

  for (const bool focusElsewhere : {false, true}) {
    SCOPED_TRACE(focusElsewhere ? "the focus moved by the program" : "the focus in the box");
    messages.clearRecord();
    if (focusElsewhere) child("cbUseLagFreqDesign")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].icon, gui::MessageIcon::Exclamation);
    EXPECT_EQ(messages.boxes()[0].buttons, gui::MessageButtons::Ok);
    EXPECT_EQ(messages.boxes()[0].text, refusal);
    EXPECT_TRUE(child("txtAdjArea")->hasFocus());
    EXPECT_EQ(savedFile(), before);
    EXPECT_EQ(main_.project().PrecipDesign()->StormArea(), "0") << "nothing of the page is written";

    // A change of tab stops the same way, as long as the text is there.
    messages.clearRecord();
    if (focusElsewhere) child("cbUseLagFreqDesign")->setFocus();
    main_.pressTab(1);
    EXPECT_EQ(window().CurrentTab(), frmMain::kRainfallTab);
    EXPECT_EQ(main_.selectedTab(), frmMain::kRainfallTab);
    EXPECT_EQ(messages.texts(), QStringList{refusal});
    EXPECT_TRUE(child("txtAdjArea")->hasFocus());
  }

  // The close asks, though nothing else changed: the area is an edit.
  messages.clearRecord();
  messages.answerNext(MessageAnswer::Yes);
  window().close();
  EXPECT_TRUE(window().isVisible());
  ASSERT_EQ(messages.boxes().size(), 2u);
  EXPECT_EQ(messages.boxes()[0].buttons, gui::MessageButtons::YesNoCancel);
  EXPECT_EQ(messages.boxes()[1].text, refusal);
  EXPECT_TRUE(child("txtAdjArea")->hasFocus());
  EXPECT_EQ(savedFile(), before);

  messages.answerNext(MessageAnswer::Cancel);
  window().close();
  EXPECT_TRUE(window().isVisible());

  typeInto("txtAdjArea", "0.7");
  QTest::keyClick(child("txtAdjArea"), Qt::Key_S, Qt::ControlModifier);
  EXPECT_NE(savedFile().find("<Storm_Area>0.7</Storm_Area>"), std::string::npos);

  typeInto("txtAdjArea", "0,7");
  messages.answerNext(MessageAnswer::No);
  window().close();
  EXPECT_FALSE(window().isVisible());
  EXPECT_EQ(savedFile().find("0,7"), std::string::npos);
  EXPECT_NE(savedFile().find("<Storm_Area>0.7</Storm_Area>"), std::string::npos);
}

// A start date that is no date stops Ctrl+S the same way; an unchanged
// stored text that its box refuses (a file written by hand) stops nothing.
TEST_F(MainWindowTest, AStartDateThatIsNoDateStopsCtrlSWithItsReasonAStoredOneStopsNothing) {
  main_.pressTab(2);
  typeInto("txtStartDate", "next Tuesday");
  QTest::keyClick(child("txtStartDate"), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(main_.fakes().messages.boxes().size(), 1u);
  EXPECT_EQ(main_.fakes().messages.boxes()[0].text,
            "The start date \"next Tuesday\" is not a date, so the Method page cannot be stored and the project is "
            "not saved. Write the date as M/D/YYYY h:mm AM or PM (1/1/2000 12:00 AM).");
  EXPECT_TRUE(child("txtStartDate")->hasFocus());

  main_.project().PrecipDesign()->StormArea(core::Value("about 2"));
  typeInto("txtStartDate", "3/5/2003 07:00 AM");
  main_.pressTab(3);
  ASSERT_EQ(child<QLineEdit>("txtAdjArea")->text(), "about 2");
  child("cbUseLagFreqDesign")->setFocus();
  QTest::keyClick(child("cbUseLagFreqDesign"), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(main_.fakes().messages.boxes().size(), 1u) << "no further box";
  EXPECT_NE(savedFile().find("3/5/2003 07:00 AM"), std::string::npos);
  EXPECT_NE(savedFile().find("<Storm_Area>about 2</Storm_Area>"), std::string::npos);
}

TEST_F(MainWindowTest, TheDesignStormGridStoresByDurationAndDropsWhatItCannotShow) {
  main_.project().PrecipDesign()->StormSpecs(Specs{{48, 100}});
  main_.pressTab(3);
  for (QCheckBox* box : window().findChildren<QCheckBox*>(QRegularExpression("^cbDesignStorm_"))) {
    EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
  }
  EXPECT_EQ(window().findChildren<QCheckBox*>(QRegularExpression("^cbDesignStorm_\\d\\d$")).size(), 48);
  click("cbDesignStorm_83");  // 24 h, 2 years
  click("cbDesignStorm_31");  // 6 h, 100 years
  main_.pressTab(1);
  EXPECT_EQ(main_.project().PrecipDesign()->StormSpecs(), (Specs{{6, 100}, {24, 2}}));
  main_.pressTab(3);
  EXPECT_TRUE(child<QCheckBox>("cbDesignStorm_31")->isChecked());
  EXPECT_TRUE(child<QCheckBox>("cbDesignStorm_83")->isChecked());
  EXPECT_EQ(child<QLabel>("lblDSinterval_3")->text(), "100 yr");
  EXPECT_EQ(child<QLabel>("lblDSduration_5")->text(), "5d");
}

TEST_F(MainWindowTest, TheHistoricalStormClearsAYearNotInTheListAndUnticksAFactorWithoutOne) {
  main_.project().UseDesignStorm(false);
  main_.project().PrecipHistorical()->LagFreqFactorYear(75);
  main_.project().PrecipHistorical()->UseFreqFactor(true);
  main_.pressTab(3);
  EXPECT_TRUE(child("fraHistoricalRainfall")->isVisible());
  EXPECT_FALSE(child("fraDesignRainfall")->isVisible());
  auto* years = child<QComboBox>("cbLagFreqSel");
  EXPECT_EQ(years->count(), 8);
  EXPECT_EQ(years->currentIndex(), -1);
  EXPECT_TRUE(years->isEnabled());
  EXPECT_TRUE(child<QCheckBox>("cbUseLagFreqHist")->isChecked());

  main_.pressTab(1);
  EXPECT_FALSE(main_.project().PrecipHistorical()->UseFreqFactor());
  EXPECT_EQ(main_.project().PrecipHistorical()->LagFreqFactorYear(), 0);

  main_.pressTab(3);
  click("cbUseLagFreqHist");
  years->setCurrentIndex(0);
  typeInto("txtInitialLoss", "0.25");
  main_.pressTab(1);
  EXPECT_TRUE(main_.project().PrecipHistorical()->UseFreqFactor());
  EXPECT_EQ(main_.project().PrecipHistorical()->LagFreqFactorYear(), 500);
  EXPECT_EQ(main_.project().PrecipHistorical()->Initial_Loss(), "0.25");
  main_.pressTab(3);
  EXPECT_EQ(years->currentText(), "500");
}

TEST_F(MainWindowTest, TheHelpButtonsFollowTheTabAndTheStormType) {
  main_.pressTab(3);
  click("cmdHelp_3");
  main_.project().UseDesignStorm(false);
  click("cmdHelp_3");
  main_.pressTab(2);
  click("cmdHelp_2");
  click("cmdShowMap");
  click("optExport_2");
  click("cmdShowMap");
  EXPECT_EQ(main_.fakes().help.contexts(), (std::vector<int>{14, 5, 13, 202, 201}));
}

TEST_F(MainWindowTest, F1OnShowMapOpensTheTopicOfTheRunMethodChosen) {
  main_.pressTab(2);
  EXPECT_EQ(gui::HelpKeyFilter::contextOf(child("cmdShowMap")), 202) << "the county method of the project";
  click("optExport_1");
  EXPECT_EQ(gui::HelpKeyFilter::contextOf(child("cmdShowMap")), 201);
  click("optExport_4");
  EXPECT_EQ(gui::HelpKeyFilter::contextOf(child("cmdShowMap")), 202);
  click("optExport_2");
  main_.pressTab(1);
  main_.pressTab(2);
  EXPECT_EQ(gui::HelpKeyFilter::contextOf(child("cmdShowMap")), 201) << "filled from the Nolte method written";
}

TEST_F(MainWindowTest, AnOptionThatNeedsTheMissingSpreadsheetBackEndIsWarnedAboutOnceAndStays) {
  main_.fakes().services().exportBackendAvailable = false;
  main_.pressTab(2);
  click("optExport_6");
  click("optExport_6");
  EXPECT_EQ(main_.fakes().messages.texts(),
            QStringList{"Microsoft Excel is not available. Please select a different output option."});
  EXPECT_EQ(main_.fakes().messages.boxes()[0].title, "Microsoft Excel Not Supported");
  EXPECT_EQ(main_.fakes().messages.boxes()[0].icon, gui::MessageIcon::Information);
  EXPECT_TRUE(child<QRadioButton>("optExport_6")->isChecked());
  EXPECT_FALSE(child<QRadioButton>("optExport_7")->isChecked());

  // The run refuses it.
  main_.fakes().messages.clearRecord();
  QTest::keyClick(&window(), Qt::Key_F5);
  EXPECT_TRUE(main_.fakes().executors.calls().empty());
  EXPECT_EQ(
      main_.fakes().messages.texts(),
      QStringList{"Microsoft Excel is not available. Please select a different output option on the Method tab."});
}

TEST_F(MainWindowTest, AnOutputFolderThatDoesNotExistStopsTheRun) {
  typeInto("txtImportFolder", QString::fromStdString((main_.folder() / "gone").string()));
  click("cmdRun");
  EXPECT_TRUE(main_.fakes().executors.calls().empty());
  ASSERT_EQ(main_.fakes().messages.boxes().size(), 1u);
  EXPECT_EQ(main_.fakes().messages.boxes()[0].title, "Invalid Path");
  EXPECT_EQ(main_.fakes().messages.boxes()[0].helpContext, 1001);
}

TEST_F(MainWindowTest, ChoosingTheProjectsOwnFolderLeavesTheOutputFolderEmpty) {
  auto* page = window().projectPage();
  const QString projectFolder = QString::fromStdString(main_.folder().string());
  page->setFolderPicker([&](QWidget*, QLineEdit& box) { box.setText(projectFolder); });
  click("cmdBrowseImportDir");
  EXPECT_EQ(child<QLineEdit>("txtImportFolder")->text(), "");
  page->setFolderPicker([&](QWidget*, QLineEdit& box) { box.setText(projectFolder + "/runs"); });
  click("cmdBrowseImportDir");
  EXPECT_EQ(child<QLineEdit>("txtImportFolder")->text(), projectFolder + "/runs");
  typeInto("txtImportFolder", projectFolder);
  main_.pressTab(2);
  EXPECT_EQ(main_.fakes().settings.value("Settings", "FileLocation"), projectFolder.toStdString())
      << "typed by hand it stays";
}

TEST_F(MainWindowTest, AReportWritesThePageFirstAndLeavesTheProjectChanged) {
  typeInto("txtTitle", "Report title");
  click("cmdReport");
  const fs::path snapshot = core::userTempFolder() / "VelmoraProjectSnapshot.xml";
  EXPECT_NE(core::testing::readFile(snapshot).find("Report title"), std::string::npos);
  EXPECT_TRUE(main_.projects().Changed());
  child<QAction>("mnuPopReport_1")->trigger();
  EXPECT_EQ(main_.fakes().viewers.viewedFiles().size(), 2);
}

TEST_F(MainWindowTest, AProjectPathThatLooksLikeMarkupShowsAsItStands) {
  const fs::path marked = testing::writeProjectFile(main_.folder() / "<b>BOLD <img src=x>.velmo", {});
  main_.welcome().answer([&] {
    return WelcomeChoice{false, main_.files().OpenProjectFile(QString::fromStdString(marked.string()), false)};
  });
  click("cmdFile");
  auto* label = child<ElidedPathLabel>("lblFilename");
  EXPECT_EQ(label->path(), QString::fromStdString(marked.string()));
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(gui::testing::shownText(label->toolTip()), QString::fromStdString(marked.string()));
}

TEST_F(MainWindowTest, TheFileCommandShowsTheProjectChosenOrLeavesTheShownOne) {
  click("cmdFile");  // Cancel
  ASSERT_EQ(main_.welcome().showings().size(), 1u);
  EXPECT_EQ(main_.welcome().showings()[0].owner, &window());
  EXPECT_EQ(main_.welcome().showings()[0].mainWindow, &window());
  EXPECT_FALSE(main_.welcome().showings()[0].welcome);
  EXPECT_EQ(window().Project(), main_.shared());

  const fs::path other =
      testing::writeProjectFile(main_.folder() / "other.velmo", {.title = "Other Creek", .method = 2});
  main_.welcome().answer([&] {
    return WelcomeChoice{false, main_.files().OpenProjectFile(QString::fromStdString(other.string()), false)};
  });
  main_.pressTab(2);
  main_.pressTab(1);
  click("cmdFile");
  EXPECT_EQ(child<QLineEdit>("txtTitle")->text(), "Other Creek");
  EXPECT_EQ(child<ElidedPathLabel>("lblFilename")->path(), QString::fromStdString(other.string()));
  EXPECT_EQ(child<QLineEdit>("txtPtype")->text(), "Nolte method");
  EXPECT_EQ(child<gui::PageTabs>("tsMain")->tabToolTip(2), "Rainfall information not required for Nolte method");
  EXPECT_EQ(window().CurrentTab(), frmMain::kProjectTab);
}

TEST_F(MainWindowTest, AProjectTheFileCommandCannotShowLeavesTheWindowWholeOnTheProjectItShowed) {
  typeInto("txtTitle", "Edited before File");
  // A project whose collection is gone: the window cannot show it.
  std::shared_ptr<model::BasinProject> unshowable;
  {
    const std::shared_ptr<model::Projects> gone = model::Projects::Create();
    gone->LoadFrom(testing::writeProjectFile(main_.folder() / "gone.velmo", {.title = "Gone Creek"}).string());
    unshowable = gone->item(1);
  }
  main_.welcome().answer([&] { return WelcomeChoice{false, unshowable}; });
  click("cmdFile");
  ASSERT_EQ(main_.fakes().messages.twoParts().size(), 1u);
  EXPECT_EQ(main_.fakes().messages.twoParts()[0].whatHappened, "Velmora was unable to load the project.");
  EXPECT_EQ(window().Project(), main_.shared());
  EXPECT_EQ(window().watershedPage()->page().project(), main_.shared());
  EXPECT_EQ(child<ElidedPathLabel>("lblFilename")->path(), QString::fromStdString(main_.projectFile().string()));
  EXPECT_EQ(child<QLineEdit>("txtTitle")->text(), "Edited before File");
  EXPECT_EQ(window().CurrentTab(), frmMain::kProjectTab);

  // The window goes on with the project it shows.
  typeInto("txtTitle", "Saved after File");
  click("cmdSave");
  EXPECT_NE(savedFile().find("<Proj_Title>Saved after File</Proj_Title>"), std::string::npos);
}

TEST_F(MainWindowTest, ClosingAsksAboutChangesAndCancelKeepsTheWindow) {
  typeInto("txtTitle", "Unsaved");
  main_.fakes().messages.answerNext(MessageAnswer::Cancel);
  window().close();
  EXPECT_TRUE(window().isVisible());
  EXPECT_EQ(main_.project().ProjTitle(), "Unsaved") << "the page was written before the question";

  main_.fakes().messages.answerNext(MessageAnswer::Yes);
  window().close();
  EXPECT_FALSE(window().isVisible());
  EXPECT_NE(savedFile().find("<Proj_Title>Unsaved</Proj_Title>"), std::string::npos);
  EXPECT_EQ(main_.fakes().settings.value("Settings", "MRUproject"), main_.projectFile().string());
  EXPECT_TRUE(main_.fakes().settings.value("Settings", "Top").has_value());
  EXPECT_TRUE(main_.fakes().settings.value("Settings", "Left").has_value());
}

TEST_F(MainWindowTest, ClosingTheWindowHidesTheViewerARunOrAReportShowed) {
  window().close();
  EXPECT_TRUE(main_.fakes().viewers.calls().isEmpty()) << "no viewer reached, none to hide";

  MainWindowFixture again;
  ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(again.window()));
  QTest::keyClick(&again.window(), Qt::Key_F5);
  ASSERT_EQ(again.fakes().viewers.viewedFiles().size(), 1);
  again.window().close();
  EXPECT_FALSE(again.window().isVisible());
  ASSERT_FALSE(again.fakes().viewers.calls().isEmpty());
  EXPECT_EQ(again.fakes().viewers.calls().back(), "Hide");
}

TEST_F(MainWindowTest, AnUnchangedOrReadOnlyProjectClosesWithoutAQuestion) {
  window().close();
  EXPECT_FALSE(window().isVisible());
  EXPECT_TRUE(main_.fakes().messages.boxes().empty());
}

TEST_F(MainWindowTest, AFailedSaveShowsItsBoxAndKeepsTheWindowOpen) {
  // The file's place is taken by a folder: the save cannot replace it.
  fs::remove(main_.projectFile());
  fs::create_directories(main_.projectFile());
  typeInto("txtTitle", "Edited");
  main_.fakes().messages.answerNext(MessageAnswer::Yes);
  window().close();
  EXPECT_TRUE(window().isVisible());
  ASSERT_EQ(main_.fakes().messages.twoParts().size(), 1u);
  EXPECT_EQ(main_.fakes().messages.twoParts()[0].whatHappened, "Velmora is unable to save the project file.");
  EXPECT_FALSE(main_.fakes().messages.twoParts()[0].specifics.isEmpty());
  EXPECT_TRUE(main_.projects().Changed()) << "the edit is still there to save";
  main_.fakes().messages.answerNext(MessageAnswer::No);
  window().close();
}

TEST(MainWindowReadOnly, SaveIsDisabledAndDoesNothingAndClosingAsksNothing) {
  MainWindowFixture main({.readOnly = true});
  main.fakes().messages.clearRecord();  // the read-only notice
  ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(main.window()));
  EXPECT_FALSE(main.child<QPushButton>("cmdSave")->isEnabled());
  const std::string before = core::testing::readFile(main.projectFile());
  auto* title = main.child<QLineEdit>("txtTitle");
  title->setFocus();
  QTest::keyClicks(title, " edited");
  QTest::keyClick(&main.window(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(core::testing::readFile(main.projectFile()), before);
  main.window().close();
  EXPECT_FALSE(main.window().isVisible());
  EXPECT_TRUE(main.fakes().messages.boxes().empty());
}

TEST(MainWindowPosition, AStoredPositionAboveZeroIsUsedAnyOtherLeavesTheWindowCentred) {
  const QPoint centred = MainWindowFixture().window().pos();
  struct Case {
    const char* top;
    const char* left;
    QPoint expected;
  };
  const Case cases[] = {
      {"1500", "3000", QPoint(200, 100)},
      {"0", "-15", centred},
      {"", "high", centred},
      {"1500", "0", QPoint(centred.x(), 100)},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(std::string(testCase.top) + "/" + testCase.left);
    MainWindowFixture placed({}, {{"Top", testCase.top}, {"Left", testCase.left}});
    EXPECT_EQ(placed.window().pos(), testCase.expected);
  }
}

// The file label shows what fits of the path and the whole path in its
// tip: a folder of any length leaves the window as wide as a short one and
// on the screen.
TEST(MainWindowWidth, AProjectInAFolderOfOver240CharactersLeavesTheWindowOnTheScreen) {
  MainWindowFixture shortPath({.example = true});
  const std::string component(60, 'f');
  MainWindowFixture longPath({.example = true, .subfolder = fs::path(component) / component / component / component});
  const QString path = QString::fromStdString(longPath.projectFile().string());
  ASSERT_GT(longPath.projectFile().parent_path().string().size(), 240u);
  ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(longPath.window()));

  EXPECT_EQ(longPath.window().width(), shortPath.window().width());
  const QRect screen = longPath.window().screen()->availableGeometry();
  const QRect shown = longPath.window().geometry();
  EXPECT_TRUE(screen.contains(shown)) << "left " << shown.left() << ", width " << shown.width() << " on a screen "
                                      << screen.width() << " wide";

  auto* label = longPath.child<ElidedPathLabel>("lblFilename");
  EXPECT_EQ(label->path(), path);
  EXPECT_EQ(gui::testing::shownText(label->toolTip()), path);
  EXPECT_TRUE(label->text().contains(QChar(0x2026))) << label->text().toStdString();
  EXPECT_TRUE(label->text().endsWith("plan.velmo")) << label->text().toStdString();
  EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
}

}  // namespace
}  // namespace velmora::shell
