// Our file format: how a file is recognised as ours (with plain reads, before
// SQLite ever touches it), how a new file is initialised, and how an existing
// one is opened. A file that is not ours is never opened by SQLite and never
// changed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/hecdss/src/library_state.h"

namespace velmora::hecdss {

constexpr int32_t kApplicationId = 0x48445351;  // "HDSQ"
// Format 2 (the one new files get) keeps a regular-series block's values
// only from its first to its last stored position; format 1 kept all 960.
// Both are read and written, each file in its own layout.
constexpr int32_t kFormatVersion = 2;
constexpr int32_t kOldestFormatVersion = 1;
constexpr const char* kLibraryVersionText = "SQ-2.0";

// "SQ01", "SQ02": the format text of a format version.
std::string formatText(int32_t version);

enum class FileKind { Missing, Empty, Ours, Foreign, NotRegular, Unreadable, ReadError };

struct FileInspection {
  FileKind kind = FileKind::Missing;
  int error = 0;  // errno of a read error
  int32_t version = 0;
};

// Classifies the file at path with plain reads only.
FileInspection inspectFile(const std::string& path);

// For a file whose header is ours: true when a read-only look at its schema
// finds exactly our objects. Never changes the file.
bool schemaLooksOurs(const std::string& path);

// ZOPEN_: opens or creates the named file. On status 0 file is set; on
// another status `failure` holds the text of the storage error that caused
// it (SQLite's, with the system's reason), or nothing when none did.
int32_t openDssFile(std::string_view name, std::unique_ptr<OpenFile>& file, std::string& failure);

// ZCLOSE_: syncs a file written through this open and closes it.
void closeDssFile(OpenFile& file);

}  // namespace velmora::hecdss
