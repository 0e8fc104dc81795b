#pragma once

// The HEC-1 input deck being written: one text file whose lines end with CR
// LF. Lines are written at their natural length, never padded.
//
// A DeckFile owns its open file and closes it when destroyed. It is not
// copyable. Writing into a closed deck does nothing (the executor always
// opens the deck first). A line that cannot be written (disk full), or
// one an export lost to a failure before it was written, is remembered, so
// that closing reports the deck as incomplete.

#include <cstdio>
#include <string>
#include <string_view>

namespace velmora::engine {

class DeckFile {
 public:
  DeckFile() = default;
  ~DeckFile();
  DeckFile(const DeckFile&) = delete;
  DeckFile& operator=(const DeckFile&) = delete;

  // Closes a deck still open (what it holds stays as written), then creates
  // the file at path, replacing a file of that name. False when it cannot be
  // created; no deck is then open.
  bool create(const std::string& path);

  // Writes one line and its CR LF.
  void writeLine(std::string_view line);

  // The open deck lacks what an export failed to write; close reports it.
  void markIncomplete() noexcept {
    if (file_ != nullptr) incomplete_ = true;
  }

  // Closes the deck. True when every line reached the file; also true when
  // no deck was open.
  bool close();

  bool isOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  bool incomplete_ = false;
};

}  // namespace velmora::engine
