#include "engine/internal/table_file_lines.h"

#include <algorithm>

#include "engine/internal/engine_state.h"
#include "engine/velmora_engine.h"
#include "platform/base/regular_file.h"

namespace velmora::engine {

TableFileLines::TableFileLines(const std::string& path) {
  try {
    content_ = base::readRegularFile(path, kLargestEngineInputFile, "a county table or storm file");
    open_ = true;
  } catch (const base::FileReadError& error) {
    // Reported by the caller as a file that is not available; the export
    // adds the system's reason.
    engineState().unreadableFile = EngineState::UnreadableFile{path, error.why()};
  }
}

std::optional<std::string> TableFileLines::next() {
  if (!open_ || position_ >= content_.size()) return std::nullopt;
  std::size_t end = content_.find('\n', position_);
  if (end == std::string::npos) end = content_.size();
  std::string line = content_.substr(position_, std::min(end - position_, kKeptColumns + 1));
  position_ = end + 1;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kKeptColumns) line.resize(kKeptColumns);
  return line;
}

bool TableFileLines::skip(std::size_t lines) {
  for (std::size_t k = 0; k < lines; ++k) {
    if (!next()) return false;
  }
  return true;
}

void TableFileLines::close() {
  open_ = false;
  content_.clear();
}

}  // namespace velmora::engine
