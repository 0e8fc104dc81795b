#include "platform/qt/grid/grid_cell_delegate.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/qt/grid/editor_grid.h"

namespace velmora::gui {

GridCellDelegate::GridCellDelegate(EditorGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  QWidget* editor = nullptr;
  const ChoiceList& choices = grid_.columnChoices(index.column());
  if (!choices.isEmpty()) {
    auto* box = new QComboBox(parent);
    for (const ChoiceList::Entry& entry : choices.entries()) box->addItem(entry.text, entry.value);
    editor = box;
  } else {
    editor = QStyledItemDelegate::createEditor(parent, option, index);
  }
  editor_ = editor;
  index_ = index;
  return editor;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    box->setCurrentIndex(grid_.columnChoices(index.column()).indexOfValue(index.data(Qt::EditRole).toString()));
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    if (box->currentIndex() >= 0) model->setData(index, box->currentData().toString(), Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

void GridCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  if (editor == editor_) {
    editor_ = nullptr;
    index_ = QPersistentModelIndex();
  }
  QStyledItemDelegate::destroyEditor(editor, index);
}

QString GridCellDelegate::textOf(const QWidget* editor) {
  if (const auto* line = qobject_cast<const QLineEdit*>(editor)) return line->text();
  if (const auto* box = qobject_cast<const QComboBox*>(editor)) return box->currentText();
  return {};
}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  option->text = grid_.displayText(index.row() + 1, index.column());
}

bool GridCellDelegate::isControlTab(const QKeyEvent& event) {
  const Qt::KeyboardModifiers held = event.modifiers();
  return (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) && (held & Qt::ControlModifier) &&
         !(held & Qt::AltModifier);
}

bool GridCellDelegate::isForwardTab(const QKeyEvent& event) {
  return event.key() == Qt::Key_Tab && !(event.modifiers() & Qt::ShiftModifier);
}

bool GridCellDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(object);
  if (editor != nullptr && event->type() == QEvent::KeyPress) {
    const auto& pressed = *static_cast<QKeyEvent*>(event);
    const int key = pressed.key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || isControlTab(pressed)) {
      emit commitData(editor);
      emit closeEditor(editor, QAbstractItemDelegate::NoHint);
      // A refused edit has kept its editor open, and the focus with it.
      if (isControlTab(pressed) && !grid_.isEditing()) grid_.leave(isForwardTab(pressed));
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace velmora::gui
