#include "platform/core/number_pattern.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace velmora::core {
namespace {

// The integer digits of the largest finite double.
constexpr std::size_t kMaxIntegerDigits = 309;
// Room for every pattern the program uses; longer fractions go to the heap.
constexpr std::size_t kStackDigits = 384;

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

}  // namespace

std::string formatWithPattern(double value, std::string_view pattern) {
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

  // At most 309 integer digits, the point and the fraction digits.
  const std::size_t capacity = kMaxIntegerDigits + 1 + static_cast<std::size_t>(shape.fractionDigits);
  char onStack[kStackDigits];
  std::unique_ptr<char[]> onHeap;
  char* const first = capacity <= sizeof onStack ? onStack : (onHeap = std::make_unique<char[]>(capacity)).get();
  const char* const last =
      std::to_chars(first, first + capacity, nudged, std::chars_format::fixed, shape.fractionDigits).ptr;
  const std::string_view digits(first, static_cast<std::size_t>(last - first));

  const std::size_t point = digits.find('.');
  std::string_view integerPart = digits.substr(0, point);
  std::string_view fractionPart = point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
  const bool roundsToZero = integerPart.find_first_not_of('0') == std::string_view::npos &&
                            fractionPart.find_first_not_of('0') == std::string_view::npos;

  // Integer digits: drop leading zeros, then pad to the "0"s of the pattern.
  integerPart.remove_prefix(std::min(integerPart.find_first_not_of('0'), integerPart.size()));
  const std::size_t integerZeros = static_cast<std::size_t>(shape.integerZeros);
  const std::size_t padding = integerPart.size() < integerZeros ? integerZeros - integerPart.size() : 0;

  // Fraction digits: drop trailing zeros down to the "0"s of the pattern.
  const std::size_t fractionZeros = static_cast<std::size_t>(shape.fractionZeros);
  while (fractionPart.size() > fractionZeros && fractionPart.back() == '0') fractionPart.remove_suffix(1);

  const bool minus = value < 0 && !roundsToZero;
  std::string text;
  text.reserve((minus ? 1 : 0) + padding + integerPart.size() + (shape.hasPoint ? 1 + fractionPart.size() : 0));
  if (minus) text += '-';
  text.append(padding, '0');
  text += integerPart;
  if (shape.hasPoint) {
    text += '.';
    text += fractionPart;
  }
  return text;
}

}  // namespace velmora::core
