#pragma once

// A workbook built in memory and written in one piece as an .xlsx file.
//
// Sheets, cells and number formats are collected first; save() writes the
// whole file through a temporary file beside the target and renames it into
// place, so a failure never leaves a half-written workbook and an existing
// file stays as it was.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace velmora::core {
class FileChanges;
}

namespace velmora::workbook {

// A date-time as a count of days from 30 December 1899 with the time of day
// as the fraction: the same serial numbers spreadsheets use.
struct DateTimeCell {
  double serial = 0.0;
};

struct Cell {
  // Empty, text, number or date-time.
  std::variant<std::monostate, std::string, double, DateTimeCell> value;
  // The spreadsheet number format of a number or date-time cell, for example
  // "0.00" or "m/d/yyyy h:mm"; empty for the general format.
  std::string numberFormat;
};

class Worksheet {
 public:
  explicit Worksheet(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  // Rows and columns count from 0.
  void setText(std::uint32_t row, std::uint16_t column, std::string text);
  void setNumber(std::uint32_t row, std::uint16_t column, double value, std::string numberFormat = {});
  void setDateTime(std::uint32_t row, std::uint16_t column, double serial, std::string numberFormat);

  const Cell* cell(std::uint32_t row, std::uint16_t column) const;
  std::uint32_t rowCount() const { return static_cast<std::uint32_t>(rows_.size()); }
  std::uint16_t columnCount(std::uint32_t row) const;

  // Sizes the column to its widest cell as it is shown (its text, or its
  // number in its format), like a spreadsheet's auto-fit.
  void autoFitColumn(std::uint16_t column);
  // The width set by autoFitColumn, or 0 for the default width.
  double columnWidth(std::uint16_t column) const;

 private:
  friend class Workbook;  // saves the widths
  Cell& at(std::uint32_t row, std::uint16_t column);

  std::string name_;
  std::vector<std::vector<Cell>> rows_;
  std::vector<double> columnWidths_;
};

class Workbook {
 public:
  Workbook() = default;
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  // Adds a sheet in front of every other one, as a spreadsheet adds a new
  // sheet before the active sheet and then makes it active. Names follow
  // newSheetName: an empty one takes the next free default name ("Sheet1",
  // "Sheet2", ...), they are cut to 31 UTF-16 units, and a name a sheet
  // cannot have or one already used fails with std::invalid_argument.
  Worksheet& addSheetInFront(std::string name = {});

  // Sheets in workbook order (the first is the leftmost tab).
  const std::vector<std::unique_ptr<Worksheet>>& sheets() const { return sheets_; }

  // Writes the workbook to `path` (an .xlsx file), replacing any file there.
  // Throws std::runtime_error or std::filesystem::filesystem_error naming the
  // path on failure; the old file is then untouched. A workbook without
  // sheets fails with std::invalid_argument. The file is noted in `changes`
  // (platform/core/file_changes.h) once it is in place.
  void save(const std::filesystem::path& path, core::FileChanges& changes) const;

 private:
  std::vector<std::unique_ptr<Worksheet>> sheets_;
  int defaultNamesUsed_ = 0;
};

// The text a number shows in a simple spreadsheet format made of "0", "#"
// and "." (as "0.00"): used to size columns.
std::string displayedText(const Cell& cell);

// The name a new sheet takes beside the sheets named `used` (names this
// function gave), checked as a spreadsheet checks it: cut to the 31 UTF-16
// units a sheet name may hold (never inside a character); an empty name
// takes the next free default name ("Sheet1", "Sheet2", ..., counted in
// defaultNamesUsed). These fail with std::invalid_argument naming the name
// and the rule, before any comparison: a name that is not UTF-8; one
// holding [ ] : * ? / \, a control character, U+FFFE or U+FFFF; one
// beginning or ending with an apostrophe; "History", which a spreadsheet
// keeps for itself; and a name already used. Names are compared as a
// spreadsheet compares them, ignoring the letter case of every script
// ("Ärea" is "ärea").
std::string newSheetName(std::string name, const std::vector<std::string>& used, int& defaultNamesUsed);

// The width autoFitColumn gives a column whose widest shown text has this
// many characters.
double autoFitWidth(std::size_t widestText);

}  // namespace velmora::workbook
