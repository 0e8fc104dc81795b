#include "platform/qt/grid/editor_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <stdexcept>
#include <vector>

#include "platform/core/number_text.h"
#include "platform/qt/grid/grid_cell_delegate.h"
#include "platform/qt/text/number_text.h"
#include "platform/qt/twips.h"

namespace velmora::gui {
namespace {

const ChoiceList kNoChoices;
constexpr Qt::ItemFlags kFixedFlags = Qt::ItemIsEnabled;
constexpr Qt::ItemFlags kDataFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
constexpr Qt::Alignment kDefaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// Header texts wrap at the width of their column.
Qt::Alignment wrapping(Qt::Alignment alignment) { return Qt::Alignment::fromInt(alignment | Qt::TextWordWrap); }

}  // namespace

EditorGrid::EditorGrid(QWidget* parent) : QTableWidget(parent), delegate_(new GridCellDelegate(*this)) {
  setItemDelegate(delegate_);
  verticalHeader()->hide();
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(wrapping(Qt::AlignCenter));
  horizontalHeader()->setTextElideMode(Qt::ElideNone);
  setCornerButtonEnabled(false);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditable(false);
}

int EditorGrid::rowCountWithHeader() const { return QTableWidget::rowCount() + 1; }

void EditorGrid::setRowCountWithHeader(int rows) {
  QTableWidget::setRowCount(std::max(0, rows - 1));
  fillItems();
}

void EditorGrid::ensureDataRows(int dataRows) {
  if (dataRows + 1 > rowCountWithHeader()) setRowCountWithHeader(dataRows + 1);
}

void EditorGrid::setColumnCount(int columns) {
  QTableWidget::setColumnCount(std::max(0, columns));
  fillItems();
}

QTableWidgetItem* EditorGrid::cellItem(int row, int column) const {
  if (row < 0 || row >= rowCountWithHeader() || column < 0 || column >= columnCount()) return nullptr;
  return row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
}

QString EditorGrid::cellText(int row, int column) const {
  const QTableWidgetItem* cell = cellItem(row, column);
  return cell != nullptr ? cell->text() : QString();
}

void EditorGrid::setCellText(int row, int column, const QString& text) {
  if (QTableWidgetItem* cell = cellItem(row, column)) cell->setText(text);
}

QString EditorGrid::displayText(int row, int column) const {
  const QString text = cellText(row, column);
  if (row == 0) return text;
  const ChoiceList& choices = columnChoices(column);
  if (!choices.isEmpty()) return choices.textOf(text);
  const QString pattern = columnFormat(column);
  if (pattern.isEmpty()) return text;
  const std::optional<double> value = NumberText::read(text);
  if (!value) return text;
  try {
    return NumberText::withPattern(*value, pattern);
  } catch (const std::invalid_argument&) {
    return text;  // a pattern the grid cannot apply shows the text as it is
  }
}

double EditorGrid::numericValue(int row, int column) const {
  const QString text = cellText(row, column);
  if (!columnChoices(column).isEmpty()) {
    const core::NumberReading reading = core::readNumber(text.toStdString());
    return reading.status == core::NumberStatus::Ok ? reading.value : 0.0;
  }
  return NumberText::read(text).value_or(0.0);
}

void EditorGrid::setCurrentCell(int row, int column) {
  if (row >= 1 && row < rowCountWithHeader() && column >= 0 && column < columnCount()) {
    QTableWidget::setCurrentCell(row - 1, column);
  }
}

int EditorGrid::currentRow() const { return QTableWidget::currentRow() + 1; }

void EditorGrid::setCurrentCellText(const QString& text) { setCellText(currentRow(), currentColumn(), text); }

void EditorGrid::setCurrentCellAlignment(int code) {
  if (currentRow() < 1) return;
  if (QTableWidgetItem* cell = cellItem(currentRow(), currentColumn())) cell->setTextAlignment(alignmentOf(code));
}

void EditorGrid::setRedraw(int value) { setUpdatesEnabled(value != 0); }

Qt::Alignment EditorGrid::alignmentOf(int code) {
  switch (code) {
    case 3: return Qt::AlignHCenter | Qt::AlignTop;
    case 4: return Qt::AlignCenter;
    case 5: return Qt::AlignHCenter | Qt::AlignBottom;
    case 7: return Qt::AlignRight | Qt::AlignVCenter;
    case 8: return Qt::AlignRight | Qt::AlignBottom;
    default: return kDefaultAlignment;
  }
}

void EditorGrid::setColumnAlignment(int column, int code) {
  alignments_[column] = alignmentOf(code);
  for (int row = 0; row < QTableWidget::rowCount(); ++row) {
    if (QTableWidgetItem* cell = item(row, column)) cell->setTextAlignment(alignments_[column]);
  }
}

void EditorGrid::setHeaderAlignment(int column, int code) {
  if (QTableWidgetItem* header = cellItem(0, column)) header->setTextAlignment(wrapping(alignmentOf(code)));
}

void EditorGrid::setColumnFormat(int column, const QString& pattern) {
  if (pattern.isEmpty()) {
    formats_.remove(column);
  } else {
    formats_[column] = pattern;
  }
  viewport()->update();
}

QString EditorGrid::columnFormat(int column) const { return formats_.value(column); }

void EditorGrid::setColumnChoices(int column, const QString& list) {
  if (list.isEmpty()) {
    choices_.remove(column);
  } else {
    choices_[column] = ChoiceList(list);
  }
  viewport()->update();
}

const ChoiceList& EditorGrid::columnChoices(int column) const {
  const auto it = choices_.constFind(column);
  return it != choices_.constEnd() ? it.value() : kNoChoices;
}

int EditorGrid::columnWidth(int column) const { return Twips::fromPixels(QTableWidget::columnWidth(column)); }

void EditorGrid::setColumnWidth(int column, int twips) { QTableWidget::setColumnWidth(column, Twips::toPixels(twips)); }

void EditorGrid::setRowHeight(int row, int twips) {
  if (row == 0) {
    horizontalHeader()->setFixedHeight(Twips::toPixels(twips));
  } else if (row >= 1 && row < rowCountWithHeader()) {
    QTableWidget::setRowHeight(row - 1, Twips::toPixels(twips));
  }
}

void EditorGrid::fitColumns(int first, int last, bool equalWidths, int extraTwips) {
  first = std::max(first, 0);
  last = std::min(last, columnCount() - 1);
  int widest = 0;
  for (int column = first; column <= last; ++column) {
    resizeColumnToContents(column);
    const int width = QTableWidget::columnWidth(column) + Twips::toPixels(extraTwips);
    QTableWidget::setColumnWidth(column, width);
    widest = std::max(widest, width);
  }
  if (equalWidths) {
    for (int column = first; column <= last; ++column) QTableWidget::setColumnWidth(column, widest);
  }
}

void EditorGrid::setFixedColumns(int columns) {
  fixedColumns_ = std::max(0, columns);
  for (int row = 0; row < QTableWidget::rowCount(); ++row) {
    for (int column = 0; column < columnCount(); ++column) {
      if (QTableWidgetItem* cell = item(row, column)) styleCell(*cell, column);
    }
  }
}

void EditorGrid::styleCell(QTableWidgetItem& cell, int column) const {
  const bool fixed = column < fixedColumns_;
  cell.setFlags(fixed ? kFixedFlags : kDataFlags);
  if (fixed) {
    cell.setBackground(palette().window());
  } else {
    cell.setData(Qt::BackgroundRole, QVariant());
  }
  cell.setTextAlignment(alignments_.value(column, kDefaultAlignment));
}

QTableWidgetItem* EditorGrid::newCell(int column) const {
  auto* cell = new QTableWidgetItem(QString());
  styleCell(*cell, column);
  return cell;
}

void EditorGrid::fillItems() {
  for (int column = 0; column < columnCount(); ++column) {
    if (horizontalHeaderItem(column) == nullptr) setHorizontalHeaderItem(column, new QTableWidgetItem(QString()));
  }
  for (int row = 0; row < QTableWidget::rowCount(); ++row) {
    for (int column = 0; column < columnCount(); ++column) {
      if (item(row, column) == nullptr) setItem(row, column, newCell(column));
    }
  }
}

bool EditorGrid::selection(int& top, int& left, int& bottom, int& right) const {
  const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
  if (ranges.isEmpty()) {
    const int row = QTableWidget::currentRow();
    const int column = currentColumn();
    if (row < 0 || column < fixedColumns_) return false;
    top = bottom = row;
    left = right = column;
    return true;
  }
  top = left = INT_MAX;
  bottom = right = -1;
  for (const QTableWidgetSelectionRange& range : ranges) {
    top = std::min(top, range.topRow());
    left = std::min(left, range.leftColumn());
    bottom = std::max(bottom, range.bottomRow());
    right = std::max(right, range.rightColumn());
  }
  left = std::max(left, fixedColumns_);
  return left <= right;
}

QString EditorGrid::clipText() const {
  int top, left, bottom, right;
  if (!selection(top, left, bottom, right)) return {};
  QStringList rows;
  for (int row = top; row <= bottom; ++row) {
    QStringList cells;
    for (int column = left; column <= right; ++column) cells << cellText(row + 1, column);
    rows << cells.join(u'\t');
  }
  return rows.join(u'\n');
}

void EditorGrid::setClipText(const QString& text) {
  int top, left, bottom, right;
  if (!selection(top, left, bottom, right)) return;
  if (top == bottom && left == right) {
    bottom = QTableWidget::rowCount() - 1;
    right = columnCount() - 1;
  }
  QStringList lines = text.split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  std::vector<QStringList> rows;
  for (int i = 0; i < lines.size() && top + i <= bottom; ++i) {
    QString line = lines[i];
    if (line.endsWith(u'\r')) line.chop(1);
    rows.push_back(line.split(u'\t'));
  }
  // A pasted text goes through the edit validator as a typed one does: one
  // refused cell and nothing is pasted.
  const auto eachCell = [&](const std::function<bool(int row, int column, const QString& text)>& visit) {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      for (int j = 0; j < rows[i].size() && left + j <= right; ++j) {
        if (!visit(top + i + 1, left + j, rows[i][j])) return false;
      }
    }
    return true;
  };
  if (validator_ && !eachCell(validator_)) return;
  eachCell([this](int row, int column, const QString& cell) {
    setCellText(row, column, cell);
    return true;
  });
}

void EditorGrid::clear(int what) {
  int top = 0, left = fixedColumns_, bottom = QTableWidget::rowCount() - 1, right = columnCount() - 1;
  if (what == 2) {
    if (!selection(top, left, bottom, right)) return;
  } else if (what != 1) {
    return;
  }
  for (int row = top; row <= bottom; ++row) {
    for (int column = std::max(left, fixedColumns_); column <= right; ++column) setCellText(row + 1, column, {});
  }
}

void EditorGrid::setEditable(bool editable) {
  setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed
                           : QAbstractItemView::NoEditTriggers);
}

void EditorGrid::setTextColour(const QColor& colour) {
  QPalette shades = palette();
  shades.setColor(QPalette::Text, colour);
  setPalette(shades);
}

bool EditorGrid::isEditing() const { return delegate_->openEditor() != nullptr && state() == EditingState; }

QString EditorGrid::editorText() const {
  return isEditing() ? GridCellDelegate::textOf(delegate_->openEditor()) : QString();
}

bool EditorGrid::finishEdit() {
  if (!isEditing()) return true;
  QWidget* editor = delegate_->openEditor();
  commitData(editor);
  if (refusedEditor_ == editor) {
    refusedEditor_ = nullptr;
    editor->setFocus(Qt::OtherFocusReason);
    return false;
  }
  closeEditor(editor, QAbstractItemDelegate::NoHint);
  return true;
}

bool EditorGrid::editAccepted(QWidget* editor) {
  if (!validator_) return true;
  const QModelIndex index = delegate_->editedIndex();
  if (!index.isValid()) return true;
  validating_ = true;
  const bool accepted = validator_(index.row() + 1, index.column(), GridCellDelegate::textOf(editor));
  validating_ = false;
  return accepted;
}

bool EditorGrid::atEnd(bool next) {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return false;
  // The cell Qt's own Tab would go to: a move that does not go on in the
  // direction of the key has wrapped around.
  const QModelIndex step = moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
  if (!step.isValid() || step == current) return true;
  const bool onward = step.row() > current.row() || (step.row() == current.row() && step.column() > current.column());
  return next != onward;
}

void EditorGrid::leave(bool next) {
  // The item view's own focusNextPrevChild moves between cells; the scroll
  // area's moves between the window's controls.
  QAbstractScrollArea::focusNextPrevChild(next);
}

bool EditorGrid::focusNextPrevChild(bool next) {
  if (tabKeyNavigation() && atEnd(next)) {
    leave(next);
    return true;
  }
  return QTableWidget::focusNextPrevChild(next);
}

void EditorGrid::keyPressEvent(QKeyEvent* event) {
  KeyDown key{event->key(), event->modifiers(), false};
  if (keyDown_) keyDown_(key);
  if (key.consumed) {
    event->accept();
    return;
  }
  if (GridCellDelegate::isControlTab(*event)) {
    leave(GridCellDelegate::isForwardTab(*event));
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

void EditorGrid::commitData(QWidget* editor) {
  // A box the validator shows takes the focus from the editor, which asks
  // to commit again; the question being asked already, that is ignored.
  if (validating_) return;
  if (!editAccepted(editor)) {
    refusedEditor_ = editor;
    return;
  }
  refusedEditor_ = nullptr;
  QTableWidget::commitData(editor);
  committedEditor_ = editor;
}

void EditorGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (validating_) return;
  if (refusedEditor_ == editor && hint != QAbstractItemDelegate::RevertModelCache) {
    // Refused: the editor stays open with its text and takes the focus back.
    refusedEditor_ = nullptr;
    editor->setFocus(Qt::OtherFocusReason);
    return;
  }
  refusedEditor_ = nullptr;
  const QModelIndex index = delegate_->editedIndex();
  const bool committed = committedEditor_ == editor;
  committedEditor_ = nullptr;
  // Tab in the last cell's editor (Shift+Tab in the first's) leaves the
  // grid instead of opening the cell at its other end.
  const bool next = hint == QAbstractItemDelegate::EditNextItem;
  const bool leaving = (next || hint == QAbstractItemDelegate::EditPreviousItem) && atEnd(next);
  QTableWidget::closeEditor(editor, leaving ? QAbstractItemDelegate::NoHint : hint);
  if (committed && index.isValid()) emit cellEdited(index.row() + 1, index.column());
  if (leaving) leave(next);
}

}  // namespace velmora::gui
