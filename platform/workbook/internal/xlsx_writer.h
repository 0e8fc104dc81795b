#pragma once

// The one writer of the program's .xlsx files, behind Workbook::save and
// StreamedWorkbook. Each sheet takes its rows in ascending order (the
// cells of a row in any order) and turns them into XML at once; the XML is
// deflated as it comes, and what does not fit in memory waits in a scratch
// file beside the workbook until the commit, which writes the whole
// package through a file replacement: a failure at any point leaves no
// file and any earlier one untouched.
//
// The package holds what a spreadsheet needs to show the cells as they
// were written: the sheets in tab order (the first one selected), their
// cells, their column widths, one cell style per number format, and the
// shared-string table when texts are shared.
//
// The sheets' XML is deflated beside the caller's thread, each sheet in
// order in a queue of its own (ordered_tasks.h): the bytes are those of
// deflating every sheet alone, whatever the number of threads.
//
// Cell values: a number as the shortest text that reads back as the same
// double; a number that is not finite, which a sheet cannot hold, as the
// error value #NUM!; a text with the characters XML cannot carry written
// as _xHHHH_ escapes, and every "_" that would begin such an escape in the
// written text escaped in turn, so that it reads back as written; bytes
// that do not form UTF-8 are left out. An empty text writes no cell.
//
// Refused with std::runtime_error naming the workbook's file, before
// anything of the cell is written: a cell beyond the 1048576 rows and 16384
// columns of a sheet, a text of more than 32767 characters, a row before
// one already written. A failure of the scratch file or of the workbook's
// own file throws std::filesystem::filesystem_error naming the workbook's
// file with the system's reason; the writer then writes nothing more.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/file_replacement.h"

namespace velmora::workbook::internal {

class OrderedTasks;
class ScratchFile;

// How text cells hold their texts.
enum class TextCells {
  Shared,  // in the workbook's table of texts, each text once (kept in memory until the commit)
  Inline,  // in the cell itself: nothing is kept for a sheet of any size
};

class XlsxWriter {
 public:
  // Starts the temporary file of the workbook at `path`; a read-only target
  // fails here, and so does a workbook without sheets, which no spreadsheet
  // opens. The sheet names, in tab order, are taken as they are
  // (newSheetName makes them). The commit notes the file in `changes`.
  XlsxWriter(const std::filesystem::path& path, const std::vector<std::string>& sheetNames, TextCells texts,
             core::FileChanges& changes);
  ~XlsxWriter();
  XlsxWriter(const XlsxWriter&) = delete;
  XlsxWriter& operator=(const XlsxWriter&) = delete;

  // Rows and columns count from 0. A cell written twice in its row keeps
  // the second value. `numberFormat` empty is the general format.
  void setText(std::size_t sheet, std::uint32_t row, std::uint16_t column, std::string_view text);
  void setNumber(std::size_t sheet, std::uint32_t row, std::uint16_t column, double value,
                 std::string_view numberFormat);
  // A column's width in characters of the default font.
  void setColumnWidth(std::size_t sheet, std::uint16_t column, double width);

  // Writes the package and puts it in place of any file at the path.
  void commit();

 private:
  struct Sheet;

  Sheet& sheetFor(std::size_t sheet, std::uint32_t row, std::uint16_t column);
  std::uint16_t styleFor(std::string_view numberFormat);
  // Runs a step that writes: a failure leaves the writer broken and names
  // the workbook's file.
  template <class Step>
  void writing(Step step);
  void flushXml(Sheet& sheet);
  // Deflates a piece of the sheet's XML, in the sheet's queue.
  void deflate(Sheet& sheet, std::string_view xml);
  std::string spareXmlBuffer();
  void writeRow(Sheet& sheet);
  void finishSheet(Sheet& sheet);
  void writePackage();
  [[noreturn]] void refuse(const Sheet& sheet, std::uint32_t row, std::uint16_t column, const std::string& why) const;

  core::FileReplacement replacement_;
  TextCells texts_;
  std::unique_ptr<ScratchFile> scratch_;
  std::vector<std::unique_ptr<Sheet>> sheets_;
  std::vector<std::string> formats_;  // style k + 1 has format k
  std::string lastFormat_;            // the format asked last, and its style
  std::uint16_t lastStyle_ = 0;
  std::unordered_map<std::string, std::uint32_t> sharedIndex_;
  std::vector<std::string> sharedTexts_;  // as their <t> elements
  std::uint64_t sharedUses_ = 0;
  bool broken_ = false;  // a write failed: nothing more may be written
  bool committed_ = false;
  std::mutex spareMutex_;
  std::vector<std::string> spareXml_;  // buffers of XML already deflated
  // Last, so that its threads end before what their tasks use goes.
  std::unique_ptr<OrderedTasks> compression_;
};

}  // namespace velmora::workbook::internal
