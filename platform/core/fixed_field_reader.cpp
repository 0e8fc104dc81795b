#include "platform/core/fixed_field_reader.h"

#include <charconv>
#include <system_error>

namespace velmora::core {
namespace {

// A numeric field split into its parts, blanks removed: "-12.5" gives
// negative, "12", true, "5". Nothing when the field is not sign, digits and
// at most one point with at least one digit.
struct NumberText {
  bool negative = false;
  std::string integerDigits;
  bool hasPoint = false;
  std::string fractionDigits;
};

std::optional<NumberText> splitNumber(std::string_view field) {
  NumberText number;
  bool signSeen = false;
  bool digitSeen = false;
  for (char c : field) {
    if (c == ' ') continue;
    if ((c == '+' || c == '-') && !signSeen && !digitSeen && !number.hasPoint) {
      signSeen = true;
      number.negative = c == '-';
    } else if (c == '.' && !number.hasPoint) {
      number.hasPoint = true;
      signSeen = true;  // no sign after the point
    } else if (c >= '0' && c <= '9') {
      digitSeen = true;
      signSeen = true;  // no sign after a digit
      (number.hasPoint ? number.fractionDigits : number.integerDigits).push_back(c);
    } else {
      return std::nullopt;
    }
  }
  if (!digitSeen) {
    // A blank field is 0; a sign or a point alone is not a number.
    if (number.hasPoint || number.negative || field.find_first_not_of(' ') != std::string_view::npos) {
      return std::nullopt;
    }
    number.integerDigits.push_back('0');
  }
  return number;
}

// The field as a plain decimal text ("-0.05") with the implied decimals
// applied, ready for from_chars.
std::optional<std::string> decimalText(std::string_view field, int impliedDecimals) {
  std::optional<NumberText> number = splitNumber(field);
  if (!number) return std::nullopt;
  if (!number->hasPoint && impliedDecimals > 0) {
    std::string& digits = number->integerDigits;
    auto decimals = static_cast<std::size_t>(impliedDecimals);
    if (digits.size() < decimals + 1) digits.insert(0, decimals + 1 - digits.size(), '0');
    number->fractionDigits = digits.substr(digits.size() - decimals);
    digits.resize(digits.size() - decimals);
  }
  std::string text = number->negative ? "-" : "";
  text += number->integerDigits.empty() ? "0" : number->integerDigits;
  if (!number->fractionDigits.empty()) text += "." + number->fractionDigits;
  return text;
}

template <typename Real>
std::optional<Real> parseReal(std::string_view field, int impliedDecimals) {
  std::optional<std::string> text = decimalText(field, impliedDecimals);
  if (!text) return std::nullopt;
  Real value{};
  const char* first = text->data();
  const char* last = first + text->size();
  auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> readFixedReal(std::string_view field, int impliedDecimals) {
  return parseReal<double>(field, impliedDecimals);
}

std::optional<float> readFixedReal32(std::string_view field, int impliedDecimals) {
  return parseReal<float>(field, impliedDecimals);
}

std::optional<std::int32_t> readFixedInteger(std::string_view field) {
  std::optional<NumberText> number = splitNumber(field);
  if (!number) return std::nullopt;
  if (number->fractionDigits.find_first_not_of('0') != std::string::npos) return std::nullopt;
  std::string text = number->negative ? "-" : "";
  text += number->integerDigits.empty() ? "0" : number->integerDigits;
  std::int32_t value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

FixedFieldReader::FixedFieldReader(std::string_view line) : line_(line) {
  if (!line_.empty() && line_.back() == '\n') line_.remove_suffix(1);
  if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
}

FixedFieldReader& FixedFieldReader::skip(int columns) {
  if (columns > 0) position_ += columns;
  return *this;
}

FixedFieldReader& FixedFieldReader::moveTo(int firstColumn) {
  position_ = firstColumn > 1 ? firstColumn - 1 : 0;
  return *this;
}

std::string_view FixedFieldReader::take(int width) {
  if (width < 1) return {};
  std::size_t start = static_cast<std::size_t>(position_);
  position_ += width;
  if (start >= line_.size()) return {};
  return line_.substr(start, static_cast<std::size_t>(width));
}

void FixedFieldReader::fail(int firstColumn, int width, std::string_view text) {
  if (!failure_) failure_ = FixedFieldFailure{firstColumn, width, std::string(text)};
}

float FixedFieldReader::real32(int width, int impliedDecimals) {
  int first = column();
  std::string_view field = take(width);
  std::optional<float> value = readFixedReal32(field, impliedDecimals);
  if (!value) {
    fail(first, width, field);
    return 0.0f;
  }
  return *value;
}

double FixedFieldReader::real(int width, int impliedDecimals) {
  int first = column();
  std::string_view field = take(width);
  std::optional<double> value = readFixedReal(field, impliedDecimals);
  if (!value) {
    fail(first, width, field);
    return 0.0;
  }
  return *value;
}

std::int32_t FixedFieldReader::integer(int width) {
  int first = column();
  std::string_view field = take(width);
  std::optional<std::int32_t> value = readFixedInteger(field);
  if (!value) {
    fail(first, width, field);
    return 0;
  }
  return *value;
}

std::string FixedFieldReader::text(int width) {
  if (width < 1) return {};
  std::string field(take(width));
  field.resize(static_cast<std::size_t>(width), ' ');
  return field;
}

}  // namespace velmora::core
