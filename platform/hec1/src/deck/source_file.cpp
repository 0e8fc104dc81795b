#include "platform/hec1/src/deck/source_file.h"

#include <algorithm>
#include <cstdint>

#include "platform/base/ascii_text.h"
#include "platform/base/regular_file.h"

namespace velmora::hec1 {
namespace {

// Far beyond any deck: 64 MiB hold some 800,000 cards of 80 columns, so a
// larger file was never meant for the program.
constexpr std::uintmax_t kLargestDeck = 64 * 1024 * 1024;

}  // namespace

LineKind kindOf(const SourceLine& line) {
  if (line.text.empty()) return LineKind::Blank;
  if (line.text[0] == '*') return LineKind::Comment;
  return LineKind::Card;
}

std::vector<SourceLine> splitLines(std::string_view bytes) {
  std::vector<SourceLine> lines;
  lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  std::size_t start = 0;
  int number = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    const bool hasEnd = end != std::string_view::npos;
    if (!hasEnd) end = bytes.size();
    std::string_view text = bytes.substr(start, end - start);
    if (hasEnd && !text.empty() && text.back() == '\r') text.remove_suffix(1);
    text = base::trimmedEnd(text);
    lines.push_back(SourceLine{++number, std::string(text)});
    start = hasEnd ? end + 1 : end;
  }
  return lines;
}

bool readSourceFile(const std::filesystem::path& path, std::vector<SourceLine>& lines, std::string& reason) {
  try {
    lines = splitLines(base::readRegularFile(path, kLargestDeck, "an input deck"));
    return true;
  } catch (const base::FileReadError& error) {
    reason = error.why();
    return false;
  }
}

}  // namespace velmora::hec1
