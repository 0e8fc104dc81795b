#pragma once

// EditorGrid: the table of the element editors. It keeps the editors'
// numbering: row 0 is the header, data rows run from 1 to
// rowCountWithHeader() - 1, columns from 0. The first fixedColumns()
// columns are read-only and shown in the window colour; fixed cells are
// never selected, edited, cleared or pasted into.
//
// A cell holds a text, as set or typed; display patterns and choice lists
// only change what it shows. Number texts are the user's (screen form,
// NumberText); loaders and savers convert. Widths and heights are in twips
// (15 to the pixel).
//
// The members below take the grid's numbering. Qt's own members and
// signals that are not listed here (item(), rowCount(), cellChanged, ...)
// keep Qt's table rows, which start at the first data row with 0.
//
// Editing: with setEditable(true) a cell opens for editing on a typed key,
// F2 or a double click. The edit ends with Enter, Tab, a click elsewhere or
// the editor losing the focus; then the edit validator is asked, and when
// it refuses, the editor stays open with its text and the focus and
// nothing is committed. Escape abandons the edit. finishEdit() asks the
// same question from outside (the OK button's gate).
//
// Tab and Shift+Tab move cell by cell, but never wrap around: Tab in the
// last cell and Shift+Tab in the first move the focus on to the next and
// previous control of the window, and Ctrl+Tab and Ctrl+Shift+Tab do so
// from any cell, so the keyboard can always leave the grid. An open edit is
// ended (and judged) first; a refused one keeps the focus.

#include <QHash>
#include <QPointer>
#include <QString>
#include <QTableWidget>
#include <functional>

#include "platform/qt/grid/choice_list.h"
#include "platform/qt/grid/key_down.h"

namespace velmora::gui {

class GridCellDelegate;

class EditorGrid : public QTableWidget {
  Q_OBJECT

 public:
  // Sees every key pressed in the grid (not in an open cell editor) before
  // the grid; setting KeyDown::consumed stops the grid's own handling.
  using KeyDownHandler = std::function<void(KeyDown& key)>;
  // Judges the text an edit (or a paste) would store in (row, column);
  // false keeps the editor open (and pastes nothing). It may beep or show a
  // message.
  using EditValidator = std::function<bool(int row, int column, const QString& text)>;

  explicit EditorGrid(QWidget* parent = nullptr);

  // Rows, counting the header row 0, so one more than Qt's rowCount(),
  // which counts the data rows alone. Growing adds empty rows; shrinking
  // drops the last ones.
  int rowCountWithHeader() const;
  void setRowCountWithHeader(int rows);
  // Grows the grid, never shrinks it, so that data rows 1 to `dataRows`
  // exist: a loader calls it before filling a stored table longer than the
  // grid's design rows, so that nothing stored is dropped by the next save.
  void ensureDataRows(int dataRows);
  void setColumnCount(int columns);

  // The text the cell holds (row 0: the header text); "" outside the grid.
  QString cellText(int row, int column) const;
  // Sets it; a cell outside the grid is ignored.
  void setCellText(int row, int column, const QString& text);
  // What the cell shows: its text under the column's display pattern when
  // the text is a number, a choice's text, or the text itself.
  QString displayText(int row, int column) const;
  // The locale reading of the cell text, 0 when it is no number; a choice
  // cell gives the value it holds.
  double numericValue(int row, int column) const;

  // The current cell: a data row (1 ...) and a column; 0 and -1 for none.
  void setCurrentCell(int row, int column);
  int currentRow() const;
  void setCurrentCellText(const QString& text);
  void setCurrentCellAlignment(int code);

  // 0 stops painting (before a fill); any other value paints again.
  void setRedraw(int value);

  // Alignment codes: 3 centre-top, 4 centred, 5 centre-bottom, 7 right-
  // centre, 8 right-bottom; any other code aligns left, centred vertically.
  static Qt::Alignment alignmentOf(int code);
  void setColumnAlignment(int column, int code);
  void setHeaderAlignment(int column, int code);
  // A display pattern of NumberText::withPattern ("#.###", "##%"); empty
  // for none.
  void setColumnFormat(int column, const QString& pattern);
  QString columnFormat(int column) const;
  // A choice list "#3;Pipe|#4;Rectangular"; empty for none.
  void setColumnChoices(int column, const QString& list);
  const ChoiceList& columnChoices(int column) const;

  int columnWidth(int column) const;  // twips
  void setColumnWidth(int column, int twips);
  // Row 0 sets the header's height.
  void setRowHeight(int row, int twips);
  // Widens the columns `first` to `last` to their contents plus
  // `extraTwips`; with equalWidths all take the widest.
  void fitColumns(int first, int last, bool equalWidths = false, int extraTwips = 0);

  void setFixedColumns(int columns);
  int fixedColumns() const { return fixedColumns_; }
  bool isFixed(int row, int column) const { return row <= 0 || column < fixedColumns_; }

  // The selected cells' texts, cells of a row joined by tabs and rows by
  // "\n" (the current cell when nothing is selected).
  QString clipText() const;
  // Pastes such a text from the top-left selected cell: with one cell
  // selected, as far right and down as the grid's non-fixed cells reach;
  // with more, into the selected cells only. Rows are never added. Each
  // cell is put to the edit validator first; when it refuses one, nothing
  // is pasted.
  void setClipText(const QString& text);
  // 2: empties the selected cells; 1: every non-fixed cell.
  void clear(int what);

  void setEditable(bool editable);
  void setTextColour(const QColor& colour);

  void setKeyDownHandler(KeyDownHandler handler) { keyDown_ = std::move(handler); }
  void setEditValidator(EditValidator validator) { validator_ = std::move(validator); }

  // Whether a cell editor is open.
  bool isEditing() const;
  // The text of the open cell editor; "" when none is open.
  QString editorText() const;
  // Ends an open edit as the user would: asks the validator; refused, the
  // editor stays open, takes the focus and this gives false; accepted, the
  // text is committed and the editor closed. True when no editor is open.
  bool finishEdit();

 signals:
  // An edit of the user was committed into (row, column).
  void cellEdited(int row, int column);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  friend class GridCellDelegate;

  // Whether Tab (next) or Shift+Tab from the current cell would wrap around
  // to the other end of the grid.
  bool atEnd(bool next);
  // Moves the focus to the control after (next) or before the grid.
  void leave(bool next);

  QTableWidgetItem* cellItem(int row, int column) const;
  QTableWidgetItem* newCell(int column) const;
  void fillItems();
  void styleCell(QTableWidgetItem& item, int column) const;
  // The selection as table rows and columns; false when nothing non-fixed
  // is selected or current.
  bool selection(int& top, int& left, int& bottom, int& right) const;
  bool editAccepted(QWidget* editor);

  GridCellDelegate* delegate_;
  int fixedColumns_ = 0;
  QHash<int, QString> formats_;
  QHash<int, ChoiceList> choices_;
  QHash<int, Qt::Alignment> alignments_;
  KeyDownHandler keyDown_;
  EditValidator validator_;
  QPointer<QWidget> refusedEditor_;
  QPointer<QWidget> committedEditor_;
  bool validating_ = false;
};

}  // namespace velmora::gui
