#include "model/hydrograph_name.h"

#include <algorithm>

#include "platform/base/ascii_text.h"

namespace velmora::model {

std::string_view HydrographNameOnCards(std::string_view name) { return name.substr(0, kHydrographNameCharacters); }

namespace {

bool isPrintableAscii(char ch) {
  const auto byte = static_cast<unsigned char>(ch);
  return byte >= 0x20 && byte <= 0x7E;
}

}  // namespace

std::string HydrographNameKey(std::string_view name) {
  std::string key;
  for (const char ch : HydrographNameOnCards(name)) {
    if (!isPrintableAscii(ch)) return {};
    if (ch != ' ') key += base::upperAscii(ch);
  }
  return key;
}

bool HoldsNonPrintableAscii(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char ch) { return !isPrintableAscii(ch); });
}

std::string HydrographNameFault(std::string_view name, std::string_view shown) {
  if (name.empty()) return " is empty";
  const std::string_view field = HydrographNameOnCards(name);
  const std::string inFirst = " in its first " + std::to_string(kHydrographNameCharacters) + " characters";
  if (HoldsNonPrintableAscii(field)) {
    return " " + std::string(shown) + " holds a character other than printable ASCII (letters, digits, signs)" + inFirst;
  }
  if (base::isBlank(field, base::kSpaces)) return " " + std::string(shown) + " has no name" + inFirst;
  return "";
}

std::string HydrographNamesCompared() {
  return "by their first " + std::to_string(kHydrographNameCharacters) + " characters, letter case and blanks ignored";
}

}  // namespace velmora::model
