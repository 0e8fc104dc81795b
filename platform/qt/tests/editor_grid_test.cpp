// EditorGrid: the editors' numbering, cell texts against what is shown,
// the choice column, clip text and paste, the two clears, the key-down
// handler and the edit validation that keeps a refused editor open.

#include "platform/qt/grid/editor_grid.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/qt/testing/qt_printers.h"
#include "platform/qt/testing/scoped_locale.h"
#include "platform/qt/tests/gui_test_support.h"

namespace velmora::gui {
namespace {

using testing::ScopedLocale;

// A grid of 4 data rows and 3 columns, the first fixed, in a window with a
// button to click away to.
class EditorGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window_);
    grid_ = new EditorGrid(&window_);
    button_ = new QPushButton("Elsewhere", &window_);
    layout->addWidget(grid_);
    layout->addWidget(button_);
    grid_->setColumnCount(3);
    grid_->setRowCountWithHeader(5);
    grid_->setFixedColumns(1);
    for (int row = 1; row < 5; ++row) grid_->setCellText(row, 0, QString::number(row));
  }

  QString rowTexts(int row) const {
    return grid_->cellText(row, 0) + "|" + grid_->cellText(row, 1) + "|" + grid_->cellText(row, 2);
  }

  // Opens the editor of a cell by typing into it, as a user does.
  QLineEdit* typeInto(int row, int column, const QString& text) {
    grid_->setEditable(true);
    grid_->setFocus();
    grid_->setCurrentCell(row, column);
    QTest::keyClicks(grid_, text.left(1));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (editor == nullptr) return nullptr;
    QTest::keyClicks(editor, text.mid(1));
    return editor;
  }

  QWidget window_;
  EditorGrid* grid_ = nullptr;
  QPushButton* button_ = nullptr;
};

TEST_F(EditorGridTest, RowZeroIsTheHeaderAndDataRowsCountFromOne) {
  EXPECT_EQ(grid_->rowCountWithHeader(), 5);
  EXPECT_EQ(grid_->QTableWidget::rowCount(), 4);
  grid_->setCellText(0, 1, "Volume\n(ac-ft)");
  EXPECT_EQ(grid_->horizontalHeaderItem(1)->text(), "Volume\n(ac-ft)");
  grid_->setCellText(1, 1, "first");
  EXPECT_EQ(grid_->item(0, 1)->text(), "first");
  grid_->setCurrentCell(2, 2);
  EXPECT_EQ(grid_->currentRow(), 2);
  grid_->setCurrentCellText("current");
  EXPECT_EQ(grid_->cellText(2, 2), "current");
  // Outside the grid: nothing read, nothing written.
  grid_->setCellText(5, 1, "beyond");
  EXPECT_EQ(grid_->cellText(5, 1), "");
  EXPECT_EQ(grid_->cellText(1, 3), "");
}

TEST_F(EditorGridTest, FixedCellsAreNeitherSelectableNorEditable) {
  EXPECT_TRUE(grid_->isFixed(0, 1));
  EXPECT_TRUE(grid_->isFixed(3, 0));
  EXPECT_FALSE(grid_->isFixed(3, 1));
  EXPECT_FALSE(grid_->item(2, 0)->flags() & Qt::ItemIsSelectable);
  EXPECT_FALSE(grid_->item(2, 0)->flags() & Qt::ItemIsEditable);
  EXPECT_TRUE(grid_->item(2, 1)->flags() & Qt::ItemIsEditable);
  grid_->selectAll();
  grid_->clear(2);
  EXPECT_EQ(rowTexts(3), "3||");
}

TEST_F(EditorGridTest, ACellHoldsItsTextWhateverItsDisplayPatternShows) {
  grid_->setColumnFormat(1, "#.###");
  grid_->setCellText(1, 1, "0.0004");
  grid_->setCellText(2, 1, "2.34567");
  grid_->setCellText(3, 1, "not a number");
  EXPECT_EQ(grid_->cellText(1, 1), "0.0004");
  EXPECT_EQ(grid_->displayText(1, 1), ".");
  EXPECT_EQ(grid_->displayText(2, 1), "2.346");
  EXPECT_EQ(grid_->displayText(3, 1), "not a number");
  EXPECT_DOUBLE_EQ(grid_->numericValue(1, 1), 0.0004);
  EXPECT_DOUBLE_EQ(grid_->numericValue(3, 1), 0);
  grid_->setColumnFormat(2, "##%");
  grid_->setCellText(1, 2, "0.35");
  EXPECT_EQ(grid_->displayText(1, 2), "35%");
}

TEST_F(EditorGridTest, NumbersReadAndShowInTheUsersLocale) {
  ScopedLocale german(ScopedLocale::germanGermany());
  grid_->setColumnFormat(1, "0.###");
  grid_->setCellText(1, 1, "2,5");
  EXPECT_DOUBLE_EQ(grid_->numericValue(1, 1), 2.5);
  EXPECT_EQ(grid_->displayText(1, 1), "2,5");
}

TEST_F(EditorGridTest, AChoiceCellShowsItsTextAndHoldsItsValue) {
  grid_->setColumnChoices(2, "#3;Pipe|#4;Rectangular|#5;Trapezoidal");
  grid_->setCellText(1, 2, "3");
  grid_->setCellText(2, 2, "9");
  EXPECT_EQ(grid_->displayText(1, 2), "Pipe");
  EXPECT_EQ(grid_->cellText(1, 2), "3");
  EXPECT_DOUBLE_EQ(grid_->numericValue(1, 2), 3);
  EXPECT_EQ(grid_->displayText(2, 2), "9");
}

TEST_F(EditorGridTest, ClipTextRoundTripsThroughPaste) {
  grid_->setCellText(1, 1, "a");
  grid_->setCellText(1, 2, "b");
  grid_->setCellText(2, 1, "c");
  grid_->setCellText(2, 2, "d");
  grid_->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 2), true);
  EXPECT_EQ(grid_->clipText(), "a\tb\nc\td");

  // One cell selected: the block reaches right and down from it.
  grid_->clearSelection();
  grid_->setCurrentCell(3, 1);
  grid_->setClipText("a\tb\r\nc\td\n");
  EXPECT_EQ(rowTexts(3), "3|a|b");
  EXPECT_EQ(rowTexts(4), "4|c|d");
  // Nothing goes beyond the grid: no column 3, no row 5.
  grid_->setCurrentCell(4, 2);
  grid_->setClipText("x\ty\nz");
  EXPECT_EQ(rowTexts(4), "4|c|x");
  EXPECT_EQ(grid_->rowCountWithHeader(), 5);
}

TEST_F(EditorGridTest, PasteIntoALargerSelectionFillsOnlyThatSelection) {
  grid_->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 1), true);
  grid_->setClipText("1\t2\n3\t4\n5\t6");
  EXPECT_EQ(rowTexts(1), "1|1|");
  EXPECT_EQ(rowTexts(2), "2|3|");
  EXPECT_EQ(rowTexts(3), "3||");
}

TEST_F(EditorGridTest, APasteGoesThroughTheEditValidatorAndOneRefusedCellPastesNothing) {
  std::vector<QString> asked;
  grid_->setEditValidator([&](int row, int column, const QString& text) {
    asked.push_back(QStringLiteral("%1,%2:%3").arg(row).arg(column).arg(text));
    return text != "bad";
  });
  grid_->setCurrentCell(1, 1);
  grid_->setClipText("1\t2\n3\tbad");
  EXPECT_EQ(asked, (std::vector<QString>{"1,1:1", "1,2:2", "2,1:3", "2,2:bad"}));
  EXPECT_EQ(rowTexts(1), "1||");
  EXPECT_EQ(rowTexts(2), "2||");
  grid_->setClipText("1\t2\n3\t4");
  EXPECT_EQ(rowTexts(2), "2|3|4");
}

TEST_F(EditorGridTest, ClearTwoEmptiesTheSelectionAndClearOneEveryCellButTheFixedOnes) {
  for (int row = 1; row < 5; ++row) {
    grid_->setCellText(row, 1, "x");
    grid_->setCellText(row, 2, "y");
  }
  grid_->setCellText(0, 1, "Header");
  grid_->setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 1), true);
  grid_->clear(2);
  EXPECT_EQ(rowTexts(1), "1|x|y");
  EXPECT_EQ(rowTexts(2), "2||y");
  EXPECT_EQ(rowTexts(3), "3||y");
  grid_->clear(1);
  for (int row = 1; row < 5; ++row) EXPECT_EQ(rowTexts(row), QString::number(row) + "||");
  EXPECT_EQ(grid_->cellText(0, 1), "Header");
}

TEST_F(EditorGridTest, RowsGrowToHoldAStoredTableAndNeverShrinkThatWay) {
  grid_->ensureDataRows(14);
  EXPECT_EQ(grid_->rowCountWithHeader(), 15);
  grid_->setCellText(14, 1, "last");
  EXPECT_EQ(grid_->cellText(14, 1), "last");
  EXPECT_FALSE(grid_->item(13, 0)->flags() & Qt::ItemIsSelectable);
  grid_->ensureDataRows(3);
  EXPECT_EQ(grid_->rowCountWithHeader(), 15);
}

TEST_F(EditorGridTest, TwipsConvertAtFifteenToThePixel) {
  grid_->setColumnWidth(1, 1500);
  EXPECT_EQ(grid_->QTableWidget::columnWidth(1), 100);
  EXPECT_EQ(grid_->columnWidth(1), 1500);
  grid_->setRowHeight(0, 600);
  EXPECT_EQ(grid_->horizontalHeader()->height(), 40);
}

TEST_F(EditorGridTest, AConsumedKeyStopsTheGridAndOthersReachIt) {
  ASSERT_NO_FATAL_FAILURE(testing::showActive(window_));
  std::vector<int> seen;
  grid_->setKeyDownHandler([&](KeyDown& key) {
    seen.push_back(key.key);
    if (key.key == Qt::Key_Down) key.consumed = true;
  });
  grid_->setFocus();
  grid_->setCurrentCell(1, 1);
  QTest::keyClick(grid_, Qt::Key_Down);
  EXPECT_EQ(grid_->currentRow(), 1) << "the consumed key moved the cursor";
  QTest::keyClick(grid_, Qt::Key_Right);
  EXPECT_EQ(grid_->currentColumn(), 2);
  EXPECT_EQ(seen, (std::vector<int>{Qt::Key_Down, Qt::Key_Right}));
}

TEST_F(EditorGridTest, ATypedEditIsCommittedOnEnterAndReported) {
  ASSERT_NO_FATAL_FAILURE(testing::showActive(window_));
  std::vector<std::pair<int, int>> edited;
  QObject::connect(grid_, &EditorGrid::cellEdited, grid_,
                   [&](int row, int column) { edited.emplace_back(row, column); });
  QLineEdit* editor = typeInto(2, 1, "12.5");
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(grid_->isEditing());
  EXPECT_EQ(grid_->editorText(), "12.5");
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_FALSE(grid_->isEditing());
  EXPECT_EQ(grid_->cellText(2, 1), "12.5");
  EXPECT_EQ(edited, (std::vector<std::pair<int, int>>{{2, 1}}));
}

TEST_F(EditorGridTest, ARefusedEditKeepsItsEditorOpenOnEnterTabAndAClickElsewhere) {
  ASSERT_NO_FATAL_FAILURE(testing::showActive(window_));
  int asked = 0;
  grid_->setEditValidator([&](int row, int column, const QString& text) {
    ++asked;
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 1);
    return text != "bad";
  });
  QLineEdit* editor = typeInto(2, 1, "bad");
  ASSERT_NE(editor, nullptr);

  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_TRUE(grid_->isEditing());
  EXPECT_EQ(QApplication::focusWidget(), editor);
  EXPECT_EQ(grid_->cellText(2, 1), "");

  QTest::keyClick(editor, Qt::Key_Tab);
  EXPECT_TRUE(grid_->isEditing());
  EXPECT_EQ(QApplication::focusWidget(), editor);

  QTest::mouseClick(button_, Qt::LeftButton);
  EXPECT_TRUE(grid_->isEditing());
  EXPECT_EQ(QApplication::focusWidget(), editor);
  EXPECT_EQ(editor->text(), "bad");
  EXPECT_EQ(grid_->cellText(2, 1), "");
  EXPECT_EQ(asked, 3);

  // The gate asks the same question; a good text passes it and is stored.
  EXPECT_FALSE(grid_->finishEdit());
  editor->setText("good");
  EXPECT_TRUE(grid_->finishEdit());
  EXPECT_FALSE(grid_->isEditing());
  EXPECT_EQ(grid_->cellText(2, 1), "good");
}

TEST_F(EditorGridTest, EscapeAbandonsARefusedEdit) {
  ASSERT_NO_FATAL_FAILURE(testing::showActive(window_));
  grid_->setEditValidator([](int, int, const QString&) { return false; });
  grid_->setCellText(2, 1, "kept");
  QLineEdit* editor = typeInto(2, 1, "bad");
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_TRUE(grid_->isEditing());
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_FALSE(grid_->isEditing());
  EXPECT_EQ(grid_->cellText(2, 1), "kept");
}

}  // namespace
}  // namespace velmora::gui
