// frmDetention driven offscreen: the initial-condition options by
// description method, the OK sequence with its tab and focus, a pond table
// longer than the grid kept whole, a row of the file without a value
// refusing an edited table, the tab change gated by the field rules,
// the pumped hydrograph name, the pump tab's Tab order, the outlet area and
// its heading, a stored value that is no number shown as stored, and a
// detention without its description under the Nolte method.

#include "app/editors/detention/frm_detention.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "app/editors/rules/detention_save.h"
#include "app/editors/rules/field_text.h"
#include "app/editors/tests/editor_test_support.h"
#include "app/testing/fake_services.h"
#include "model/basin_project.h"
#include "model/detention.h"
#include "model/projects.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/grid/editor_grid.h"
#include "platform/qt/page_tabs.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/xml/document.h"

namespace velmora::editors {
namespace {

using gui::testing::FakeServices;

class frmDetentionTest : public ::testing::Test {
 protected:
  void open() {
    dialog_ = std::make_unique<frmDetention>(detention_, fakes_.services());
    ASSERT_NO_FATAL_FAILURE(testing::showActive(*dialog_));
    tabs_ = dialog_->findChild<gui::PageTabs*>("tsProperties");
    grid_ = dialog_->findChild<gui::EditorGrid*>("flexPondProps");
  }
  template <class T = QLineEdit>
  T* find(const QString& name) {
    return dialog_->findChild<T*>(name);
  }
  QRadioButton* option(const char* name) { return find<QRadioButton>(name); }
  void clickOk() { QTest::mouseClick(find<QPushButton>("cmdOK"), Qt::LeftButton); }
  // Presses a tab as the user does.
  void pressTab(int index) {
    QTabBar* bar = tabs_->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  }
  // Volume, elevation, discharge: enabled and chosen.
  QString typeStates() {
    QString states;
    for (const char* name : {"optVol", "optElev", "optDisch"}) {
      states +=
          option(name)->isEnabled() ? (option(name)->isChecked() ? "X" : "o") : (option(name)->isChecked() ? "x" : "-");
    }
    return states;
  }

  testing::EditorProject project_;
  FakeServices fakes_;
  std::shared_ptr<model::Element> element_ = project_.add("DE001", model::etDetention);
  std::shared_ptr<model::Detention> detention_ = element_->Detention();
  std::unique_ptr<frmDetention> dialog_;
  gui::PageTabs* tabs_ = nullptr;
  gui::EditorGrid* grid_ = nullptr;
};

// Each type option: "X" enabled and chosen, "o" enabled, "x" disabled and
// chosen, "-" disabled; volume, elevation, discharge.
TEST_F(frmDetentionTest, TheInitialConditionMatrixByDescriptionMethod) {
  struct Case {
    const char* storedMethod;
    const char* storedType;
    const char* loaded;  // the options after opening
    int click;           // the description option then clicked
    const char* clicked;
    bool outletShown;
    const char* headings;
  };
  const std::vector<Case> cases{
      {"", "V", "Xoo", 0, "X-o", false, "Volume, ac-ft|Discharge, cfs"},
      {"", "E", "oXo", 0, "o-o", false, "Volume, ac-ft|Discharge, cfs"},
      {"V-D", "Q", "o-X", 1, "-o-", true, "Elevation, ft|Area, ac"},
      {"E-A", "E", "-X-", 2, "oX-", true, "Elevation, ft|Volume, ac-ft"},
      {"E-V", "Q", "oox", 0, "o-X", false, "Volume, ac-ft|Discharge, cfs"},
      {"V-D", "E", "ox o", 2, "oX-", true, "Elevation, ft|Volume, ac-ft"},
      {"E-A", "", "-o-", 0, "o-o", false, "Volume, ac-ft|Discharge, cfs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.storedMethod) + "/" + c.storedType);
    detention_->DType(c.storedMethod);
    detention_->Init_Cond_Type(c.storedType);
    open();
    QString loaded = c.loaded;
    EXPECT_EQ(typeStates(), loaded.remove(' '));
    tabs_->selectTab(0);
    testing::clickOption(option(QString("optDescMethod_%1").arg(c.click).toLatin1().constData()));
    EXPECT_EQ(typeStates(), c.clicked);
    tabs_->selectTab(1);
    EXPECT_EQ(find<QWidget>("fraOutlet")->isVisible(), c.outletShown);
    EXPECT_EQ(grid_->cellText(0, 0) + "|" + grid_->cellText(0, 1), c.headings);
  }
}

TEST_F(frmDetentionTest, NoStoredMethodLeavesEveryTypeEnabledAndOkAsksForTypeThenMethod) {
  detention_->DType("");
  detention_->Init_Cond_Type("");
  open();
  for (const char* name : {"optDescMethod_0", "optDescMethod_1", "optDescMethod_2"})
    EXPECT_FALSE(option(name)->isChecked());
  EXPECT_EQ(typeStates(), "ooo");

  tabs_->selectTab(2);
  clickOk();
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(fakes_.messages.beeps(), 1);
  EXPECT_TRUE(fakes_.messages.boxes().empty());
  EXPECT_EQ(tabs_->shownPage(), 0);
  EXPECT_EQ(QApplication::focusWidget(), find("txtInitialCondition"));

  testing::clickOption(option("optElev"));
  tabs_->selectTab(1);
  clickOk();
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(tabs_->shownPage(), 0);
  EXPECT_EQ(
      fakes_.messages.texts(),
      QStringList{
          "Please select how you would like to define this detention by choosing a Detention Description option."});
  EXPECT_EQ(detention_->Init_Cond_Type(), "");

  testing::clickOption(option("optDescMethod_1"));
  clickOk();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(detention_->DType(), "E-A");
  EXPECT_EQ(detention_->Init_Cond_Type(), "E");
}

TEST_F(frmDetentionTest, APondTableOf14RowsIsKeptWholeThroughOpenAndOk) {
  std::vector<model::Det_Arr> pond;
  for (int i = 1; i <= 14; ++i) pond.push_back({100.0f + i, 0.25f * i});
  std::vector<model::Det_Arr> stored = pond;
  detention_->PondProps(stored);
  detention_->Init_Cond("101");  // a storage of the table, as the run takes it
  open();
  EXPECT_EQ(grid_->rowCountWithHeader(), 15);
  EXPECT_EQ(grid_->cellText(14, 0), "114");
  EXPECT_EQ(grid_->cellText(14, 1), "3.5");
  clickOk();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(detention_->PondProps(), pond);
}

TEST_F(frmDetentionTest, PondRowsTypedOutOfOrderComeBackSortedAndRawValuesAreStored) {
  detention_->Init_Cond("101");  // a storage of the table, as the run takes it
  open();
  grid_->setCellText(1, 0, "102");
  grid_->setCellText(1, 1, "20");
  grid_->setCellText(2, 0, "101");
  grid_->setCellText(2, 1, "0.0004");
  grid_->setCellText(3, 0, "103");  // no second cell: dropped
  clickOk();
  ASSERT_FALSE(dialog_->isVisible());
  EXPECT_EQ(detention_->PondProps(), (std::vector<model::Det_Arr>{{101, 0.0004f}, {102, 20}}));
  open();
  EXPECT_EQ(grid_->cellText(1, 1), "0.0004");
  EXPECT_EQ(grid_->cellText(2, 0), "102");
  EXPECT_EQ(grid_->cellText(3, 0), "");
}

// An elevation-storage pond as the example holds it. A start below the
// table's first elevation, and then a volume typed out of order (which
// the model would sort in so that the elevations fall), are refused at OK
// in the run's words, the focus on the start's box or the cell, nothing
// written; as the run takes them, OK stores them.
TEST_F(frmDetentionTest, APondStartBelowItsTableAndAVolumeOutOfOrderAreRefusedAtOk) {
  std::vector<model::Det_Arr> stored{{100, 0}, {102, 4}, {104, 12}, {106, 24}};
  detention_->PondProps(stored);
  detention_->DType("E-V");
  detention_->Init_Cond_Type("E");
  detention_->Init_Cond("100");
  model::Projects& projects = *project_.project().Parent();
  projects.SaveTo((project_.folder() / "project.velmo").string(), false);
  const std::string before = projects.ProjectDocument().saveToText();

  open();
  QLineEdit* start = find("txtInitialCondition");
  start->setFocus(Qt::OtherFocusReason);
  start->setText("90");
  clickOk();
  ASSERT_TRUE(dialog_->isVisible());
  EXPECT_EQ(fakes_.messages.texts(),
            QStringList{"The initial condition \"90\" is outside the elevations (Elevation, ft) of the pond table, "
                        "100 to 106; HEC-1 starts the routing within its table: make it 100 to 106."});
  EXPECT_EQ(tabs_->shownPage(), DetentionSave::kGeneralTab);
  EXPECT_EQ(QApplication::focusWidget(), start);
  EXPECT_EQ(projects.ProjectDocument().saveToText(), before) << "nothing written";

  start->setText("101");
  pressTab(DetentionSave::kPondTab);
  ASSERT_NE(testing::enterIntoCell(*grid_, 2, 1, "14"), nullptr);
  fakes_.messages.clearRecord();
  clickOk();
  ASSERT_TRUE(dialog_->isVisible());
  EXPECT_EQ(fakes_.messages.texts(),
            QStringList{"Row 2 of the pond table: the elevation \"102\" is not above row 3's \"104\"; HEC-1 takes "
                        "the elevations (SE card) each above the one in the row before it: raise it, or lower row "
                        "3's. The rows are stored in the order of their volumes."});
  EXPECT_EQ(tabs_->shownPage(), DetentionSave::kPondTab);
  EXPECT_EQ(QApplication::focusWidget(), grid_);
  EXPECT_EQ(grid_->currentRow(), 2);
  EXPECT_EQ(grid_->currentColumn(), 0);
  EXPECT_EQ(projects.ProjectDocument().saveToText(), before) << "nothing written";

  ASSERT_NE(testing::enterIntoCell(*grid_, 2, 1, "8"), nullptr);
  clickOk();
  ASSERT_FALSE(dialog_->isVisible());
  EXPECT_EQ(detention_->Init_Cond(), "101");
  EXPECT_EQ(detention_->PondProps(), (std::vector<model::Det_Arr>{{100, 0}, {102, 8}, {104, 12}, {106, 24}}));
}

// What the run refuses of the outlet and the spillway, of the pumps and of
// the pond's rows is refused before OK writes anything, in the run's
// words, with the focus on the box or the cell on its tab: a bounded box
// as it is left, the pumps and the rows on OK. The detention is an
// elevation-storage pond the run takes, without pumps.
TEST_F(frmDetentionTest, WhatTheRunRefusesOfTheOutletThePumpsAndThePondRowsIsRefusedBeforeOkWritesAnything) {
  struct Case {
    const char* name;
    std::vector<const char*> options;  // clicked first, on the General tab
    CellRows pond;                     // replaces the grid's first rows
    std::vector<std::pair<const char*, const char*>> boxes;  // typed in turn; the last keeps the focus
    QString message;                                         // "" when OK stores it
    const char* focus = nullptr;                             // the box or the grid that takes the focus
    int tab = DetentionSave::kPondTab;
    int row = 0;  // the grid's cell
    int column = 0;
    bool nolte = false;  // the project runs the Nolte method, which reads the pumped name alone
  };
  const QString number = "%1 \"%2\" is out of range; it is a number: %3.";
  const QString exponent = "from 0 to 3 (0.5 an orifice, 1.5 a weir, 0 the default)";
  const std::vector<Case> cases{
      {"an outlet area below 0", {}, {}, {{"txtO_area", "-1"}},
       number.arg("The outlet's area", "-1", "square feet, at least 0"), "txtO_area"},
      {"an outlet coefficient below 0", {}, {}, {{"txtO_qcoef", "-0.6"}},
       number.arg("The outlet's discharge coefficient", "-0.6", "at least 0"), "txtO_qcoef"},
      {"an outlet exponent above 3", {}, {}, {{"txtO_exp", "4"}}, number.arg("The outlet's exponent", "4", exponent),
       "txtO_exp"},
      {"a spillway area below 0", {}, {}, {{"txtS_area", "-60"}},
       number.arg("The spillway's area", "-60", "square feet, at least 0"), "txtS_area"},
      {"a spillway coefficient below 0", {}, {}, {{"txtS_qcoef", "-3"}},
       number.arg("The spillway's discharge coefficient", "-3", "at least 0"), "txtS_qcoef"},
      {"a spillway exponent below 0", {}, {}, {{"txtS_exp", "-1.5"}},
       number.arg("The spillway's exponent", "-1.5", exponent), "txtS_exp"},
      {"a pump of a storage-discharge pond",
       {"optDescMethod_0", "optVol"},
       {},
       {{"txtpump_hydrograph_name", "PUMP1"}, {"txtpump1_0", "25"}},
       "Pump 1 has a discharge of \"25\", and the description of the pond \"V-D\" gives it no elevations; HEC-1 pumps "
       "by the pond's elevation: describe the pond by E-A or E-V, or give no pump a discharge.",
       "txtpump1_0", DetentionSave::kPumpTab},
      {"a pump without the pumped hydrograph's name", {}, {}, {{"txtpump2_0", "30"}},
       "The name of the pumped hydrograph is empty; pump 2 has a discharge of \"30\", so HEC-1 names the pumped "
       "hydrograph by it (WP card): give it a name in printable ASCII.",
       "txtpump_hydrograph_name", DetentionSave::kPumpTab},
      {"a pond of one row", {}, {{"100", "0"}, {"", ""}, {"", ""}}, {},
       "The pond table holds 1 row; HEC-1 takes 2 to 20: add rows.", "flexPondProps", DetentionSave::kPondTab, 2, 0},
      {"a pond of rows of 0 after its first",
       {"optDescMethod_0", "optVol"},
       {{"0", "0"}, {"0", "0"}, {"", ""}},
       {},
       "The pond table holds 1 row up to its last with a value other than 0; HEC-1 takes 2 to 20: add rows.",
       "flexPondProps", DetentionSave::kPondTab, 3, 0},
      {"the bounds themselves", {}, {}, {{"txtO_area", "0"}, {"txtO_exp", "3"}, {"txtS_exp", "0"}}, ""},
      {"a pump of an elevation-storage pond with its name", {}, {},
       {{"txtpump_hydrograph_name", "PUMP1"}, {"txtpump1_0", "25"}, {"txtpump1_1", "104"}, {"txtpump1_2", "102"}}, ""},
      {"an exponent, a pump without a name and a pond of one row under the Nolte method",
       {},
       {{"100", "0"}, {"", ""}, {"", ""}},
       {{"txtpump1_0", "25"}, {"txtO_exp", "4"}},
       "",
       nullptr,
       DetentionSave::kPondTab,
       0,
       0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::EditorProject project;
    const std::shared_ptr<model::Detention> detention = project.add("DE001", model::etDetention)->Detention();
    std::vector<model::Det_Arr> pond{{100, 0}, {106, 24}, {112, 80}};
    detention->PondProps(pond);
    detention->DType("E-V");
    detention->Init_Cond_Type("E");
    detention->Init_Cond("100");
    if (c.nolte) project.project().Method(core::Value("2"));
    const std::string before = testing::documentOf(project);
    fakes_.messages.clearRecord();
    frmDetention dialog(detention, fakes_.services());
    ASSERT_NO_FATAL_FAILURE(testing::showActive(dialog));
    auto* tabs = dialog.findChild<gui::PageTabs*>("tsProperties");
    auto* grid = dialog.findChild<gui::EditorGrid*>("flexPondProps");
    for (const char* option : c.options) testing::clickOption(dialog.findChild<QRadioButton*>(option));
    for (std::size_t row = 0; row < c.pond.size(); ++row) {
      grid->setCellText(static_cast<int>(row) + 1, 0, c.pond[row][0]);
      grid->setCellText(static_cast<int>(row) + 1, 1, c.pond[row][1]);
    }
    for (const auto& [name, typed] : c.boxes) {
      QLineEdit* box = dialog.findChild<QLineEdit*>(name);
      ASSERT_NE(box, nullptr) << name;
      for (int tab = 0; tab < 3; ++tab) {
        if (tabs->page(tab)->isAncestorOf(box) && tabs->shownPage() != tab) {
          QTabBar* bar = tabs->tabBar();
          QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        }
      }
      QTest::mouseClick(box, Qt::LeftButton);
      box->setText(typed);
    }
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    testing::expectTakenOrRefused(dialog, fakes_.messages, project, before, c.message, c.focus);
    if (c.message.isEmpty()) continue;
    EXPECT_EQ(tabs->shownPage(), c.tab);
    if (c.row > 0) {
      EXPECT_EQ(grid->currentRow(), c.row);
      EXPECT_EQ(grid->currentColumn(), c.column);
    }
  }
}

// A file written by hand: a pond row with a single child holds that value
// alone (its first child, Q_Area_Vol, is the grid's second column). The
// other cell is empty and OK never writes it from the one the row holds.
// OK with nothing changed writes nothing; once another cell is edited, OK
// is refused by name on the pond tab, with the focus on the empty cell and
// nothing written, until the row is emptied (Delete), which removes it.
TEST_F(frmDetentionTest, APondRowWithASingleChildShowsTheOtherCellEmptyAndRefusesAnEditUntilTheRowIsEmptied) {
  std::vector<model::Det_Arr> stored{{100, 1}, {102, 3}, {104, 5}};
  detention_->PondProps(stored);
  detention_->DType("E-A");
  xml::Node row = detention_->PartNode().childElement("Det").childAt(1);
  row.childElement("Vol_or_Elev").remove();
  model::Projects& projects = *project_.project().Parent();
  projects.SaveTo((project_.folder() / "project.velmo").string(), false);
  const std::string before = projects.ProjectDocument().saveToText();
  ASSERT_FALSE(projects.Changed());

  open();
  EXPECT_EQ(grid_->cellText(2, 0), "") << "the elevation the file lacks";
  EXPECT_EQ(grid_->cellText(2, 1), "3");
  clickOk();
  ASSERT_FALSE(dialog_->isVisible());
  EXPECT_EQ(projects.ProjectDocument().saveToText(), before);
  EXPECT_TRUE(fakes_.messages.boxes().empty());

  open();
  pressTab(DetentionSave::kPondTab);
  ASSERT_NE(testing::enterIntoCell(*grid_, 3, 1, "6"), nullptr);
  pressTab(DetentionSave::kGeneralTab);
  clickOk();
  ASSERT_TRUE(dialog_->isVisible());
  EXPECT_EQ(
      fakes_.messages.texts(),
      QStringList{"Row 2 of the pond table has no elevation. Enter the elevation, or empty the row to delete it."});
  EXPECT_EQ(tabs_->shownPage(), DetentionSave::kPondTab);
  EXPECT_EQ(QApplication::focusWidget(), grid_);
  EXPECT_EQ(grid_->currentRow(), 2);
  EXPECT_EQ(grid_->currentColumn(), 0);
  EXPECT_EQ(projects.ProjectDocument().saveToText(), before);
  EXPECT_FALSE(projects.Changed());

  grid_->setCurrentCell(2, 1);
  QTest::keyClick(grid_, Qt::Key_Delete);
  ASSERT_EQ(grid_->cellText(2, 1), "");
  clickOk();
  ASSERT_FALSE(dialog_->isVisible());
  EXPECT_EQ(fakes_.messages.boxes().size(), 1u);
  EXPECT_EQ(detention_->PondProps(), (std::vector<model::Det_Arr>{{100, 1}, {104, 6}}));
  EXPECT_EQ(projects.ProjectDocument().saveToText().find("<Vol_or_Elev>3</Vol_or_Elev>"), std::string::npos);
}

TEST_F(frmDetentionTest, ARefusedFieldKeepsItsTabAndTabsShowTheirFramesAndHelp) {
  open();
  QLineEdit* initial = find("txtInitialCondition");
  QTest::mouseClick(initial, Qt::LeftButton);
  initial->setText("high");
  pressTab(1);
  EXPECT_EQ(tabs_->shownPage(), 0);
  EXPECT_EQ(tabs_->selectedTab(), 0);
  EXPECT_EQ(QApplication::focusWidget(), initial);
  initial->setText("2.5");
  pressTab(1);
  EXPECT_EQ(tabs_->shownPage(), 1);
  QTest::mouseClick(find<QPushButton>("cmdHelp"), Qt::LeftButton);
  pressTab(2);
  QTest::mouseClick(find<QPushButton>("cmdHelp"), Qt::LeftButton);
  EXPECT_EQ(fakes_.help.contexts(), (std::vector<int>{4, 84}));
  EXPECT_EQ(tabs_->tabBar()->tabText(1), "Pond && outlets");
  EXPECT_EQ(tabs_->tabToolTip(2), "Pump Properties");
}

TEST_F(frmDetentionTest, ThePumpedNameIsStoredEmptyUnlessItsBoxWasVisitedAndLeftEmpty) {
  open();
  clickOk();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(detention_->Pumped_hydrograph_name(), "");

  open();
  tabs_->selectTab(2);
  QLineEdit* name = find("txtpump_hydrograph_name");
  QTest::mouseClick(name, Qt::LeftButton);
  QTest::keyClick(name, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), name);
  EXPECT_EQ(
      fakes_.messages.texts(),
      QStringList{"Please enter a valid alphanumeric ID starting with a letter and containing up to six characters."});
  QTest::keyClicks(name, "pump1");
  QTest::keyClick(name, Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), name);
  clickOk();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(detention_->Pumped_hydrograph_name(), "pump1");
}

TEST_F(frmDetentionTest, TabOnThePumpTabGoesRowByRowThroughThePumpsThenToComments) {
  detention_->Pumped_hydrograph_name("pump1");
  open();
  tabs_->selectTab(2);
  QWidget* focus = find("txtpump_hydrograph_name");
  focus->setFocus(Qt::TabFocusReason);
  QStringList visited;
  for (int press = 0; press < 17; ++press) {
    QTest::keyClick(focus, Qt::Key_Tab);
    focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    visited << focus->objectName();
  }
  QStringList expected;
  for (int row = 0; row < 3; ++row) {
    for (int pump = 1; pump <= 5; ++pump) expected << QString("txtpump%1_%2").arg(pump).arg(row);
  }
  expected << "txtCommentPump"
           << "cmdOK";
  EXPECT_EQ(visited, expected);
}

TEST_F(frmDetentionTest, AnEmptyOutletAreaIsStoredZeroAndShownEmptyAgain) {
  detention_->DType("E-A");
  detention_->Init_Cond_Type("E");
  open();
  EXPECT_EQ(find("txtO_area")->text(), "");  // the template's 0
  EXPECT_EQ(find("txtS_area")->text(), "");
  clickOk();
  ASSERT_FALSE(dialog_->isVisible());
  EXPECT_EQ(detention_->O_area(), "0");
  EXPECT_EQ(detention_->S_area(), "0");
  open();
  EXPECT_EQ(find("txtO_area")->text(), "");
}

TEST_F(frmDetentionTest, TheAreaHeadingFollowsTheOutletAndSpillwayAreaBoxes) {
  detention_->DType("E-V");
  detention_->O_area("25");
  detention_->S_area("40");
  open();
  tabs_->selectTab(1);
  auto* heading = find<QLabel>("lblAreaHeading");
  EXPECT_EQ(heading->text(), "Area, sq ft");
  QTest::mouseClick(find("txtS_area"), Qt::LeftButton);
  EXPECT_EQ(heading->text(), "Width, ft");
  QTest::mouseClick(find("txtS_qcoef"), Qt::LeftButton);
  EXPECT_EQ(heading->text(), "Width, ft");
  QTest::mouseClick(find("txtO_area"), Qt::LeftButton);
  EXPECT_EQ(heading->text(), "Area, sq ft");
}

TEST_F(frmDetentionTest, AStoredValueThatIsNoNumberIsShownAsStoredAndTheDialogOpens) {
  detention_->O_elev("spill crest");
  detention_->Init_Cond("full");
  std::vector<model::Det_Arr> pond{{100, 1}};
  detention_->PondProps(pond);
  detention_->PartNode().childElement("Det").firstChild().firstChild().setText("one");
  open();
  EXPECT_EQ(find("txtO_elev")->text(), "spill crest");
  EXPECT_EQ(find("txtInitialCondition")->text(), "full");
  EXPECT_EQ(grid_->cellText(1, 0), "100");
  EXPECT_EQ(grid_->cellText(1, 1), "one");
}

TEST_F(frmDetentionTest, CancelWritesNothingAndRunsNoRule) {
  open();
  QLineEdit* initial = find("txtInitialCondition");
  QTest::mouseClick(initial, Qt::LeftButton);
  initial->setText("high");
  find("txtElemID")->setText("POND");
  QTest::mouseClick(find<QPushButton>("cmdCancel"), Qt::LeftButton);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_TRUE(fakes_.messages.boxes().empty());
  EXPECT_EQ(element_->Elem_ID(), "DE001");
  EXPECT_EQ(detention_->Init_Cond(), "0");
}

// The Nolte method reads of a detention only its pumped hydrograph name:
// OK takes a detention whose file lacks its description method and its
// initial-condition type and writes nothing when nothing changed. The
// county method still asks for them.
class frmDetentionWithoutDescriptionTest : public frmDetentionTest {
 protected:
  void SetUp() override {
    for (const char* member : {"DType", "Init_Cond_Type"}) detention_->PartNode().childElement(member).remove();
  }
  std::string document() const { return detention_->PartNode().ownerDocument().saveToText(); }
};

TEST_F(frmDetentionWithoutDescriptionTest, UnderTheNolteMethodOkWithNothingChangedWritesNothing) {
  project_.project().Method(core::Value("1"));
  const std::string before = document();
  open();
  clickOk();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(fakes_.messages.beeps(), 0);
  EXPECT_TRUE(fakes_.messages.boxes().empty());
  EXPECT_EQ(core::testing::firstDifference(before, document()), "");
}

// A choice over a member the file lacks goes to the model as every edit
// does, which refuses it naming the member (nothing of the save stays);
// over one the file holds empty it is stored.
TEST_F(frmDetentionWithoutDescriptionTest, UnderTheNolteMethodAChosenMethodIsStoredWhereTheFileHoldsIt) {
  project_.project().Method(core::Value("2"));
  const std::string before = document();
  open();
  testing::clickOption(option("optDescMethod_2"));
  clickOk();
  EXPECT_TRUE(dialog_->isVisible());
  ASSERT_EQ(fakes_.messages.twoParts().size(), 1u);
  EXPECT_TRUE(fakes_.messages.twoParts()[0].specifics.contains("<DType>"))
      << fakes_.messages.twoParts()[0].specifics.toStdString();
  EXPECT_EQ(core::testing::firstDifference(before, document()), "");
  QTest::mouseClick(find<QPushButton>("cmdCancel"), Qt::LeftButton);

  detention_->PartNode().appendChild(detention_->PartNode().ownerDocument().createElement("DType"));
  open();
  testing::clickOption(option("optDescMethod_2"));
  clickOk();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(detention_->DType(), "E-V");
  EXPECT_TRUE(FieldText::lacks(detention_->PartNode(), "Init_Cond_Type")) << "no type chosen, none written";
  EXPECT_EQ(fakes_.messages.beeps(), 0);
  EXPECT_TRUE(fakes_.messages.boxes().empty());
}

TEST_F(frmDetentionWithoutDescriptionTest, UnderTheCountyMethodOkStillAsksForTheTypeThenTheMethod) {
  open();
  clickOk();
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(fakes_.messages.beeps(), 1);
  testing::clickOption(option("optElev"));
  clickOk();
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(fakes_.messages.texts(), QStringList{DetentionSave::descriptionMessage()});
  EXPECT_TRUE(FieldText::lacks(detention_->PartNode(), "DType"));
}

}  // namespace
}  // namespace velmora::editors
