#pragma once

// Reading the engine's input files line by line: the county table files and
// the historical precipitation file. Their layouts are fixed-column
// (platform/core/fixed_field_reader.h reads the fields of a line).
//
// A TableFileLines reads its whole file when it is made and hands out its
// lines; it is not copyable. Only a regular file of at most
// kLargestEngineInputFile bytes is read (platform/base/regular_file.h): a
// folder, a FIFO, a device or a larger file "cannot be opened", so a read
// never blocks and never fills the memory. A file that cannot be read is
// kept in the engine state with the system's reason, which the export's
// failure then gives.

#include <cstddef>
#include <optional>
#include <string>

namespace velmora::engine {

class TableFileLines {
 public:
  explicit TableFileLines(const std::string& path);
  TableFileLines(const TableFileLines&) = delete;
  TableFileLines& operator=(const TableFileLines&) = delete;

  bool isOpen() const { return open_; }

  // The next line without its line end ("\n", "\r\n"; a final line end adds
  // no line). Only the first kKeptColumns columns are kept: every layout
  // ends well before them. Nothing at the end of the file, after a read
  // error, or when the file is not open.
  std::optional<std::string> next();

  // Passes over header lines, whatever they hold. False when the file ends
  // first.
  bool skip(std::size_t lines);

  // True when reading stopped on an input error rather than at the end (an
  // error reading the file now shows when it is opened).
  bool failed() const { return false; }

  void close();

  static constexpr std::size_t kKeptColumns = 256;

 private:
  std::string content_;
  std::size_t position_ = 0;
  bool open_ = false;
};

}  // namespace velmora::engine
