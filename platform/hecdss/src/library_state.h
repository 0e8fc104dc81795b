// Process-wide state of the library: the option table, the message level,
// program name and pending tag, the busy timeout, the input/output units and
// the registry of open files. Every exported call holds the one mutex for its
// whole length, so nothing here is touched by two threads at once.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/hecdss/src/sqlite_connection.h"

namespace velmora::hecdss {

constexpr int32_t kTableMarker = 6;  // position 1 of an open file table
constexpr int32_t kTableSize = 600;
constexpr int32_t kDefaultBusyMs = 10000;

// One file opened through ZOPEN_.
struct OpenFile {
  std::unique_ptr<Connection> connection;
  std::string name;  // as the caller gave it, trimmed
  std::string path;  // absolute
  dev_t device = 0;
  ino_t inode = 0;
  bool readOnly = false;
  int32_t format = 0;    // the file's format version
  bool created = false;  // this open created the file
  bool written = false;  // something was written through this open
  int32_t serial = 0;
  int32_t lastStatus = 0;
  std::string lastError;
  int64_t lastRecord = 0;  // id of the record the last call found, 0 for none
};

struct LibraryState {
  std::mutex mutex;
  std::map<std::string, std::pair<std::string, int32_t>> options;
  int32_t messageLevel = 1;
  std::string programName;
  std::optional<std::string> pendingTag;
  int32_t busyTimeoutMs = kDefaultBusyMs;
  std::map<int32_t, int> units;                  // unit number -> descriptor
  std::vector<std::unique_ptr<OpenFile>> files;  // handle k is files[k - 1]
  int32_t serialCounter = 0;
  // The table of the last ZOPEN_ when it failed, and the text of the
  // storage error behind the failure, which ERRO answers on that table.
  const int32_t* failedOpenTable = nullptr;
  std::string openFailure;
};

LibraryState& state();

// The open file of a table that passes the check of position 1, handle and
// serial; null otherwise.
OpenFile* openFileOf(const int32_t* table);

// Writes one message line to unit 6 when the level allows it.
void message(int level, std::string_view text);

// Puts a file into the registry and fills the table; returns the handle.
void registerOpenFile(std::unique_ptr<OpenFile> file, int32_t* table);
// Removes the table's file from the registry (the table must have passed the check).
std::unique_ptr<OpenFile> unregisterOpenFile(const int32_t* table);

// True when some open table of this process has the file (device, inode) open.
bool isOpenDatabase(dev_t device, ino_t inode);

}  // namespace velmora::hecdss
