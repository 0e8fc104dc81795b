#pragma once

// How values of the project become arguments of the engine's exports: the
// model hands out texts, the engine takes 32-bit reals, 32-bit integers and
// flags. A text that does not read as a number fails with the run-time's
// conversion error (13 "Type mismatch"), which Execute passes on.

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::exec {

// The text as a 32-bit real; "" and words fail with 13.
float realArgument(std::string_view text);
// The text as a 32-bit integer, rounded half to even; "" and words fail
// with 13, a value beyond 32 bits with 6.
std::int32_t integerArgument(std::string_view text);
// The text as a number for a comparison (a routing model, a lag switch).
double numberArgument(std::string_view text);

// A flag: -1 for true, 0 for false (the engine tests for non-zero).
constexpr std::int32_t flagArgument(bool value) { return value ? -1 : 0; }

// An optional text: the model gives "" for a value that is not there.
inline std::string NzText(std::string_view text) { return std::string(text); }
// An optional number: 0 for an empty text, else the text as a 32-bit real.
float NzNumber(std::string_view text);

}  // namespace velmora::exec
