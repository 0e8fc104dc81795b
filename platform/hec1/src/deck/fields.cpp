#include "platform/hec1/src/deck/fields.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/base/ascii_text.h"

namespace velmora::hec1 {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The plain number form: [sign] (digits [. digits] | . digits) [e [sign] digits].
bool isPlainNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissaDigits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == text.size();
}

}  // namespace

std::string_view rawField(const Card& card, int field) {
  const std::size_t first = static_cast<std::size_t>(firstColumnOf(field) - 1);
  const std::size_t last = static_cast<std::size_t>(lastColumnOf(field));
  if (card.text.size() <= first) return {};
  return std::string_view(card.text).substr(first, std::min(last, card.text.size()) - first);
}

NumberStatus readNumber(std::string_view fieldText, double& value) {
  const std::string_view text = base::trimmed(fieldText);
  if (text.empty()) return NumberStatus::Blank;
  if (text.find('*') != std::string::npos) return NumberStatus::Overflowed;
  if (!isPlainNumber(text)) return NumberStatus::NotANumber;
  std::string_view digits = text;
  if (digits.front() == '+') digits.remove_prefix(1);
  double parsedValue = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), parsedValue);
  if (result.ec == std::errc::result_out_of_range) return NumberStatus::NotFinite;
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return NumberStatus::NotANumber;
  if (!std::isfinite(parsedValue)) return NumberStatus::NotFinite;
  value = parsedValue;
  return NumberStatus::Ok;
}

bool CardFields::isBlank(int field) const { return base::trimmed(rawField(card_, field)).empty(); }

void CardFields::error(std::string_view message) {
  diagnostics_.error(ErrorClass::Deck, card_.line, cardMessage(card_.line, card_.code, message));
}

void CardFields::rangeError(std::string_view name, double value, std::string_view rule) {
  std::string message(name);
  message += " = ";
  message += numberText(value);
  message += " MUST BE ";
  message += rule;
  error(message);
}

std::optional<double> CardFields::parsed(int field, bool& blank) {
  blank = false;
  double value = 0;
  const std::string_view raw = rawField(card_, field);
  const NumberStatus status = readNumber(raw, value);
  if (status == NumberStatus::Ok) return value;
  if (status == NumberStatus::Blank) {
    blank = true;
    return std::nullopt;
  }
  char where[64];
  std::snprintf(where, sizeof where, "FIELD %d (COLUMNS %d-%d) '", field, firstColumnOf(field), lastColumnOf(field));
  std::string message = where;
  message += base::trimmed(raw);
  switch (status) {
    case NumberStatus::Overflowed: message += "' HOLDS '*' (THE VALUE OVERFLOWED WHEN THE DECK WAS WRITTEN)"; break;
    case NumberStatus::NotFinite: message += "' IS NOT A FINITE NUMBER"; break;
    default: message += "' IS NOT A NUMBER"; break;
  }
  error(message);
  return std::nullopt;
}

std::optional<double> CardFields::real(int field, double fallback) {
  bool blank = false;
  std::optional<double> value = parsed(field, blank);
  if (blank) return fallback;
  return value;
}

std::optional<double> CardFields::requiredReal(int field, std::string_view name) {
  bool blank = false;
  std::optional<double> value = parsed(field, blank);
  if (blank) {
    char text[96];
    std::snprintf(text, sizeof text, "%.*s (FIELD %d, COLUMNS %d-%d) MUST BE GIVEN", static_cast<int>(name.size()),
                  name.data(), field, firstColumnOf(field), lastColumnOf(field));
    error(text);
  }
  return value;
}

namespace {
std::optional<long> asWhole(CardFields& fields, int field, double value) {
  if (value != std::floor(value)) {
    char text[48];
    std::snprintf(text, sizeof text, "FIELD %d MUST BE A WHOLE NUMBER", field);
    fields.error(text);
    return std::nullopt;
  }
  if (std::fabs(value) > 1e9) {
    char text[64];
    std::snprintf(text, sizeof text, "FIELD %d IS TOO LARGE FOR A WHOLE NUMBER", field);
    fields.error(text);
    return std::nullopt;
  }
  return static_cast<long>(value);
}
}  // namespace

std::optional<long> CardFields::whole(int field, long fallback) {
  bool blank = false;
  std::optional<double> value = parsed(field, blank);
  if (blank) return fallback;
  if (!value) return std::nullopt;
  return asWhole(*this, field, *value);
}

std::optional<long> CardFields::requiredWhole(int field, std::string_view name) {
  std::optional<double> value = requiredReal(field, name);
  if (!value) return std::nullopt;
  return asWhole(*this, field, *value);
}

std::optional<long> CardFields::optionalWhole(int field, bool& failed) {
  failed = false;
  bool blank = false;
  std::optional<double> value = parsed(field, blank);
  if (blank) return std::nullopt;
  if (!value) {
    failed = true;
    return std::nullopt;
  }
  std::optional<long> result = asWhole(*this, field, *value);
  if (!result) failed = true;
  return result;
}

std::vector<double> CardFields::listValues(bool& failed) {
  failed = false;
  int last = 0;
  for (int field = 1; field <= kFieldCount; ++field) {
    if (!isBlank(field)) last = field;
  }
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(last));
  for (int field = 1; field <= last; ++field) {
    std::optional<double> value = real(field, 0.0);
    if (!value) {
      failed = true;
      value = 0.0;
    }
    values.push_back(*value);
  }
  return values;
}

void CardFields::requireBlankExcept(std::initializer_list<int> read) {
  for (int field = 1; field <= kFieldCount; ++field) {
    bool isRead = false;
    for (int k : read) isRead = isRead || k == field;
    if (!isRead && !isBlank(field)) {
      char text[64];
      std::snprintf(text, sizeof text, "FIELD %d IS NOT SUPPORTED AND MUST BE BLANK", field);
      error(text);
    }
  }
}

}  // namespace velmora::hec1
