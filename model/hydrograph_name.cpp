#include "model/hydrograph_name.h"

#include "platform/base/ascii_text.h"

namespace velmora::model {

std::string_view HydrographNameOnCards(std::string_view name) { return name.substr(0, kHydrographNameCharacters); }

std::string HydrographNameKey(std::string_view name) {
  std::string key;
  for (const char ch : HydrographNameOnCards(name)) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte > 0x7E) return {};
    if (ch != ' ') key += base::upperAscii(ch);
  }
  return key;
}

std::string HydrographNamesCompared() {
  return "by their first " + std::to_string(kHydrographNameCharacters) + " characters, letter case and blanks ignored";
}

}  // namespace velmora::model
