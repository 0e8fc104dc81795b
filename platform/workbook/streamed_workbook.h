#pragma once

// A workbook written to its file while it is built, for sheets too large to
// hold in memory: each sheet takes its rows in ascending order and keeps
// only the row being written; the rows are compressed as they come and
// wait in an unnamed scratch file beside the workbook. Texts are written
// inline in their cells, so nothing grows with the number of cells.
//
// The sheets are named up front, in tab order, and may then be written in
// any order. The file is written as a temporary file beside the target:
// commit() finishes the workbook and renames it into place; a workbook
// destroyed without a commit leaves no file and any earlier one untouched.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/workbook/workbook.h"

namespace velmora::workbook {

namespace internal {
class XlsxWriter;
}

class StreamedWorkbook;

class StreamedSheet {
 public:
  const std::string& name() const { return name_; }

  // Rows count from 0 and come in ascending order; the cells of one row in
  // any order. A number format ("0.00", "m/d/yyyy h:mm") is shared by every
  // cell that uses it; empty is the general format.
  void setText(std::uint32_t row, std::uint16_t column, const std::string& text);
  void setNumber(std::uint32_t row, std::uint16_t column, double value, const std::string& numberFormat = {});
  void setDateTime(std::uint32_t row, std::uint16_t column, double serial, const std::string& numberFormat);

  // Sizes the column at the commit to its widest cell as shown, as
  // Worksheet::autoFitColumn does; asked before the column's cells are set.
  void autoFitColumn(std::uint16_t column);

 private:
  friend class StreamedWorkbook;
  StreamedSheet(internal::XlsxWriter& writer, std::size_t position, std::string name)
      : writer_(writer), position_(position), name_(std::move(name)) {}
  void measure(std::uint16_t column, const Cell& cell);

  internal::XlsxWriter& writer_;
  std::size_t position_;
  std::string name_;
  std::map<std::uint16_t, std::size_t> fitted_;  // column -> widest shown text so far
};

class StreamedWorkbook {
 public:
  // Starts the workbook's temporary file beside `path` with the sheets, in
  // tab order. Names follow Workbook::addSheetInFront: cut to 31 UTF-16
  // units, empty ones numbered, a name a sheet cannot have or one used
  // twice refused with std::invalid_argument, as is an empty list. A read-only target fails
  // here, before anything is written. The commit notes the file in `changes`
  // (platform/core/file_changes.h), which must outlive the workbook.
  StreamedWorkbook(const std::filesystem::path& path, const std::vector<std::string>& sheetNames,
                   core::FileChanges& changes);
  ~StreamedWorkbook();
  StreamedWorkbook(const StreamedWorkbook&) = delete;
  StreamedWorkbook& operator=(const StreamedWorkbook&) = delete;

  // The sheets in tab order.
  std::size_t sheetCount() const { return sheets_.size(); }
  StreamedSheet& sheet(std::size_t position) { return *sheets_.at(position); }

  // Finishes the workbook and puts it in place of any file at the path.
  // Throws std::runtime_error or std::filesystem::filesystem_error naming
  // the path; the old file is then untouched.
  void commit();

 private:
  std::unique_ptr<internal::XlsxWriter> writer_;
  std::vector<std::unique_ptr<StreamedSheet>> sheets_;
  bool committed_ = false;
};

}  // namespace velmora::workbook
