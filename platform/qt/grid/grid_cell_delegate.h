#pragma once

// GridCellDelegate: how an EditorGrid shows and edits its cells. Cells show
// EditorGrid::displayText (the column's display pattern, or a choice's
// text); a choice column edits with a drop-down of the choices and stores
// the chosen value. Enter ends an edit at once (validated, committed,
// closed) and goes no further, so it never presses a dialog's default
// button from inside a cell. Ctrl+Tab and Ctrl+Shift+Tab end it the same
// way and, when it is accepted, leave the grid.
//
// Internal to EditorGrid, which creates it.

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

class QKeyEvent;

namespace velmora::gui {

class EditorGrid;

class GridCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit GridCellDelegate(EditorGrid& grid);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

  // The cell editor open now, and the cell it edits; null and invalid when
  // none is open.
  QWidget* openEditor() const { return editor_; }
  QModelIndex editedIndex() const { return index_; }

  // What the editor shows: a line editor's text, a drop-down's chosen text.
  static QString textOf(const QWidget* editor);

  // Ctrl+Tab or Ctrl+Shift+Tab (Alt not held): the keys that leave the
  // grid from any cell.
  static bool isControlTab(const QKeyEvent& event);
  // Tab rather than Shift+Tab.
  static bool isForwardTab(const QKeyEvent& event);

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  EditorGrid& grid_;
  mutable QPointer<QWidget> editor_;
  mutable QPersistentModelIndex index_;
};

}  // namespace velmora::gui
