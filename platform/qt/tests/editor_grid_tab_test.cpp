// EditorGrid and the keyboard's way out: Tab moves cell by cell and leaves
// the grid from its last cell (Shift+Tab from its first) instead of
// wrapping around; Ctrl+Tab and Ctrl+Shift+Tab leave from any cell; an open
// edit is judged first and a refused one keeps the focus.

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/qt/grid/editor_grid.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/qt/tests/gui_test_support.h"

namespace velmora::gui {
namespace {

// A box, a grid of 3 data rows and 3 columns (the first fixed) and a
// button, in that tab order.
class EditorGridTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window_);
    before_ = new QLineEdit(&window_);
    before_->setObjectName("before");
    grid_ = new EditorGrid(&window_);
    after_ = new QPushButton("After", &window_);
    after_->setObjectName("after");
    layout->addWidget(before_);
    layout->addWidget(grid_);
    layout->addWidget(after_);
    grid_->setColumnCount(3);
    grid_->setRowCountWithHeader(4);
    grid_->setFixedColumns(1);
    grid_->setEditable(true);
    ASSERT_NO_FATAL_FAILURE(testing::showActive(window_));
  }

  // Where the focus is: "row,column" of the grid's current cell, or the
  // name of the control.
  QString focus() const {
    QWidget* widget = QApplication::focusWidget();
    if (widget == grid_) return QStringLiteral("%1,%2").arg(grid_->currentRow()).arg(grid_->currentColumn());
    return widget != nullptr ? widget->objectName() : QStringLiteral("nothing");
  }

  // Opens the editor of a cell by typing into it, as a user does.
  QLineEdit* typeInto(int row, int column, const QString& text) {
    grid_->setFocus(Qt::OtherFocusReason);
    grid_->setCurrentCell(row, column);
    QTest::keyClicks(grid_, text.left(1));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (editor != nullptr) QTest::keyClicks(editor, text.mid(1));
    return editor;
  }

  QWidget window_;
  QLineEdit* before_ = nullptr;
  EditorGrid* grid_ = nullptr;
  QPushButton* after_ = nullptr;
};

TEST_F(EditorGridTabTest, TabMovesCellByCellAndLeavesOnlyAtTheEnds) {
  struct Case {
    int row, column;
    Qt::Key key;
    Qt::KeyboardModifiers held;
    const char* focus;  // afterwards
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Case cases[] = {
      {1, 1, Qt::Key_Tab, none, "1,2"},
      {1, 2, Qt::Key_Tab, none, "2,0"},  // the fixed cells are stops, as before
      {3, 1, Qt::Key_Tab, none, "3,2"},
      {3, 2, Qt::Key_Tab, none, "after"},
      {1, 1, Qt::Key_Backtab, shift, "1,0"},
      {2, 0, Qt::Key_Backtab, shift, "1,2"},
      {1, 0, Qt::Key_Backtab, shift, "before"},
      {1, 0, Qt::Key_Tab, shift, "before"},  // Shift+Tab as some platforms send it
      {2, 1, Qt::Key_Tab, ctrl, "after"},
      {2, 1, Qt::Key_Backtab, ctrl | shift, "before"},
      {3, 2, Qt::Key_Backtab, ctrl | shift, "before"},
  };
  for (const Case& c : cases) {
    grid_->setFocus(Qt::OtherFocusReason);
    grid_->setCurrentCell(c.row, c.column);
    QTest::keyClick(grid_, c.key, c.held);
    EXPECT_EQ(focus(), QString(c.focus)) << QKeySequence(QKeyCombination(c.held, c.key)).toString().toStdString()
                                         << " from " << c.row << "," << c.column;
  }
}

TEST_F(EditorGridTabTest, AnOpenEditIsCommittedBeforeTheFocusLeaves) {
  QLineEdit* editor = typeInto(3, 2, "12");
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Tab);
  EXPECT_FALSE(grid_->isEditing());
  EXPECT_EQ(grid_->cellText(3, 2), QString("12"));
  EXPECT_EQ(focus(), QString("after"));

  editor = typeInto(2, 1, "7");
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Tab);
  EXPECT_EQ(grid_->cellText(2, 1), QString("7"));
  EXPECT_TRUE(grid_->isEditing()) << "inside the grid Tab opens the next cell, as before";
  EXPECT_EQ(grid_->currentColumn(), 2);

  editor = typeInto(2, 1, "8");
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(grid_->cellText(2, 1), QString("8"));
  EXPECT_EQ(focus(), QString("after"));

  grid_->setFixedColumns(0);
  editor = typeInto(1, 0, "5");
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(grid_->cellText(1, 0), QString("5"));
  EXPECT_EQ(focus(), QString("before"));
}

TEST_F(EditorGridTabTest, ARefusedEditKeepsTheFocusInItsCell) {
  grid_->setEditValidator([](int, int, const QString& text) { return text != "bad"; });
  QLineEdit* editor = typeInto(3, 2, "bad");
  ASSERT_NE(editor, nullptr);
  for (const Qt::KeyboardModifiers held :
       {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
    QTest::keyClick(editor, Qt::Key_Tab, held);
    EXPECT_TRUE(grid_->isEditing());
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(grid_->cellText(3, 2), QString(""));
  }
}

}  // namespace
}  // namespace velmora::gui
