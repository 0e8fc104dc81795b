#pragma once

// Numbers written with a digit pattern of "0", "#" and ".", as the results
// and export files show them:
//   "0"  a digit always written;
//   "#"  a digit written only when significant, so a value below 1 has no
//        digit before the point ("#.00" writes 0.5 as ".50");
//   "."  the decimal point, written even when no digit follows it
//        ("#." writes 12.4 as "12.", "0.#" writes 0 as "0.").
// Values are rounded half away from zero to the digits the pattern shows; a
// value that rounds to zero is written without a minus sign. The point is
// always "." whatever the locale. Non-finite values are refused.

#include <string>
#include <string_view>

namespace velmora::core {

// Throws std::invalid_argument for a pattern with other characters, more
// than one point, or a value that is not finite.
std::string formatWithPattern(double value, std::string_view pattern);

// The same text appended to `out`, for writers of many numbers.
void appendWithPattern(std::string& out, double value, std::string_view pattern);

}  // namespace velmora::core
