#include "engine/internal/deck_file.h"

namespace velmora::engine {

DeckFile::~DeckFile() { close(); }

bool DeckFile::create(const std::string& path) {
  close();
  // A NUL inside the path would silently name another file.
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  file_ = std::fopen(path.c_str(), "wb");
  incomplete_ = false;
  return file_ != nullptr;
}

void DeckFile::writeLine(std::string_view line) {
  if (file_ == nullptr) return;
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fputs("\r\n", file_) == EOF) {
    incomplete_ = true;
  }
}

bool DeckFile::close() {
  if (file_ == nullptr) return true;
  bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  bool complete = closed && !incomplete_;
  incomplete_ = false;
  return complete;
}

}  // namespace velmora::engine
