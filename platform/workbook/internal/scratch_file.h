#pragma once

// Bytes set aside on disk while a workbook is written, and copied into it
// at the end: the deflated rows of its sheets. The file has no name (it is
// made with O_TMPFILE, or named and at once removed where the file system
// has no unnamed files), so it goes with its descriptor, however the
// process ends. It lies in the workbook's own folder, not in a system
// folder that may be memory, and is made only once something is set aside.
//
// Failures throw std::filesystem::filesystem_error naming the workbook's
// file, with the system's reason.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string_view>

#include "platform/workbook/internal/zip_writer.h"

namespace velmora::workbook::internal {

class ScratchFile {
 public:
  // `workbook` is the file the data is for; the scratch file is made in
  // its folder.
  explicit ScratchFile(std::filesystem::path workbook) : workbook_(std::move(workbook)) {}
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Appends the bytes and returns where they start; threads may append at
  // once.
  std::uint64_t append(std::string_view bytes);
  // Hands `length` bytes from `offset` to `out`, a piece at a time.
  void copy(std::uint64_t offset, std::uint64_t length, const ByteSink& out) const;

 private:
  void open();

  std::filesystem::path workbook_;
  std::mutex appending_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace velmora::workbook::internal
