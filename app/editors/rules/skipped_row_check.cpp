#include "app/editors/rules/skipped_row_check.h"

#include <algorithm>

#include "platform/qt/services/messages.h"

namespace velmora::editors {
namespace {

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

bool isEmptyRow(const CellRow& row) { return isBlank(row[0]) && isBlank(row[1]); }

// A row a save writes, or one it may skip without losing a value.
bool isCompleteOrEmpty(const CellRow& row) { return isEmptyRow(row) || TableRows::completeRow(row).has_value(); }

}  // namespace

QString TableNames::valueName(std::size_t column) const {
  return headings[column].section(',', 0, 0).trimmed().toLower();
}

std::optional<SkippedRowCheck::Skipped> SkippedRowCheck::firstSkipped(const CellRows& loaded, const CellRows& rows) {
  if (TableRows::showsAsLoaded(rows, loaded)) return std::nullopt;
  const std::size_t fileRows = std::min(loaded.size(), rows.size());
  for (std::size_t i = 0; i < fileRows; ++i) {
    // A row of the file that held a value and is neither written whole
    // nor emptied would be lost, whether the file or the user left it
    // half.
    if (isEmptyRow(loaded[i]) || isCompleteOrEmpty(rows[i])) continue;
    const CellRow& row = rows[i];
    const int column = TableRows::cellValue(row[0]) ? 1 : 0;
    return Skipped{static_cast<int>(i) + 1, column, row[static_cast<std::size_t>(column)]};
  }
  return std::nullopt;
}

QString SkippedRowCheck::message(const TableNames& names, const Skipped& skipped) {
  const QString value = names.valueName(static_cast<std::size_t>(skipped.column));
  const QString what = isBlank(skipped.text)
                           ? QStringLiteral("has no %1").arg(value)
                           : QStringLiteral("holds \"%1\" as its %2, which is no number").arg(skipped.text, value);
  return QStringLiteral("Row %1 of the %2 %3. Enter the %4, or %5.")
      .arg(QString::number(skipped.row), names.table, what, value, names.deleting);
}

PageVerdict SkippedRowCheck::check(const TableNames& names, const QString& grid, const CellRows& loaded,
                                   const CellRows& rows, gui::Messages& messages, QWidget* owner, int tab) {
  const std::optional<Skipped> skipped = firstSkipped(loaded, rows);
  if (!skipped) return PageVerdict::ok();
  messages.show(owner, gui::MessageIcon::Exclamation, {}, message(names, *skipped));
  return PageVerdict::refusedAtCell(grid, skipped->row, skipped->column, tab);
}

}  // namespace velmora::editors
