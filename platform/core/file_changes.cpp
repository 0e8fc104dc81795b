#include "platform/core/file_changes.h"

namespace velmora::core {

void FileChanges::noteWritten(const std::filesystem::path& file) {
  if (!keeps_) return;
  removed_.erase(file);
  written_.insert(file);
}

void FileChanges::noteRemoved(const std::filesystem::path& file) {
  if (!keeps_) return;
  written_.erase(file);
  removed_.insert(file);
}

std::vector<std::filesystem::path> FileChanges::written() const { return {written_.begin(), written_.end()}; }

std::vector<std::filesystem::path> FileChanges::removed() const { return {removed_.begin(), removed_.end()}; }

void FileChanges::clear() {
  if (!keeps_) return;
  written_.clear();
  removed_.clear();
}

FileChanges& notRecorded() {
  static FileChanges record{FileChanges::KeepsNothing{}};
  return record;
}

}  // namespace velmora::core
