// frmDiversion driven offscreen: the default ID selected, the rating grid
// switched by "Use rating curve", a refused cell keeping its editor open
// and OK refused with it, a rating longer than the grid kept whole, a
// row of the file without its inflow refusing an edited rating, the
// field rules of the name and number boxes, zeros selected on entry, the
// sketch following the focus, and the grid's keys.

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
  clickOk();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(diversion_->DivRating(), (std::vector<model::Div_Arr>{{12, 3}}));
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
