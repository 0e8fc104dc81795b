#include "platform/core/number_pattern.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace velmora::core {
namespace {

// The integer digits of the largest finite double.
constexpr std::size_t kMaxIntegerDigits = 309;

struct PatternShape {
  int integerZeros = 0;  // "0" before the point: digits always written
  bool hasPoint = false;
  int fractionZeros = 0;   // "0" after the point: fraction digits always written
  int fractionDigits = 0;  // "0" and "#" after the point: the digits rounded to
};

PatternShape shapeOf(std::string_view pattern) {
  PatternShape shape;
  for (char c : pattern) {
    if (c == '.') {
      if (shape.hasPoint) throw std::invalid_argument("number pattern with two points");
      shape.hasPoint = true;
    } else if (c == '0' || c == '#') {
      if (shape.hasPoint) {
        ++shape.fractionDigits;
        // A "0" after a "#" in the fraction still forces every digit before it.
        if (c == '0') shape.fractionZeros = shape.fractionDigits;
      } else if (c == '0') {
        ++shape.integerZeros;
      }
    } else {
      throw std::invalid_argument("number pattern with a character other than 0, # or .");
    }
  }
  return shape;
}

// Powers of ten, and the magnitudes below which a value times that power
// stays within 64 bits.
constexpr std::uint64_t kPowersOfTen[] = {1ull,      10ull,      100ull,      1000ull,      10000ull,
                                          100000ull, 1000000ull, 10000000ull, 100000000ull, 1000000000ull};
constexpr double kScaledBelow[] = {1e18, 1e17, 1e16, 1e15, 1e14, 1e13, 1e12, 1e11, 1e10, 1e9};

// The magnitude times 10^fractionDigits rounded to an integer as
// to_chars(magnitude, fixed, fractionDigits) rounds it: from the exact
// binary value, ties to the even one. Without to_chars' general machinery,
// for the magnitudes of files; none when the result would not fit 64 bits
// or the fraction has more digits than the table.
std::optional<std::uint64_t> scaledExactly(double magnitude, int fractionDigits) {
  if (fractionDigits >= static_cast<int>(std::size(kPowersOfTen)) || !(magnitude < kScaledBelow[fractionDigits])) {
    return std::nullopt;
  }
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  int biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  if (biasedExponent == 0) {
    biasedExponent = 1;  // subnormal
  } else {
    significand |= std::uint64_t{1} << 52;
  }
  // magnitude = significand / 2^shift
  const int shift = 1075 - biasedExponent;
  const unsigned __int128 scaled =
      static_cast<unsigned __int128>(significand) * kPowersOfTen[static_cast<std::size_t>(fractionDigits)];
  if (shift <= 0) return static_cast<std::uint64_t>(scaled << -shift);
  // Beyond 100 bits the scaled value is below a half: it rounds to 0.
  if (shift >= 100) return 0;
  const unsigned __int128 one = 1;
  const unsigned __int128 half = one << (shift - 1);
  const unsigned __int128 rest = scaled & ((one << shift) - 1);
  auto rounded = static_cast<std::uint64_t>(scaled >> shift);
  if (rest > half || (rest == half && (rounded & 1) != 0)) ++rounded;
  return rounded;
}

}  // namespace

std::string formatWithPattern(double value, std::string_view pattern) {
  std::string text;
  appendWithPattern(text, value, pattern);
  return text;
}

void appendWithPattern(std::string& out, double value, std::string_view pattern) {
  if (!std::isfinite(value)) throw std::invalid_argument("number that is not finite");
  const PatternShape shape = shapeOf(pattern);

  // Fixed-point text of the magnitude rounded half away from zero.
  // to_chars rounds the binary value exactly; a nudge of a few units in the
  // last place first makes decimal halves such as 0.125 round up as
  // written. Near the largest double the nudge would overflow, and there
  // no half is left to decide.
  const double magnitude = std::fabs(value);
  double nudged = magnitude + magnitude * 4.0 * std::numeric_limits<double>::epsilon();
  if (!std::isfinite(nudged)) nudged = magnitude;

  std::string_view integerPart;  // without leading zeros
  std::string_view fractionPart;
  bool roundsToZero = false;
  char integerDigits[24];
  char fractionDigits[16];
  std::unique_ptr<char[]> longDigits;
  if (const std::optional<std::uint64_t> scaled = scaledExactly(nudged, shape.fractionDigits)) {
    const std::uint64_t power = kPowersOfTen[static_cast<std::size_t>(shape.fractionDigits)];
    const std::uint64_t whole = *scaled / power;
    std::uint64_t fraction = *scaled % power;
    roundsToZero = *scaled == 0;
    if (whole != 0) {
      const char* end = std::to_chars(integerDigits, integerDigits + sizeof integerDigits, whole).ptr;
      integerPart = std::string_view(integerDigits, static_cast<std::size_t>(end - integerDigits));
    }
    for (int k = shape.fractionDigits - 1; k >= 0; --k) {
      fractionDigits[k] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    fractionPart = std::string_view(fractionDigits, static_cast<std::size_t>(shape.fractionDigits));
  } else {
    // At most 309 integer digits, the point and the fraction digits.
    const std::size_t capacity = kMaxIntegerDigits + 1 + static_cast<std::size_t>(shape.fractionDigits);
    char* const first = (longDigits = std::make_unique<char[]>(capacity)).get();
    const char* const last =
        std::to_chars(first, first + capacity, nudged, std::chars_format::fixed, shape.fractionDigits).ptr;
    const std::string_view digits(first, static_cast<std::size_t>(last - first));
    const std::size_t point = digits.find('.');
    integerPart = digits.substr(0, point);
    fractionPart = point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
    roundsToZero = integerPart.find_first_not_of('0') == std::string_view::npos &&
                   fractionPart.find_first_not_of('0') == std::string_view::npos;
    integerPart.remove_prefix(std::min(integerPart.find_first_not_of('0'), integerPart.size()));
  }

  // Integer digits: pad to the "0"s of the pattern.
  const std::size_t integerZeros = static_cast<std::size_t>(shape.integerZeros);
  const std::size_t padding = integerPart.size() < integerZeros ? integerZeros - integerPart.size() : 0;

  // Fraction digits: drop trailing zeros down to the "0"s of the pattern.
  const std::size_t fractionZeros = static_cast<std::size_t>(shape.fractionZeros);
  while (fractionPart.size() > fractionZeros && fractionPart.back() == '0') fractionPart.remove_suffix(1);

  if (value < 0 && !roundsToZero) out += '-';
  out.append(padding, '0');
  out += integerPart;
  if (shape.hasPoint) {
    out += '.';
    out += fractionPart;
  }
}

}  // namespace velmora::core
