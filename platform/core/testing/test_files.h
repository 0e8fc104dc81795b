#pragma once

// Test helpers, header-only: whole files read and written, the test
// program's fixture files, and the mode bits of a path.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace velmora::core::testing {

// The file's bytes; "" for a file that cannot be read.
inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

// A file of tests/fixtures in the folder of the test program.
inline std::filesystem::path fixturePath(const std::string& name) {
  return std::filesystem::path(VELMORA_TEST_SOURCE_DIR) / "tests" / "fixtures" / name;
}

inline mode_t modeBits(const std::filesystem::path& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

inline bool runningAsRoot() { return ::geteuid() == 0; }

}  // namespace velmora::core::testing
