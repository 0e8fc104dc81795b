#pragma once

// Numbers as text, independent of the locale: "." is the decimal point and
// there is no digit grouping, whatever the user's locale. This is the form of
// numbers in every file the system writes or reads.

#include <string>
#include <string_view>

namespace velmora::core {

// The text form of a number: the shortest text of at most 15 significant
// digits (7 for a 32-bit real) that rounds to the value, without trailing
// zeros, in plain decimals when the decimal exponent lies from -4 to one
// below that digit count, else as mantissa and exponent ("1E+15",
// "1.5E-05"). Zero is "0" (also negative zero). Values that are not finite
// give "NaN", "Infinity" and "-Infinity"; the system never stores them.
std::string numberText(double value);
std::string numberText(float value);

// The number numberText(value) reads back as, found without building the
// text: what a 32-bit value shows (12.3, not 12.3000001907...) as a double.
double shownNumber(float value);

enum class NumberStatus { Ok, NotANumber, OutOfRange };

struct NumberReading {
  NumberStatus status = NumberStatus::NotANumber;
  double value = 0.0;
};

// Reads a whole text as a number: optional blanks, an optional sign, digits
// with an optional decimal point (a leading or trailing point as in ".5" or
// "5280." is allowed), an optional exponent ("E" or "e", optional sign,
// digits), optional blanks, and nothing else. An empty text, grouping, hex
// forms and words ("inf", "nan") are NotANumber; a value beyond the 64-bit
// range is OutOfRange, a value too small for it reads as 0.
NumberReading readNumber(std::string_view text);

// The leading-number rule: the number at the start of the text, read as
// above but taking the longest leading run that forms a number, with blanks
// (space, tab, line feed, carriage return) ignored wherever they stand and
// anything after the run ignored: "35%" gives 35, " 1 2.5x" gives 12.5,
// "abc" and "" give 0. An exponent counts only when digits follow it. A run
// beyond the 64-bit range fails with the overflow error (6).
double leadingNumber(std::string_view text);

}  // namespace velmora::core
