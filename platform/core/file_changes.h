#pragma once

// The files one task (an analysis run, say) wrote and removed, as the
// writers note them themselves: a file replacement notes its target once it
// is in place, a delete the file it removed (file_replacement.h,
// read_only.h), and a caller that has a file written by other means (a
// library, a child process) notes what that wrote. Nothing is found by
// looking at a folder, so a file another program changes meanwhile is not
// among them.
//
// A file written after it was removed counts as written, one removed after
// it was written as removed: each file is in one list, by what the task did
// to it last. Paths are kept as the writers give them (the output folder's
// are absolute), each once.
//
// The task owns its record and hands it to its writers, which keep no
// reference past their call. Not for use from several threads at once.

#include <filesystem>
#include <set>
#include <vector>

namespace velmora::core {

class FileChanges {
 public:
  void noteWritten(const std::filesystem::path& file);
  void noteRemoved(const std::filesystem::path& file);

  // The files written, and the files removed and not written again, each in
  // the order of their paths.
  std::vector<std::filesystem::path> written() const;
  std::vector<std::filesystem::path> removed() const;

  void clear();

 private:
  std::set<std::filesystem::path> written_;
  std::set<std::filesystem::path> removed_;
};

}  // namespace velmora::core
