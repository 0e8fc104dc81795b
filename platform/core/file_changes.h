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
// reference past their call. Every writer takes the record it notes in and
// has no default for it, so a writer that is not handed one does not
// compile; a write that nobody reports (the desktop program's own saves, a
// test's) is handed notRecorded(). Not for use from several threads at
// once, notRecorded() excepted.

#include <filesystem>
#include <set>
#include <vector>

namespace velmora::core {

class FileChanges {
 public:
  FileChanges() = default;

  void noteWritten(const std::filesystem::path& file);
  void noteRemoved(const std::filesystem::path& file);

  // The files written, and the files removed and not written again, each in
  // the order of their paths.
  std::vector<std::filesystem::path> written() const;
  std::vector<std::filesystem::path> removed() const;

  void clear();

 private:
  friend FileChanges& notRecorded();
  struct KeepsNothing {};
  explicit FileChanges(KeepsNothing) : keeps_(false) {}

  bool keeps_ = true;
  std::set<std::filesystem::path> written_;
  std::set<std::filesystem::path> removed_;
};

// The record of writes that nobody reports: it keeps nothing (its lists
// stay empty), so it may be handed to writers on any thread.
FileChanges& notRecorded();

}  // namespace velmora::core
