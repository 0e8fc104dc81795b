#include "platform/core/read_only.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/file_changes.h"
#include "platform/core/internal/system_failure.h"

namespace velmora::core {

using internal::throwFileError;

bool isReadOnly(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return false;
  return (info.st_mode & S_IWUSR) == 0;
}

void clearReadOnly(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) throwFileError("Cannot examine the file", file);
  if ((info.st_mode & S_IWUSR) != 0) return;
  if (::chmod(file.c_str(), (info.st_mode & 07777) | S_IWUSR) != 0) {
    throwFileError("Cannot clear the read-only state of the file", file);
  }
}

void deleteFile(const std::filesystem::path& file, DeleteMode mode, FileChanges& changes) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) {
    if (errno == ENOENT) return;
    throwFileError("Cannot examine the file", file);
  }
  if (mode == DeleteMode::Unforced && S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0) {
    throwFileError("The file is read-only", file, EACCES);
  }
  if (::unlink(file.c_str()) != 0) {
    if (errno == ENOENT) return;
    throwFileError("Cannot delete the file", file);
  }
  changes.noteRemoved(file);
}

}  // namespace velmora::core
