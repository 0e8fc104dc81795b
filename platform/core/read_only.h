#pragma once

// The read-only state of a file: a file is read-only when its owner write
// bit (S_IWUSR) is clear. The test never asks access(2), which grants root
// everything. Linux deletes and renames ignore a file's own mode, so a
// delete that must not be forced tests the bit first.
//
// Links are followed: the state is that of the file a link points to.

#include <filesystem>

namespace velmora::core {

class FileChanges;

// True when the file exists and its owner write bit is clear; false for a
// missing file.
bool isReadOnly(const std::filesystem::path& file);

// Sets the owner write bit, leaving every other bit alone. Throws
// std::filesystem::filesystem_error when the file is missing or the mode
// cannot be changed.
void clearReadOnly(const std::filesystem::path& file);

enum class DeleteMode {
  Unforced,  // a read-only file is not deleted: fails with EACCES
  Forced,    // deleted whatever its mode
};

// Deletes a file; a missing file is not an error. Throws
// std::filesystem::filesystem_error on failure. A file it deletes is noted
// in `changes` (file_changes.h).
void deleteFile(const std::filesystem::path& file, DeleteMode mode, FileChanges& changes);

}  // namespace velmora::core
