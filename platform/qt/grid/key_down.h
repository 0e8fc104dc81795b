#pragma once

// KeyDown: a key pressed in an EditorGrid, handed to the grid's key-down
// handler before the grid handles it. A handler that sets `consumed`
// swallows the key: the grid does not handle it.

#include <Qt>

namespace velmora::gui {

struct KeyDown {
  int key = 0;  // a Qt::Key: Qt::Key_Delete (46), Qt::Key_C (67), Qt::Key_V (86) ...
  Qt::KeyboardModifiers modifiers;
  bool consumed = false;

  // The shift state "exactly 2": Ctrl held alone (the keypad flag ignored);
  // Shift, Alt or Meta held with it is not.
  bool ctrlAlone() const { return (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier; }
};

}  // namespace velmora::gui
