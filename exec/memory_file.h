#pragma once

// MemoryFile: a file that lives in memory only, never on a disk (memfd).
// It is written through its descriptor, or by a library that opens its
// path under /proc/self/fd, and read back whole. The descriptor is closed
// with the object and is not inherited by programs this process starts,
// unless it is handed to one as a standard stream.

#include <cstddef>
#include <limits>
#include <string>

namespace velmora::exec {

class MemoryFile {
 public:
  // The name shows only in the process's list of descriptors. Throws
  // std::system_error when the system gives no such file.
  explicit MemoryFile(const char* name);
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  ~MemoryFile();

  int descriptor() const { return fd_; }
  std::string path() const;

  // What the file holds, its first `limit` bytes at most.
  std::string content(std::size_t limit = std::numeric_limits<std::size_t>::max()) const;

 private:
  int fd_;
};

}  // namespace velmora::exec
