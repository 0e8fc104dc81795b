#include "viewer/render/internal/listing_lines.h"

namespace velmora::viewer::internal {

bool readListingLine(std::istream& in, std::string& line, std::size_t maxLength, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::streambuf* buffer = in.rdbuf();
  using Traits = std::char_traits<char>;
  Traits::int_type next = buffer->sgetc();
  if (Traits::eq_int_type(next, Traits::eof())) {
    in.setstate(std::ios::eofbit);
    return false;
  }
  while (!Traits::eq_int_type(next, Traits::eof())) {
    const char character = Traits::to_char_type(next);
    buffer->sbumpc();
    if (character == '\n') return true;
    if (character == '\r') {
      if (Traits::eq_int_type(buffer->sgetc(), Traits::to_int_type('\n'))) buffer->sbumpc();
      return true;
    }
    line.push_back(character);
    if (maxLength != std::string::npos && line.size() > maxLength) {
      tooLong = true;
      return true;
    }
    next = buffer->sgetc();
  }
  in.setstate(std::ios::eofbit);
  return true;
}

}  // namespace velmora::viewer::internal
