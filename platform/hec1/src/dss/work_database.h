#pragma once
// The work database: the HEC-DSS file of the DSS= argument, through which
// the program reads its input hydrographs (ZR) and stores its results (ZW).
//
// WorkDatabase is the interface the run driver uses; HecDssWorkDatabase
// implements it over libheclib60. An open database is closed by close() or
// by the destructor, so every exit path closes the file.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/hec1/src/time/time_base.h"

namespace velmora::hec1 {

class WorkDatabase {
 public:
  virtual ~WorkDatabase() = default;

  // Opens the file, creating it when it does not exist. Returns the
  // library status (0 when opened).
  virtual int open(const std::string& path) = 0;

  // Reads `count` values of a regular series from `start`. Returns the
  // library status: 0 when at least one value of the window is stored, 5
  // when none is (the record may not exist). Missing values read as -901.
  virtual int readRegular(const std::string& pathname, Minutes start, int count, std::vector<float>& values,
                          std::string& units) = 0;

  // Stores a regular series from `start`, replacing a record of that name.
  // Returns the library status (0 when stored).
  virtual int storeRegular(const std::string& pathname, Minutes start, const std::vector<float>& values,
                           const std::string& units, const std::string& type) = 0;

  virtual void close() = 0;

  // Why the last open, read or store failed, as the library tells it: its text and
  // the system's reason ("disk I/O error: No space left on device"), or for
  // a file the library could open only for reading, the system's reason why
  // it cannot be written ("the file cannot be written: Permission denied");
  // "" when nothing more than the status is known.
  virtual std::string failureReason() { return {}; }
};

// The database over libheclib60.
std::unique_ptr<WorkDatabase> makeHecDssWorkDatabase();

// Why the work database at `path` could not be opened with the library's
// `status`, which alone does not say: what stands at the path instead of a
// file ("a folder, not a regular file"), the system's reason ("Too many
// levels of symbolic links", "Permission denied"), or what the status
// means. Empty when nothing more is known.
std::string openFailureReason(const std::filesystem::path& path, int status);

}  // namespace velmora::hec1
