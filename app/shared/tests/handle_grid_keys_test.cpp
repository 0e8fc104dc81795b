// The grids' shared keys: Delete clears the selection and still reaches the
// grid; Ctrl+C and Ctrl+V with Ctrl alone copy and paste and stop there;
// with Shift, Alt or Meta held they do nothing.

#include "app/shared/handle_grid_keys.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "platform/qt/testing/qt_printers.h"

namespace velmora::shared {
namespace {

class HandleGridKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid_.setColumnCount(2);
    grid_.setRowCountWithHeader(3);
    grid_.setCellText(1, 0, "a");
    grid_.setCellText(1, 1, "b");
    grid_.setCellText(2, 0, "c");
    grid_.setCellText(2, 1, "d");
    grid_.setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 1), true);
    QGuiApplication::clipboard()->setText("on the clipboard");
  }

  gui::KeyDown press(int key, Qt::KeyboardModifiers modifiers) {
    gui::KeyDown down{key, modifiers, false};
    HandleGridKeys(grid_, down);
    return down;
  }

  gui::EditorGrid grid_;
};

TEST_F(HandleGridKeysTest, TheKeyTable) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool consumed;
    const char* clipboard;
    const char* row1;
  } cases[] = {
      {Qt::Key_C, Qt::ControlModifier, true, "a\tb", "a|b"},
      {Qt::Key_C, Qt::ControlModifier | Qt::KeypadModifier, true, "a\tb", "a|b"},
      {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, false, "on the clipboard", "a|b"},
      {Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, false, "on the clipboard", "a|b"},
      {Qt::Key_C, Qt::NoModifier, false, "on the clipboard", "a|b"},
      {Qt::Key_V, Qt::ControlModifier, true, "on the clipboard", "on the clipboard|b"},
      {Qt::Key_V, Qt::ControlModifier | Qt::AltModifier, false, "on the clipboard", "a|b"},
      {Qt::Key_V, Qt::ControlModifier | Qt::MetaModifier, false, "on the clipboard", "a|b"},
      {Qt::Key_Delete, Qt::NoModifier, false, "on the clipboard", "|"},
      {Qt::Key_Delete, Qt::ControlModifier, false, "on the clipboard", "|"},
      {Qt::Key_X, Qt::ControlModifier, false, "on the clipboard", "a|b"},
  };
  for (const Case& c : cases) {
    SetUp();
    const gui::KeyDown down = press(c.key, c.modifiers);
    const std::string name = std::to_string(c.key) + " with " + std::to_string(c.modifiers.toInt());
    EXPECT_EQ(down.consumed, c.consumed) << name;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), c.clipboard) << name;
    EXPECT_EQ(grid_.cellText(1, 0) + "|" + grid_.cellText(1, 1), c.row1) << name;
    EXPECT_EQ(grid_.cellText(2, 0) + "|" + grid_.cellText(2, 1), "c|d") << name;
  }
}

}  // namespace
}  // namespace velmora::shared
