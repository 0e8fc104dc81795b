#pragma once

// Test helpers, header-only: whole files read and written, the first line
// where two texts differ, the test program's fixture files, and the mode
// bits of a path.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace velmora::base::testing {

// The file's bytes; "" for a file that cannot be read.
inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

// The first line where two texts differ, as "before: <line>" and
// "after:  <line>" on two lines; "" when they are the same.
inline std::string firstDifference(const std::string& expected, const std::string& actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  if (at == expected.size() && at == actual.size()) return {};
  const std::size_t line = expected.rfind('\n', at == 0 ? 0 : at - 1);
  const std::size_t start = line == std::string::npos ? 0 : line + 1;
  return "before: " + expected.substr(start, expected.find('\n', at) - start) +
         "\nafter:  " + actual.substr(start, actual.find('\n', at) - start);
}

// A file of tests/fixtures in the folder of the test program.
inline std::filesystem::path fixturePath(const std::string& name) {
  return std::filesystem::path(VELMORA_TEST_SOURCE_DIR) / "tests" / "fixtures" / name;
}

// Tests that compare what the code writes with a reviewed file (a golden
// deck, an expected results file) write it instead, under the reviewed
// file's name, into the folder VELMORA_WRITE_GOLDEN names: after a
// deliberate change, run them with it set, review the new files line by
// line and copy them over the old ones.
inline constexpr const char* kWriteGoldenVariable = "VELMORA_WRITE_GOLDEN";

// Where to write the reviewed file `name` anew; nullopt when the variable is
// not set and the test compares.
inline std::optional<std::filesystem::path> goldenFileToWrite(const std::string& name) {
  const char* folder = std::getenv(kWriteGoldenVariable);
  if (folder == nullptr || *folder == '\0') return std::nullopt;
  std::filesystem::create_directories(folder);
  return std::filesystem::path(folder) / name;
}

inline mode_t modeBits(const std::filesystem::path& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

inline bool runningAsRoot() { return ::geteuid() == 0; }

}  // namespace velmora::base::testing
