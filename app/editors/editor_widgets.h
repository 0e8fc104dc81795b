#pragma once

// EditorWidgets: the small pieces every element editor builds its window
// from: the fixed dialog frame, the light-yellow comment box, option
// groups that can show no option chosen, the selection of a default ID or
// a zero on entry, and the number cells of a table.

#include <QString>
#include <functional>

class QButtonGroup;
class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace velmora::gui {
class EditorGrid;
class Messages;
}  // namespace velmora::gui

namespace velmora::editors {

class EditorWidgets {
 public:
  // A modal dialog of fixed size, without minimise and maximise boxes.
  static void fixDialogFrame(QDialog& dialog);

  // A multi-line comment box (light yellow, vertical scroll bar; Tab moves
  // on to the next control).
  static QPlainTextEdit* commentBox(QWidget* parent, const QString& name);
  // A one-line box.
  static QLineEdit* textBox(QWidget* parent, const QString& name);
  // A caption whose access key moves the focus to `buddy`.
  static QLabel* label(const QString& text, QWidget* buddy, QWidget* parent);

  // A table of numbers: a cell takes an empty text or a number, typed or
  // pasted; anything else beeps and is refused, so the cell editor stays
  // open with the text typed (a cell of a choice column takes its choice).
  static void acceptNumbersOnly(gui::EditorGrid& grid, gui::Messages& messages);

  // Clears every option of the group, so that none is chosen.
  static void clearOptions(QButtonGroup& group);

  // Selects the whole ID when it begins with the kind's default prefix
  // ("JN", "DE", ...), so that typing replaces a default ID.
  static void selectDefaultId(QLineEdit& box, const QString& prefix);
  // When the box gets the focus and `when(text)` holds, its whole text is
  // selected (after the box's own handling of a click).
  static void selectAllOnFocus(QLineEdit& box, std::function<bool(const QString&)> when);
};

}  // namespace velmora::editors
