#pragma once

// What the Nolte method answers for: a drainage area of at most 1300 acres,
// and land-use shares that total 1 (fractions) or 100 (percentages).
// Header-only, so that the desktop program's Nolte dialog, which does not
// link the engine, refuses on OK what the engine would refuse in the run.

#include <cmath>

namespace velmora::engine {

// The largest drainage area (acres) of the zone tables' method.
inline constexpr float kNolteLargestArea = 1300.0f;
// What a refusal says of it after the bound: "1300 acres the Nolte method
// answers for".
inline constexpr const char* kNolteLargestAreaWords = "acres the Nolte method answers for";

// Whether a subbasin's land-use shares total 1 within 0.001, or 100 within
// 0.1: the total of the shares as 32-bit reals, added in long double.
inline bool nolteSharesTotalHold(long double total) {
  constexpr long double kFractionTolerance = 0.001L;
  constexpr long double kPercentTolerance = 0.1L;
  return std::fabs(total - 1.0L) < kFractionTolerance || std::fabs(total - 100.0L) < kPercentTolerance;
}

}  // namespace velmora::engine
