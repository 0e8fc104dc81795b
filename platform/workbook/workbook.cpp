/*
 * Worksheet keeps its cells as a ragged grid: a list of rows, each a vector of cells grown on
 * demand by at(), which all three setters write through, replacing both the value and the format.
 * displayedText estimates how wide a cell shows, and autoFitColumn turns the longest such text in
 * one column into a width through autoFitWidth. Workbook holds its sheets newest first, naming
 * each through newSheetName. save() walks every sheet row by row and column by column, hands each
 * typed value and each set width to an XlsxWriter, and commits once at the end.
 */
#include "platform/workbook/workbook.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "platform/core/number_pattern.h"
#include "platform/workbook/internal/xlsx_writer.h"

namespace velmora::workbook {
namespace {

// Width units of a spreadsheet column are characters of the default font;
// auto-fit adds a little room as spreadsheets do.
constexpr double kAutoFitPadding = 1.0;
// Floor of every auto-fit width, so an empty column (widest text 0) gets 2.0 rather than 1.0.
constexpr double kMinimumAutoFitWidth = 2.0;

// True only for a non-empty format made solely of 0, # and '.': "0.00" passes, while "#,##0" or
// "0%" fail and so are shown with the general pattern in displayedText.
bool isDigitPattern(const std::string& format) {
  return !format.empty() && format.find_first_not_of("0#.") == std::string::npos;
}

}  // namespace

// Grows the row list, then only the one row, just enough to hold the cell, so rows stay ragged:
// setting (5, 3) on an empty sheet makes six rows, of which only row 5 holds four cells. Cells
// made by growing stay empty (monostate).
Cell& Worksheet::at(std::uint32_t row, std::uint16_t column) {
  if (rows_.size() <= row) rows_.resize(row + 1);
  auto& cells = rows_[row];
  if (cells.size() <= column) cells.resize(column + 1u);
  return cells[column];
}

// Clearing the format keeps a number format from staying on a cell that now holds text.
void Worksheet::setText(std::uint32_t row, std::uint16_t column, std::string text) {
  Cell& cell = at(row, column);
  cell.value = std::move(text);
  cell.numberFormat.clear();
}

void Worksheet::setNumber(std::uint32_t row, std::uint16_t column, double value, std::string numberFormat) {
  Cell& cell = at(row, column);
  cell.value = value;
  cell.numberFormat = std::move(numberFormat);
}

void Worksheet::setDateTime(std::uint32_t row, std::uint16_t column, double serial, std::string numberFormat) {
  Cell& cell = at(row, column);
  cell.value = DateTimeCell{serial};
  cell.numberFormat = std::move(numberFormat);
}

// Null only for a position outside the stored ragged grid; a position inside it may still be an
// empty cell.
const Cell* Worksheet::cell(std::uint32_t row, std::uint16_t column) const {
  if (row >= rows_.size() || column >= rows_[row].size()) return nullptr;
  return &rows_[row][column];
}

// Counts only the cells stored in this row, which may differ from row to row; a row past the end
// gives 0.
std::uint16_t Worksheet::columnCount(std::uint32_t row) const {
  return row < rows_.size() ? static_cast<std::uint16_t>(rows_[row].size()) : 0;
}

// Measures the shown text of every row that reaches the column, in bytes; shorter rows count as
// empty. Texts "ab" and "hello" give widest 5 and width 6.0. Growing the widths fills new columns
// with 0, the default width.
void Worksheet::autoFitColumn(std::uint16_t column) {
  std::size_t widest = 0;
  for (const auto& cells : rows_) {
    if (column < cells.size()) widest = std::max(widest, displayedText(cells[column]).size());
  }
  if (columnWidths_.size() <= column) columnWidths_.resize(column + 1u, 0.0);
  columnWidths_[column] = autoFitWidth(widest);
}

// Widest text plus one, never below 2: 0 or 1 characters give 2.0, 7 give 8.0.
double autoFitWidth(std::size_t widestText) {
  return std::max(kMinimumAutoFitWidth, static_cast<double>(widestText) + kAutoFitPadding);
}

double Worksheet::columnWidth(std::uint16_t column) const {
  return column < columnWidths_.size() ? columnWidths_[column] : 0.0;
}

std::string displayedText(const Cell& cell) {
  if (const auto* text = std::get_if<std::string>(&cell.value)) return *text;
  if (const auto* number = std::get_if<double>(&cell.value)) {
    // Infinite and NaN values show no text, so they add no width.
    if (!std::isfinite(*number)) return {};
    if (isDigitPattern(cell.numberFormat)) return core::formatWithPattern(*number, cell.numberFormat);
    // Any other format is measured as the general format, with at most ten decimals.
    return core::formatWithPattern(*number, "0.##########");
  }
  if (std::holds_alternative<DateTimeCell>(cell.value)) {
    // As wide as the format shown with two-digit months, days and hours.
    std::string shown;
    // Each run of one repeated character becomes that many zeros, with runs of letters widened to
    // at least two; only the length matters. The default "m/d/yyyy h:mm" gives 2+1+2+1+4+1+2+1+2 =
    // 16 zeros.
    const std::string& format = cell.numberFormat.empty() ? std::string("m/d/yyyy h:mm") : cell.numberFormat;
    for (std::size_t i = 0; i < format.size();) {
      std::size_t run = 1;
      while (i + run < format.size() && format[i + run] == format[i]) ++run;
      const bool isField = std::isalpha(static_cast<unsigned char>(format[i])) != 0;
      shown.append(isField ? std::max<std::size_t>(run, 2) : run, '0');
      i += run;
    }
    return shown;
  }
  return {};
}

// The current names let newSheetName refuse a duplicate or pick the next default name. The new
// sheet goes to index 0, and the reference returned stays valid after later inserts because each
// Worksheet is held by unique_ptr.
Worksheet& Workbook::addSheetInFront(std::string name) {
  std::vector<std::string> used;
  for (const auto& sheet : sheets_) used.push_back(sheet->name());
  name = newSheetName(std::move(name), used, defaultNamesUsed_);
  sheets_.insert(sheets_.begin(), std::make_unique<Worksheet>(std::move(name)));
  return *sheets_.front();
}

void Workbook::save(const std::filesystem::path& path, core::FileChanges& changes) const {
  std::vector<std::string> names;
  for (const auto& sheet : sheets_) names.push_back(sheet->name());
  internal::XlsxWriter writer(path, names, internal::TextCells::Shared, changes);
  for (std::size_t position = 0; position < sheets_.size(); ++position) {
    const Worksheet& sheet = *sheets_[position];
    for (std::uint32_t row = 0; row < sheet.rowCount(); ++row) {
      for (std::uint16_t column = 0; column < sheet.columnCount(row); ++column) {
        // Never null: the column is below this row's columnCount.
        const Cell& cell = *sheet.cell(row, column);
        if (const auto* text = std::get_if<std::string>(&cell.value)) {
          writer.setText(position, row, column, *text);
        } else if (const auto* number = std::get_if<double>(&cell.value)) {
          writer.setNumber(position, row, column, *number, cell.numberFormat);
        } else if (const auto* date = std::get_if<DateTimeCell>(&cell.value)) {
          // A date-time is written as its serial number with its format; empty cells write
          // nothing.
          writer.setNumber(position, row, column, date->serial, cell.numberFormat);
        }
      }
    }
    // Widths of 0 mean the default width and are not written.
    for (std::size_t column = 0; column < sheet.columnWidths_.size(); ++column) {
      const double width = sheet.columnWidths_[column];
      if (width > 0.0) writer.setColumnWidth(position, static_cast<std::uint16_t>(column), width);
    }
  }
  // Nothing is committed until every sheet has been handed over.
  writer.commit();
}

}  // namespace velmora::workbook
