#pragma once

// Replacing a file so that it is never left half-written: the complete
// content goes to a temporary file in the target's folder, which is flushed
// to disk and renamed over the target. A failure at any step leaves the old
// file untouched and no temporary file behind.
//
// - The temporary file has no name while it is written (O_TMPFILE), so a
//   process killed on the way leaves nothing behind; it is given a name only
//   at the commit: linked under the target's name when there is no target
//   yet, else under a hidden name that is at once renamed over the target.
//   Where the file system refuses unnamed files, it is a named hidden file
//   ".<target>.XXXXXX" from the start, removed on every failure that the
//   process lives to see.
// - The new file keeps the mode bits of the file it replaces; a new file
//   gets the usual mode of a created file (0666 less the umask).
// - A link is replaced at the file it points to (unless the caller asks to
//   replace the link itself, as files of the user's temporary folder do).
// - A read-only target (owner write bit clear) fails with EACCES before
//   anything is written.
//
// Failures throw std::filesystem::filesystem_error naming the target.
//
// Many files replaced together are best replaced through a
// FileReplacementBatch (file_replacement_batch.h), which flushes them all
// in one step.
//
// A replacement notes its target in the FileChanges it is given
// (file_changes.h) the moment the new file takes the target's name, and
// only then.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string_view>
#include <vector>

#include "platform/core/internal/unique_fd.h"

namespace velmora::core {

class FileChanges;

enum class LinkHandling {
  ReplaceLinkedFile,  // a link at the target is followed; its file is replaced
  ReplaceLink,        // the link itself is replaced by the new file
};

// One replacement in progress. Create it, write the content (through write()
// or, for writers that only take a file name, into temporaryPath()), then
// commit(). Destroying it without a commit removes the temporary file.
class FileReplacement {
 public:
  // Noted in `changes` once committed; `changes` must outlive the
  // replacement.
  explicit FileReplacement(const std::filesystem::path& target, FileChanges& changes,
                           LinkHandling links = LinkHandling::ReplaceLinkedFile);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // The file that commit() replaces (a link resolved).
  const std::filesystem::path& target() const { return target_; }
  // Where a writer that writes by name writes the content: the unnamed
  // file's descriptor path (/proc/self/fd/<n>) or the named temporary file
  // beside the target. Valid until commit or destruction.
  const std::filesystem::path& temporaryPath() const { return temporary_; }

  // Appends bytes to the temporary file.
  void write(std::string_view bytes);

  // Flushes the temporary file to disk, sets its mode bits and gives it the
  // target's name. Content written into temporaryPath() by another writer
  // counts as long as that writer has closed the file.
  void commit();

 private:
  friend class FileReplacementBatch;

  // The steps of commit(), which a batch takes for many replacements at
  // once. Asks the system to start writing the content out, so that the
  // flushes of many files overlap.
  void startWriteOut() noexcept;
  // The content and the mode bits on disk.
  void flush();
  // Gives each flushed replacement its target's name. A failure throws,
  // naming its file; the replacements placed before it stay committed.
  static void putInPlace(const std::vector<FileReplacement*>& replacements);
  // Makes the names given in the folder durable.
  static void syncFolder(const std::filesystem::path& folder) noexcept;
  void discard() noexcept;

  std::filesystem::path target_;
  std::filesystem::path folder_;
  std::filesystem::path temporary_;
  bool unnamed_ = false;  // written through O_TMPFILE; temporary_ is its descriptor path
  internal::UniqueFd fd_;
  mode_t mode_ = 0;
  std::filesystem::path hidden_;  // the hidden name an unnamed file takes on its way over an old file
  FileChanges* changes_;          // never null
  bool committed_ = false;
};

// The whole content at once, noted in `changes` once in place.
void replaceFileContent(const std::filesystem::path& target, std::string_view content, FileChanges& changes,
                        LinkHandling links = LinkHandling::ReplaceLinkedFile);

// Content written to a stream; a stream left failed, or an exception from
// `write`, abandons the replacement (the exception propagates). Noted in
// `changes` once in place.
void replaceFileWith(const std::filesystem::path& target, const std::function<void(std::ostream&)>& write,
                     FileChanges& changes, LinkHandling links = LinkHandling::ReplaceLinkedFile);

// For writers that write a file by name (a workbook library, say): `write`
// writes the complete file at the path it is given and closes it. Noted in
// `changes` once in place.
void replaceFileByPath(const std::filesystem::path& target,
                       const std::function<void(const std::filesystem::path&)>& write, FileChanges& changes,
                       LinkHandling links = LinkHandling::ReplaceLinkedFile);

}  // namespace velmora::core
