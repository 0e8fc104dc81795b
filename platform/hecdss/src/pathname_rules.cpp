#include "platform/hecdss/src/pathname_rules.h"

#include <algorithm>

#include "platform/base/ascii_text.h"
#include "platform/hecdss/src/text_fields.h"

namespace velmora::hecdss {

int pathnameCheckCode(std::string_view text) {
  if (text.empty() || text.front() != '/') return 1;
  if (text.back() != '/' || std::count(text.begin(), text.end(), '/') != 7) return 2;
  if (text.size() > kMaxPathnameBytes) return 3;
  for (const auto& part : splitParts(text)) {
    if (part.size() > kMaxPartBytes) return 3;
  }
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return 4;
  }
  return 0;
}

std::array<std::string_view, 6> splitParts(std::string_view text) {
  std::array<std::string_view, 6> parts{};
  size_t start = 1;
  for (size_t k = 0; k < 6; ++k) {
    const size_t slash = text.find('/', start);
    if (slash == std::string_view::npos) break;
    parts[k] = text.substr(start, slash - start);
    start = slash + 1;
  }
  return parts;
}

Interval intervalOfEPart(std::string_view ePart) {
  struct Entry {
    std::string_view text;
    int32_t minutes;
  };
  static constexpr Entry kRegular[] = {
      {"1YEAR", 525600}, {"1MON", 43200}, {"SEMI-MONTH", 21600}, {"TRI-MONTH", 14400}, {"1WEEK", 10080}, {"1DAY", 1440},
      {"12HOUR", 720},   {"8HOUR", 480},  {"6HOUR", 360},        {"4HOUR", 240},       {"3HOUR", 180},   {"2HOUR", 120},
      {"1HOUR", 60},     {"30MIN", 30},   {"20MIN", 20},         {"15MIN", 15},        {"10MIN", 10},    {"5MIN", 5},
      {"4MIN", 4},       {"3MIN", 3},     {"2MIN", 2},           {"1MIN", 1}};
  static constexpr Entry kIrregular[] = {{"IR-DECADE", -5}, {"IR-YEAR", -4}, {"IR-MONTH", -3}, {"IR-DAY", -2}};
  for (const auto& entry : kRegular) {
    if (entry.text == ePart) return {IntervalKind::Regular, entry.minutes};
  }
  for (const auto& entry : kIrregular) {
    if (entry.text == ePart) return {IntervalKind::Irregular, entry.minutes};
  }
  return {};
}

std::string RecordName::canonical() const {
  std::string result = "/";
  for (size_t k = 0; k < 6; ++k) {
    if (k != 3) result += parts[k];
    result += '/';
  }
  return result;
}

std::optional<RecordName> recordName(std::string_view text) {
  const std::string upper = base::upperAscii(base::trimmedEnd(text));
  if (pathnameCheckCode(upper) != 0) return std::nullopt;
  RecordName name;
  name.text = upper;
  const auto parts = splitParts(name.text);
  for (size_t k = 0; k < 6; ++k) name.parts[k] = std::string(parts[k]);
  name.interval = intervalOfEPart(name.parts[4]);
  return name;
}

}  // namespace velmora::hecdss
