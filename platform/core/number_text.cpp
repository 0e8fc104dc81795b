#include "platform/core/number_text.h"

#include <locale.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/base/ascii_text.h"
#include "platform/base/c_locale.h"
#include "platform/core/runtime_errors.h"

namespace velmora::core {

namespace {

template <class Real>
std::string formatReal(Real value, int significantDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value == 0) return "0";

  // Scientific form gives the rounded significand's digits and exponent.
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significantDigits - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t ePos = text.find('e');
  const bool negative = text.front() == '-';
  std::string digits;
  for (char ch : text.substr(0, ePos)) {
    if (ch >= '0' && ch <= '9') digits += ch;
  }
  int exponent = 0;
  std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  const int count = static_cast<int>(digits.size());
  if (exponent >= -4 && exponent < significantDigits) {
    if (exponent < 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    } else if (count <= exponent + 1) {
      out += digits;
      out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
      out += digits.substr(0, static_cast<std::size_t>(exponent + 1));
      out += '.';
      out += digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return out;
  }
  out += digits[0];
  if (count > 1) {
    out += '.';
    out += digits.substr(1);
  }
  out += exponent < 0 ? "E-" : "E+";
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

constexpr std::uint64_t kPowersOfTen[] = {1ull,
                                          10ull,
                                          100ull,
                                          1000ull,
                                          10000ull,
                                          100000ull,
                                          1000000ull,
                                          10000000ull,
                                          100000000ull,
                                          1000000000ull,
                                          10000000000ull,
                                          100000000000ull,
                                          1000000000000ull,
                                          10000000000000ull,
                                          100000000000000ull,
                                          1000000000000000ull,
                                          10000000000000000ull,
                                          100000000000000000ull,
                                          1000000000000000000ull,
                                          10000000000000000000ull};
// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// shownNumber for the magnitudes of hydrographs, without a text: the
// seven significant digits of the exact binary value as an integer,
// rounded with ties to the even one as to_chars rounds them, times a power
// of ten that a double holds exactly, which rounds once to the double that
// reading the digits gives. None outside those magnitudes.
std::optional<double> shownNumberWithoutText(float value) {
  const float magnitude = std::fabs(value);
  if (!(magnitude >= 1e-12f && magnitude < 1e15f)) return std::nullopt;
  const auto bits = std::bit_cast<std::uint32_t>(magnitude);
  const std::uint64_t significand = (bits & 0x7FFFFFu) | 0x800000u;  // no subnormal is this large
  const int binaryExponent = static_cast<int>(bits >> 23) - 150;     // magnitude = significand * 2^binaryExponent
  unsigned __int128 exact = significand;  // the magnitude is exact / denominator
  unsigned __int128 denominator = 1;
  if (binaryExponent >= 0) {
    exact <<= binaryExponent;
  } else {
    denominator <<= -binaryExponent;
  }

  // magnitude * 10^(6 - decimalExponent) in [10^6, 10^7): the digits.
  int decimalExponent = static_cast<int>(std::floor(std::log10(static_cast<double>(magnitude))));
  for (;;) {
    const int scale = 6 - decimalExponent;
    const unsigned __int128 numerator = scale >= 0 ? exact * kPowersOfTen[scale] : exact;
    const unsigned __int128 divisor = scale >= 0 ? denominator : denominator * kPowersOfTen[-scale];
    auto digits = static_cast<std::uint64_t>(numerator / divisor);
    if (digits >= 10000000u) {
      ++decimalExponent;
      continue;
    }
    if (digits < 1000000u) {
      --decimalExponent;
      continue;
    }
    const unsigned __int128 rest = numerator - static_cast<unsigned __int128>(digits) * divisor;
    if (2 * rest > divisor || (2 * rest == divisor && (digits & 1) != 0)) ++digits;
    int exponent = decimalExponent - 6;
    if (digits == 10000000u) {
      digits = 1000000u;
      ++exponent;
    }
    const double shown = exponent >= 0 ? static_cast<double>(digits) * kExactPowersOfTen[exponent]
                                       : static_cast<double>(digits) / kExactPowersOfTen[-exponent];
    return value < 0 ? -shown : shown;
  }
}

// Converts a text already known to match the number grammar, in the "C"
// locale whatever the process's locale.
NumberReading convert(const std::string& number) {
  errno = 0;
  const double value = ::strtod_l(number.c_str(), nullptr, base::cLocale());
  if (errno == ERANGE && std::isinf(value)) return {NumberStatus::OutOfRange, 0.0};
  return {NumberStatus::Ok, value};
}

// Length of the longest prefix of `text` that matches the number grammar
// (sign, digits, point, exponent); 0 when it holds no digit.
std::size_t numberPrefix(std::string_view text) {
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  std::size_t mantissaDigits = 0;
  while (pos < text.size() && isDigit(text[pos])) ++pos, ++mantissaDigits;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && isDigit(text[pos])) ++pos, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return 0;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    std::size_t exp = pos + 1;
    if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) ++exp;
    if (exp < text.size() && isDigit(text[exp])) {
      while (exp < text.size() && isDigit(text[exp])) ++exp;
      pos = exp;
    }
  }
  return pos;
}

}  // namespace

std::string numberText(double value) { return formatReal(value, 15); }
std::string numberText(float value) { return formatReal(value, 7); }

double shownNumber(float value) {
  if (value == 0) return 0.0;
  if (std::isnan(value)) return std::numeric_limits<double>::quiet_NaN();
  if (std::isinf(value)) return static_cast<double>(value);
  if (const std::optional<double> shown = shownNumberWithoutText(value)) return *shown;
  // The seven significant digits numberText shows, read as the nearest double.
  char buffer[32];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6).ptr;
  double shown = 0.0;
  std::from_chars(buffer, end, shown);
  return shown;
}

NumberReading readNumber(std::string_view text) {
  const std::string_view body = base::trimmed(text, base::kWhiteSpace);
  const std::size_t length = numberPrefix(body);
  if (length == 0 || length != body.size()) return {NumberStatus::NotANumber, 0.0};
  return convert(std::string(body));
}

double leadingNumber(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char ch : text) {
    if (base::kWhiteSpace.find(ch) == std::string_view::npos) compact += ch;
  }
  const std::size_t length = numberPrefix(compact);
  if (length == 0) return 0.0;
  const NumberReading reading = convert(compact.substr(0, length));
  if (reading.status == NumberStatus::OutOfRange) raiseRuntimeError(RuntimeError::Overflow);
  return reading.value;
}

}  // namespace velmora::core
