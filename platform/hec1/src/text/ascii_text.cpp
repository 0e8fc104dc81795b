#include "platform/hec1/src/text/ascii_text.h"

namespace velmora::hec1 {

std::string printable(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code > 126) c = '?';
  }
  return shown;
}

std::string padRight(std::string_view text, std::size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

}  // namespace velmora::hec1
