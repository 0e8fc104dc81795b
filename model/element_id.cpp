/*
 * Two checks of an element ID. StationNameRule reports the first rule an ID breaks as an HEC-1
 * station name, and HasElementIdForm tests the narrower form of letters, digits and hyphens that
 * the editors give.
 */
#include "model/element_id.h"

#include "platform/base/ascii_text.h"

namespace velmora::model {

std::string StationNameRule(std::string_view id) {
  const std::string most = std::to_string(kElementIdMaxLength);
  if (id.empty()) return "an ID holds 1 to " + most + " characters, and this one is empty";
  if (id.size() > kElementIdMaxLength) {
    return "an ID holds 1 to " + most + " characters, and this one holds " + std::to_string(id.size());
  }
  for (const char ch : id) {
    const auto byte = static_cast<unsigned char>(ch);
    // The blank is tested before the printable range, which would exclude it too, so it gets its
    // own message: "AB CD" gives the blank rule.
    if (byte == ' ') return "an ID holds no blank";
    if (byte < 0x21 || byte > 0x7E) return "an ID holds only printable ASCII characters";
    // The HEC-1 program reads these as separators of its cards and records.
    if (byte == '/' || byte == '*' || byte == '=') return "an ID holds none of the characters / * =";
  }
  return {};
}

bool HasElementIdForm(std::string_view id) {
  if (id.empty() || id.size() > kElementIdMaxLength) return false;
  // Upper-casing lets "r-12" pass, while "1A" fails on its first character.
  const char first = base::upperAscii(id[0]);
  if (first < 'A' || first > 'Z') return false;
  for (const char ch : id.substr(1)) {
    const char c = base::upperAscii(ch);
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

}  // namespace velmora::model
