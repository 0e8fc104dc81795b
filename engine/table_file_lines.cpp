#include "engine/internal/table_file_lines.h"

#include <filesystem>
#include <system_error>

namespace velmora::engine {

TableFileLines::TableFileLines(const std::string& path) {
  // A path holding a NUL would name a shorter path than the one given.
  if (path.find('\0') != std::string::npos) return;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return;
  file_.open(path, std::ios::binary);
}

std::optional<std::string> TableFileLines::next() {
  if (!file_.is_open()) return std::nullopt;
  std::string line;
  bool any = false;
  char c = 0;
  while (file_.get(c)) {
    any = true;
    if (c == '\n') break;
    if (line.size() < kKeptColumns) line.push_back(c);
  }
  if (file_.bad()) {
    failed_ = true;
    return std::nullopt;
  }
  if (!any) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

bool TableFileLines::skip(std::size_t lines) {
  for (std::size_t k = 0; k < lines; ++k) {
    if (!next()) return false;
  }
  return true;
}

void TableFileLines::close() {
  if (file_.is_open()) file_.close();
}

bool isBlankLine(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

}  // namespace velmora::engine
