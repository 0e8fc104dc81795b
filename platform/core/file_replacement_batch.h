#pragma once

// Replacing many files together, each as FileReplacement replaces one
// (file_replacement.h): after a failure, a crash or a kill each target is
// whole, its old content or its new, and no temporary file is left behind.
// What the batch saves is the flushing: instead of two flushes per file
// (its content, then its folder), the contents of all files are written
// first, flushed together, then the files are renamed into place, and each
// folder is flushed once at the end.
//
// Every file of the batch is held open until it is renamed, so a batch of
// more files than the process can keep open (a quarter of its descriptor
// limit) is committed in groups as it goes, each group flushed and renamed
// together: a failure then leaves the groups already renamed in place.
// Within one group, and in a batch that is one group, a failure leaves
// every old file untouched.
//
// A batch notes each file in the FileChanges it is given (file_changes.h)
// as it is renamed into place, so after a failure that holds exactly the
// files of the groups renamed.
//
// Failures throw std::filesystem::filesystem_error naming the file that
// failed. A failure, or destroying the batch without a commit, drops every
// file not yet renamed.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/file_replacement.h"

namespace velmora::core {

class FileReplacementBatch {
 public:
  // Noted in `changes`, which must outlive the batch.
  explicit FileReplacementBatch(FileChanges& changes, LinkHandling links = LinkHandling::ReplaceLinkedFile);
  ~FileReplacementBatch();
  FileReplacementBatch(const FileReplacementBatch&) = delete;
  FileReplacementBatch& operator=(const FileReplacementBatch&) = delete;

  // Writes the whole new content of `target` to its temporary file. A
  // read-only target fails here, as FileReplacement fails.
  void add(const std::filesystem::path& target, std::string_view content);

  // Flushes and renames every file added since the last group, then
  // flushes their folders.
  void commit();

  // How many files are held open at most before a group is committed.
  std::size_t filesPerGroup() const { return filesPerGroup_; }

 private:
  void commitGroup();
  void checkUsable() const;
  // Drops the files not yet renamed and flushes the folders of those that were.
  void fail() noexcept;

  LinkHandling links_;
  FileChanges& changes_;
  std::size_t filesPerGroup_;
  std::vector<std::unique_ptr<FileReplacement>> group_;
  std::vector<std::filesystem::path> folders_;  // of the files renamed, each once
  bool failed_ = false;
  bool committed_ = false;
};

}  // namespace velmora::core
