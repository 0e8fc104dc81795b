#pragma once

// Reading the engine's input files line by line: the county table files and
// the historical precipitation file. Their layouts are fixed-column
// (platform/core/fixed_field_reader.h reads the fields of a line).
//
// A TableFileLines owns its open file and closes it when destroyed or when
// close() is called; it is not copyable. Only a regular file is opened (a
// folder or a device is "cannot be opened"), so a read never blocks.

#include <cstddef>
#include <fstream>
#include <optional>
#include <string>

namespace velmora::engine {

class TableFileLines {
 public:
  explicit TableFileLines(const std::string& path);
  TableFileLines(const TableFileLines&) = delete;
  TableFileLines& operator=(const TableFileLines&) = delete;

  bool isOpen() const { return file_.is_open(); }

  // The next line without its line end ("\n", "\r\n"; a final line end adds
  // no line). Only the first kKeptColumns columns are kept: every layout
  // ends well before them. Nothing at the end of the file, after a read
  // error, or when the file is not open.
  std::optional<std::string> next();

  // Passes over header lines, whatever they hold. False when the file ends
  // first.
  bool skip(std::size_t lines);

  // True when reading stopped on an input error rather than at the end.
  bool failed() const { return failed_; }

  void close();

  static constexpr std::size_t kKeptColumns = 256;

 private:
  std::ifstream file_;
  bool failed_ = false;
};

// True when the line holds nothing but blanks.
bool isBlankLine(const std::string& line);

}  // namespace velmora::engine
