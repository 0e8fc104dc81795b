#include "platform/core/file_replacement_batch.h"

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace velmora::core {
namespace {

// The files a batch holds open: a quarter of what the process may open, so
// that the rest of the program keeps room.
std::size_t filesHeldOpenAtMost() {
  constexpr std::size_t kLeast = 1;
  constexpr std::size_t kMost = 16384;
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kMost;
  return std::clamp<std::size_t>(static_cast<std::size_t>(limit.rlim_cur / 4), kLeast, kMost);
}

bool outOfDescriptors(const std::filesystem::filesystem_error& error) {
  return error.code().value() == EMFILE || error.code().value() == ENFILE;
}

}  // namespace

FileReplacementBatch::FileReplacementBatch(FileChanges& changes, LinkHandling links)
    : links_(links), changes_(changes), filesPerGroup_(filesHeldOpenAtMost()) {}

// The files of a group not committed are dropped with their replacements.
FileReplacementBatch::~FileReplacementBatch() = default;

void FileReplacementBatch::checkUsable() const {
  if (committed_) throw std::logic_error("the file replacement batch was already committed");
  if (failed_) throw std::logic_error("the file replacement batch failed");
}

void FileReplacementBatch::add(const std::filesystem::path& target, std::string_view content) {
  checkUsable();
  try {
    if (group_.size() >= filesPerGroup_) commitGroup();
    std::unique_ptr<FileReplacement> replacement;
    try {
      replacement = std::make_unique<FileReplacement>(target, changes_, links_);
    } catch (const std::filesystem::filesystem_error& error) {
      // Other parts of the program hold more descriptors than the batch
      // left them: the group so far goes now.
      if (!outOfDescriptors(error) || group_.empty()) throw;
      commitGroup();
      replacement = std::make_unique<FileReplacement>(target, changes_, links_);
    }
    replacement->write(content);
    group_.push_back(std::move(replacement));
  } catch (...) {
    fail();
    throw;
  }
}

void FileReplacementBatch::fail() noexcept {
  failed_ = true;
  group_.clear();
  // Files of the group renamed before the failure stay renamed.
  for (const std::filesystem::path& folder : folders_) FileReplacement::syncFolder(folder);
}

void FileReplacementBatch::commitGroup() {
  for (const auto& replacement : group_) replacement->startWriteOut();
  std::vector<FileReplacement*> flushed;
  flushed.reserve(group_.size());
  for (const auto& replacement : group_) {
    replacement->flush();
    flushed.push_back(replacement.get());
  }
  for (const auto& replacement : group_) {
    if (std::find(folders_.begin(), folders_.end(), replacement->folder_) == folders_.end()) {
      folders_.push_back(replacement->folder_);
    }
  }
  FileReplacement::putInPlace(flushed);
  group_.clear();
}

void FileReplacementBatch::commit() {
  checkUsable();
  try {
    commitGroup();
  } catch (...) {
    fail();
    throw;
  }
  committed_ = true;
  for (const std::filesystem::path& folder : folders_) FileReplacement::syncFolder(folder);
}

}  // namespace velmora::core
