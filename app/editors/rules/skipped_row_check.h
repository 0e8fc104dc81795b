#pragma once

// SkippedRowCheck: a save of a two-column table (the pond table, the
// storage-discharge table, the rating) never drops a row of the file
// without a word. TableRows writes complete rows only; a row the file
// holds with one of its values missing, or with a text that is no number,
// would vanish from the project, and a run that refused the file would
// then run on one row fewer; so would a whole row of the file that the
// user has half emptied. So when a save would write the table (the grid
// no longer shows the rows loading showed), such a row refuses it while
// the cell is still without a value: the user enters the value, or
// empties the row to delete it.
//
// A row the user typed with one cell empty, below the file's rows or in a
// row of the file that held nothing, is no row of the file and is skipped
// as before, so are the grid's empty rows. Rows are matched by
// their place: loading puts the file's rows into the grid's first rows,
// and the grid neither inserts nor removes rows.
//
//   const PageVerdict refused = SkippedRowCheck::check(table, "flexPondProps", loaded, rows, messages, owner);
//   if (!refused.saved) return refused;

#include <QString>
#include <array>
#include <optional>

#include "app/editors/rules/page_verdict.h"
#include "app/editors/rules/table_rows.h"

class QWidget;

namespace velmora::gui {
class Messages;
}

namespace velmora::editors {

// How a message names a table and its columns.
struct TableNames {
  QString table;                    // "storage-discharge table"
  std::array<QString, 2> headings;  // the grid's column headings, "Flow, cfs"
  // How the grid's user deletes a row, after "Enter the flow, or ".
  QString deleting = QStringLiteral("empty the row to delete it");

  // What a value of the column is, its heading up to the comma in lower
  // case: "flow" of "Flow, cfs".
  QString valueName(std::size_t column) const;
};

class SkippedRowCheck {
 public:
  struct Skipped {
    int row = 0;     // the grid's row number, 1 for the first data row
    int column = 0;  // 0 or 1: the cell without a value
    QString text;    // that cell's text: blank, or a text that is no number
    bool operator==(const Skipped&) const = default;
  };

  // The first row, top down, that a save would skip and that holds a row
  // of the file that held a value (`loaded`, the rows loading showed):
  // neither complete nor empty in the grid (`rows`). Nothing when the grid
  // shows the rows as loaded, as the table is then left as stored.
  static std::optional<Skipped> firstSkipped(const CellRows& loaded, const CellRows& rows);

  // "Row 2 of the pond table has no area. Enter the area, or empty the row
  // to delete it." A cell that holds a text no number says
  // so: "Row 3 of the pond table holds "two" as its area, which is no
  // number. Enter the area, or empty the row to delete it." The value is
  // named by its heading up to the comma, in lower case; the deletion as
  // the table's names say it.
  static QString message(const TableNames& names, const Skipped& skipped);

  // Saved when nothing is skipped; else the message, and a refusal that
  // puts the focus on the cell of the grid named `grid`, on the tab `tab`
  // when it is 0 or more.
  static PageVerdict check(const TableNames& names, const QString& grid, const CellRows& loaded, const CellRows& rows,
                           gui::Messages& messages, QWidget* owner, int tab = -1);
};

}  // namespace velmora::editors
