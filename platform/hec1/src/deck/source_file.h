#pragma once
// The deck as lines: read as bytes, split at LF with one CR before it
// removed, trailing blanks dropped. Lines are numbered from 1, counting every
// line of the file as an editor does.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::hec1 {

struct SourceLine {
  int number = 0;
  std::string text;  // without the line end and trailing blanks
};

enum class LineKind {
  Blank,    // empty after trailing blanks are removed
  Comment,  // begins with "*"
  Card,     // anything else; its code is columns 1-2
};

LineKind kindOf(const SourceLine& line);

std::vector<SourceLine> splitLines(std::string_view bytes);

// Reads the whole file; only a regular file of at most 64 MiB is read (a
// FIFO or a folder is refused without blocking). On failure returns false
// and the reason ("a folder, not a regular file", the system's reason).
bool readSourceFile(const std::filesystem::path& path, std::vector<SourceLine>& lines, std::string& reason);

}  // namespace velmora::hec1
