// Shared frame of the exported functions: the process-wide lock, the check
// of the file table, and the translation of failures into statuses. No C++
// exception leaves an exported function.
#pragma once

#include <cstdint>
#include <exception>
#include <mutex>
#include <string>

#include "platform/hecdss/src/library_state.h"
#include "platform/hecdss/src/sqlite_connection.h"

namespace velmora::hecdss {

constexpr int32_t kStatusUnwritable = 40;
constexpr int32_t kStatusStorage = 41;
constexpr int32_t kStatusBadTable = 43;

// Which answers of a call its message at level 1 reports.
enum class Reported {
  StatusesAboveTen,  // every status above 10
  FailuresOnly,      // an answer that is no status (ZDTYPE's type numbers): only a failed call
};

// Runs body(file) for a table that passes the check; 43 otherwise. A storage
// failure becomes 40 (writing calls that could not lock or write) or 41. The
// status is kept as the table's last status.
template <class Body>
int32_t onTable(int32_t* table, bool writing, const char* function, Body&& body,
                Reported reported = Reported::StatusesAboveTen) {
  OpenFile* file = openFileOf(table);
  if (file == nullptr) {
    message(1, std::string(function) + ": file table not open");
    return kStatusBadTable;
  }
  int32_t status = kStatusStorage;
  bool storageFailure = false;
  try {
    status = body(*file);
  } catch (const StorageError& error) {
    file->lastError = error.what();
    storageFailure = true;
    status = writing && (error.busy() || error.unwritable()) ? kStatusUnwritable : kStatusStorage;
  } catch (const std::exception& error) {
    file->lastError = error.what();
    storageFailure = true;
    status = kStatusStorage;
  }
  file->lastStatus = status;
  const int32_t magnitude = status < 0 ? -status : status;
  if (reported == Reported::FailuresOnly ? storageFailure : magnitude > 10) {
    message(1, std::string(function) + " status " + std::to_string(status) +
                   (storageFailure ? ": " + file->lastError : std::string()));
  }
  return status;
}

// Holds the process-wide lock for one exported call.
using CallLock = std::lock_guard<std::mutex>;

}  // namespace velmora::hecdss
