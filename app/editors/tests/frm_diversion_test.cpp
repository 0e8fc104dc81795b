// frmDiversion driven offscreen: the default ID selected, the rating grid
// switched by "Use rating curve", a refused cell keeping its editor open
// and OK refused with it, a rating longer than the grid kept whole, a
// row of the file without its inflow refusing an edited rating, what the
// run refuses of the maximum, the volume and the rating refused before
// OK writes anything, the field rules of the name and number boxes, zeros
// selected on entry, the sketch following the focus, and the grid's keys.

#include "app/editors/diversion/frm_diversion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

#include "app/editors/diversion/diversion_sketch.h"
#include "app/editors/tests/editor_test_support.h"
#include "app/testing/fake_services.h"
#include "model/basin_project.h"
#include "model/diversion.h"
#include "model/projects.h"
#include "platform/qt/grid/editor_grid.h"
#include "platform/qt/testing/qt_printers.h"

namespace velmora::editors {
namespace {

using gui::testing::FakeServices;

class frmDiversionTest : public ::testing::Test {
 protected:
  void open() {
    dialog_ = std::make_unique<frmDiversion>(diversion_, fakes_.services());
    ASSERT_NO_FATAL_FAILURE(testing::showActive(*dialog_));
    grid_ = dialog_->findChild<gui::EditorGrid*>("flexInflowRateofFlow");
  }
  template <class T = QLineEdit>
  T* find(const char* name) {
    return dialog_->findChild<T*>(name);
  }
  void clickOk() { QTest::mouseClick(find<QPushButton>("cmdOK"), Qt::LeftButton); }
  // Opens the editor of a cell by typing into it, as a user does.
  QLineEdit* typeInto(int row, int column, const QString& text) {
    return testing::typeIntoCell(*grid_, row, column, text);
  }

  testing::EditorProject project_;
  FakeServices fakes_;
  std::shared_ptr<model::Element> element_ = project_.add("DV001", model::etDiversion);
  std::shared_ptr<model::Diversion> diversion_ = element_->Diversion();
  std::unique_ptr<frmDiversion> dialog_;
  gui::EditorGrid* grid_ = nullptr;
};

TEST_F(frmDiversionTest, ANewDiversionOpensWithItsIdSelectedAndTheGridDisabled) {
  open();
  EXPECT_EQ(dialog_->windowTitle(), "Diversion Properties");
  EXPECT_EQ(find("txtElemID")->selectedText(), "DV001");
  EXPECT_FALSE(grid_->isEnabled());
  EXPECT_EQ(grid_->rowCountWithHeader(), 21);
  EXPECT_EQ(grid_->cellText(0, 0), "Inflow, cfs");
  EXPECT_EQ(grid_->cellText(0, 1), "Rate of flow, cfs");
  testing::clickOption(find<QCheckBox>("chkUseInflowRateOfFlow"));
  EXPECT_TRUE(grid_->isEnabled());
}

TEST_F(frmDiversionTest, ARefusedCellBeepsKeepsItsEditorOpenAndOkCannotPassIt) {
  diversion_->UseRating(true);
  open();
  struct CellCase {
    const char* typed;
    bool accepted;
  };
  for (const CellCase& c : {CellCase{"abc", false}, CellCase{"12 cfs", false}, CellCase{"12", true}}) {
    SCOPED_TRACE(c.typed);
    const int beeps = fakes_.messages.beeps();
    QLineEdit* editor = typeInto(1, 0, c.typed);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid_->isEditing(), !c.accepted);
    EXPECT_EQ(fakes_.messages.beeps(), beeps + (c.accepted ? 0 : 1));
    if (c.accepted) break;
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(grid_->editorText(), c.typed);

    clickOk();
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_TRUE(grid_->isEditing());
    EXPECT_TRUE(diversion_->RatingPropsAreEmpty());
    EXPECT_EQ(element_->Elem_ID(), "DV001");
    QTest::keyClick(editor, Qt::Key_Escape);  // abandons the edit
    EXPECT_FALSE(grid_->isEditing());
  }
  EXPECT_EQ(grid_->cellText(1, 0), "12");
  typeInto(1, 1, "3")->setFocus();
  grid_->setCellText(2, 0, "50");  // a rating of inflows the run takes, from 12 to 50
  grid_->setCellText(2, 1, "10");
  clickOk();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(diversion_->DivRating(), (std::vector<model::Div_Arr>{{12, 3}, {50, 10}}));
}

TEST_F(frmDiversionTest, ARatingOf25RowsIsKeptWholeThroughOpenAndOk) {
  std::vector<model::Div_Arr> rating;
  for (int i = 1; i <= 25; ++i) rating.push_back({10.0f * i, 0.5f * i});
  std::vector<model::Div_Arr> stored = rating;
  diversion_->DivRating(stored);
  diversion_->UseRating(true);
  open();
  EXPECT_EQ(grid_->rowCountWithHeader(), 26);
  EXPECT_EQ(grid_->cellText(25, 0), "250");
  EXPECT_EQ(grid_->cellText(25, 1), "12.5");
  clickOk();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(diversion_->DivRating(), rating);
}

TEST_F(frmDiversionTest, UncheckingTheRatingKeepsItsRowsAndOkStillStoresThem) {
  std::vector<model::Div_Arr> stored{{100, 10}, {200, 20}};
  diversion_->DivRating(stored);
  diversion_->UseRating(true);
  open();
  testing::clickOption(find<QCheckBox>("chkUseInflowRateOfFlow"));
  EXPECT_FALSE(grid_->isEnabled());
  EXPECT_EQ(grid_->cellText(2, 1), "20");
  grid_->setCellText(3, 0, "300");  // a row with one cell is dropped
  clickOk();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_FALSE(diversion_->UseRating());
  EXPECT_EQ(diversion_->DivRating(), (std::vector<model::Div_Arr>{{100, 10}, {200, 20}}));
}

// A file written by hand: a rating row without its Inflow shows an empty
// cell. OK with nothing changed writes nothing; once another cell is
// edited, OK is refused by name with the focus on the empty cell and
// nothing written, where it used to drop the row; with the inflow entered,
// OK writes the whole rating.
TEST_F(frmDiversionTest, ARatingRowWithoutItsInflowRefusesAnEditUntilTheInflowIsEntered) {
  std::vector<model::Div_Arr> stored{{0, 0}, {100, 20}, {200, 50}};
  diversion_->DivRating(stored);
  diversion_->UseRating(true);
  diversion_->PartNode().childElement("Div").childElements()[1].childElement("Inflow").remove();
  model::Projects& projects = *project_.project().Parent();
  projects.SaveTo((project_.folder() / "project.velmo").string(), false);
  const std::string before = projects.ProjectDocument().saveToText();

  open();
  EXPECT_EQ(grid_->cellText(2, 0), "") << "the inflow the file lacks";
  EXPECT_EQ(grid_->cellText(2, 1), "20");
  clickOk();
  ASSERT_FALSE(dialog_->isVisible());
  EXPECT_EQ(projects.ProjectDocument().saveToText(), before);
  EXPECT_TRUE(fakes_.messages.boxes().empty());

  open();
  ASSERT_NE(testing::enterIntoCell(*grid_, 3, 1, "60"), nullptr);
  clickOk();
  ASSERT_TRUE(dialog_->isVisible());
  EXPECT_EQ(fakes_.messages.texts(),
            QStringList{"Row 2 of the rating table has no inflow. Enter the inflow, or empty the row to delete it."});
  EXPECT_EQ(QApplication::focusWidget(), grid_);
  EXPECT_EQ(grid_->currentRow(), 2);
  EXPECT_EQ(grid_->currentColumn(), 0);
  EXPECT_EQ(projects.ProjectDocument().saveToText(), before);
  EXPECT_FALSE(projects.Changed());

  ASSERT_NE(testing::enterIntoCell(*grid_, 2, 0, "100"), nullptr);
  clickOk();
  ASSERT_FALSE(dialog_->isVisible());
  EXPECT_EQ(diversion_->DivRating(), (std::vector<model::Div_Arr>{{0, 0}, {100, 20}, {200, 60}}));
}

// What the run refuses of the maximum flow, the volume and the rating in
// use is refused before OK writes anything, in the run's words, with the
// focus on the box or the rating's cell: a box as it is left, the rating
// as the model stores it (sorted on the inflows).
TEST_F(frmDiversionTest, WhatTheRunRefusesOfTheMaximumTheVolumeAndTheRatingIsRefusedBeforeOkWritesAnything) {
  struct Case {
    const char* name;
    const char* box;  // the box typed into last, or nullptr
    const char* typed;
    bool useRating;
    CellRows rating;  // typed into the grid's first rows
    QString message;  // "" when OK stores it
    int row = 0;      // the grid's cell that takes the focus (0: the box)
    int column = 0;
    bool nolte = false;  // the project runs the Nolte method, which reads the name alone
  };
  CellRows twenty;  // inflows 10 to 200
  for (int i = 1; i <= 20; ++i) twenty.push_back({QString::number(10 * i), QString::number(i)});
  const QString maximum = "The flow above which it diverts \"%1\" is out of range; it is a number: cfs, from 0 to 100000.";
  const std::vector<Case> cases{
      {"a maximum below 0", "txtMaxFlowBefore", "-5", false, {}, maximum.arg("-5")},
      {"a maximum beyond the deck's top inflow", "txtMaxFlowBefore", "200000", false, {}, maximum.arg("200000")},
      {"a volume below 0", "txtConstant", "-1", false, {},
       "The largest volume it diverts \"-1\" is out of range; it is a number: acre-feet, at least 0."},
      {"a rating in use of no row", nullptr, "", true, {}, "The rating table holds no row; HEC-1 takes 1 to 20: add rows.",
       1, 0},
      {"a diverted flow below 0", "txtMaxFlowBefore", "150", true, {{"0", "0"}, {"100", "-5"}},
       "Row 2 of the rating table: the rate of flow \"-5\" is below 0; HEC-1 takes the diverted flows (DQ card) not "
       "below 0: make it at least 0.",
       2, 1},
      {"an inflow below 0", "txtMaxFlowBefore", "150", true, {{"100", "5"}, {"-10", "0"}},
       "Row 2 of the rating table: the inflow \"-10\" is below 0; HEC-1 takes the inflows (DI card) not below 0: make "
       "it at least 0.",
       2, 0},
      {"a rating taken as it is, of one inflow", nullptr, "", true, {{"12", "3"}},
       "The rating table holds no inflow (Inflow, cfs) above its first, \"12\", before its end; HEC-1 takes a rating "
       "of at least 2 rows spanning a range of inflows (DI card): add a row of a higher inflow.",
       2, 0},
      {"20 rows that the maximum makes 21 on the cards", "txtMaxFlowBefore", "15", true, twenty,
       "The rating table reaches the HEC-1 input file as 21 rows: (0, 0) and (the maximum, 0) in place of its rows "
       "below the flow above which it diverts \"15\", then its rows from the first at or above it; the run takes at "
       "most 20: remove a row.",
       20, 0},
      {"inflows typed falling, stored rising", "txtMaxFlowBefore", "150", true, {{"800", "450"}, {"200", "40"}, {"0", "0"}},
       ""},
      {"the bounds themselves", "txtConstant", "0", true, {{"0", "0"}, {"200", "40"}}, ""},
      {"the largest maximum", "txtMaxFlowBefore", "100000", false, {}, ""},
      {"a maximum below 0 and a rating of no row under the Nolte method", "txtMaxFlowBefore", "-5", true, {}, "", 0, 0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::EditorProject project;
    const std::shared_ptr<model::Diversion> diversion = project.add("DV001", model::etDiversion)->Diversion();
    if (c.nolte) project.project().Method(core::Value("2"));
    const std::string before = testing::documentOf(project);
    fakes_.messages.clearRecord();
    frmDiversion dialog(diversion, fakes_.services());
    ASSERT_NO_FATAL_FAILURE(testing::showActive(dialog));
    auto* grid = dialog.findChild<gui::EditorGrid*>("flexInflowRateofFlow");
    if (c.useRating) testing::clickOption(dialog.findChild<QCheckBox*>("chkUseInflowRateOfFlow"));
    for (std::size_t row = 0; row < c.rating.size(); ++row) {
      grid->setCellText(static_cast<int>(row) + 1, 0, c.rating[row][0]);
      grid->setCellText(static_cast<int>(row) + 1, 1, c.rating[row][1]);
    }
    QLineEdit* box = c.box != nullptr ? dialog.findChild<QLineEdit*>(c.box) : nullptr;
    if (box != nullptr) {
      QTest::mouseClick(box, Qt::LeftButton);
      box->setText(c.typed);
    }
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    testing::expectTakenOrRefused(dialog, fakes_.messages, project, before, c.message,
                                  c.row == 0 ? QString(c.box) : grid->objectName());
    if (c.row > 0) {
      EXPECT_EQ(grid->currentRow(), c.row);
      EXPECT_EQ(grid->currentColumn(), c.column);
    }
  }
}

// A stored rating the run refuses, which OK leaves as it is, is the run's
// to refuse: OK writes nothing and refuses nothing. Once OK would write
// the maximum, the rating is judged against it.
TEST_F(frmDiversionTest, AStoredRatingOkLeavesAsItIsIsTheRunsToRefuse) {
  std::vector<model::Div_Arr> stored{{12, 3}};
  diversion_->DivRating(stored);
  diversion_->UseRating(true);
  model::Projects& projects = *project_.project().Parent();
  const std::string before = projects.ProjectDocument().saveToText();
  open();
  clickOk();
  ASSERT_FALSE(dialog_->isVisible());
  EXPECT_TRUE(fakes_.messages.boxes().empty());
  EXPECT_EQ(projects.ProjectDocument().saveToText(), before);

  open();
  QLineEdit* maximum = find("txtMaxFlowBefore");
  QTest::mouseClick(maximum, Qt::LeftButton);
  maximum->setText("5");
  clickOk();
  ASSERT_TRUE(dialog_->isVisible());
  EXPECT_EQ(fakes_.messages.texts(),
            QStringList{"The rating table holds no inflow (Inflow, cfs) above its first, \"12\", before its end; HEC-1 "
                        "takes a rating of at least 2 rows spanning a range of inflows (DI card): add a row of a higher "
                        "inflow."});
  EXPECT_EQ(projects.ProjectDocument().saveToText(), before);
}

TEST_F(frmDiversionTest, TheNameAndNumberBoxesKeepTheFocusUntilTheyPass) {
  open();
  QLineEdit* name = find("txtdiversion_hydro_name");
  QLineEdit* maximum = find("txtMaxFlowBefore");
  name->setFocus();
  for (const char* typed : {"", "1abc", "toolong"}) {
    fakes_.messages.clearRecord();
    name->setText(typed);
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), name) << typed;
    ASSERT_EQ(fakes_.messages.boxes().size(), 1u) << typed;
    EXPECT_EQ(fakes_.messages.boxes()[0].icon, gui::MessageIcon::Information);
  }
  name->setText("div1");
  QTest::mouseClick(maximum, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), maximum);
  maximum->setText("lots");
  fakes_.messages.clearRecord();
  QTest::keyClick(maximum, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), maximum);
  EXPECT_TRUE(fakes_.messages.boxes().empty());
  maximum->setText("150");
  clickOk();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(diversion_->Diversion_hydro_name(), "div1");
  EXPECT_EQ(diversion_->Maximum(), "150");
}

TEST_F(frmDiversionTest, AZeroIsSelectedWholeOnEntryAnotherNumberIsNot) {
  diversion_->Constant("12");
  open();
  QLineEdit* maximum = find("txtMaxFlowBefore");
  QLineEdit* volume = find("txtConstant");
  QTest::mouseClick(maximum, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(maximum->selectedText(), "0");
  QTest::mouseClick(volume, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(volume->hasSelectedText());
}

TEST_F(frmDiversionTest, TheSketchFollowsTheFocusOfTheTwoBoxes) {
  open();
  auto* sketch = find<DiversionSketch>("picSketch");
  EXPECT_EQ(sketch->state(), (DiversionSketchState{false, true, false, false}));
  QTest::mouseClick(find("txtMaxFlowBefore"), Qt::LeftButton);
  EXPECT_EQ(sketch->state(), (DiversionSketchState{true, true, false, false}));
  QTest::mouseClick(find("txtConstant"), Qt::LeftButton);
  EXPECT_EQ(sketch->state(), (DiversionSketchState{false, false, true, true}));
  QTest::mouseClick(find("txtElemID"), Qt::LeftButton);
  EXPECT_EQ(sketch->state(), (DiversionSketchState{false, true, true, false}));
}

TEST_F(frmDiversionTest, GridKeysCopyWithCtrlAloneAndDeleteClearsWhateverIsHeld) {
  std::vector<model::Div_Arr> stored{{100, 10}};
  diversion_->DivRating(stored);
  diversion_->UseRating(true);
  open();
  grid_->setFocus();
  grid_->setCurrentCell(1, 0);
  QGuiApplication::clipboard()->setText("before");
  QTest::keyClick(grid_, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
  QTest::keyClick(grid_, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "100");
  QTest::keyClick(grid_, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(grid_->cellText(1, 0), "");
}

TEST_F(frmDiversionTest, HelpAndCancelRunNoRule) {
  open();
  QLineEdit* maximum = find("txtMaxFlowBefore");
  QTest::mouseClick(maximum, Qt::LeftButton);
  maximum->setText("lots");
  QTest::mouseClick(find<QPushButton>("cmdHelp"), Qt::LeftButton);
  EXPECT_EQ(fakes_.help.contexts(), std::vector<int>{9});
  QTest::mouseClick(find<QPushButton>("cmdCancel"), Qt::LeftButton);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(diversion_->Maximum(), "0");
}

}  // namespace
}  // namespace velmora::editors
