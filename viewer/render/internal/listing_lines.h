#pragma once
// Line reading shared by the listing renderer and the listing recognition.

#include <cstddef>
#include <istream>
#include <string>

namespace velmora::viewer::internal {

// Reads the next line of `in` into `line`, without its end. A line ends at
// CR LF, LF or a lone CR (the printer files of old HEC-1 runs use CR LF;
// files copied through other systems may have either). A last line without
// an end is still a line; a file that ends with a line end has no empty line
// after it. Returns false at the end of the input.
//
// When `maxLength` is given and a line is longer, reading stops after
// `maxLength + 1` characters and `tooLong` is set; the rest of the line is
// left unread.
bool readListingLine(std::istream& in, std::string& line, std::size_t maxLength, bool& tooLong);

inline bool readListingLine(std::istream& in, std::string& line) {
  bool tooLong = false;
  return readListingLine(in, line, std::string::npos, tooLong);
}

}  // namespace velmora::viewer::internal
