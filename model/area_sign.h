#pragma once

// The area sign convention of a subbasin's area (Areasqmi) and of an input
// hydrograph's drainage area: a stored value of 0 or more is square miles,
// a negative one is minus the acres, 640 acres to the square mile.
//
// A run takes a subbasin's area as its square miles in a 32-bit real, and
// refuses one that is 0 there (subbasinAreaFault); the run's checks and the
// watershed wizard's area box judge it by this one rule, in these words.

#include <cmath>
#include <limits>
#include <string>

#include "engine/card_decimals.h"
#include "model/bound_judgement.h"

namespace velmora::model {

inline constexpr double kAcresPerSquareMile = 640.0;

// Whether a stored area is in square miles (else it is minus the acres).
inline bool isInSquareMiles(double stored) { return stored >= 0; }

inline double squareMilesOfArea(double stored) {
  return isInSquareMiles(stored) ? stored : -stored / kAcresPerSquareMile;
}
inline double acresOfArea(double stored) { return isInSquareMiles(stored) ? stored * kAcresPerSquareMile : -stored; }

// What a run finds wrong with the number of a subbasin's stored area: 0 ("0"
// and "-0" alike), square miles that a 32-bit real holds as 0 or cannot
// hold, square miles that the BA card's field rounds to 0, or nothing.
enum class SubbasinAreaFault { None, Zero, TooSmall, ZeroOnItsCard, OutOfRange };

inline SubbasinAreaFault subbasinAreaFault(double stored) {
  if (stored == 0.0) return SubbasinAreaFault::Zero;
  const double squareMiles = squareMilesOfArea(stored);
  if (!(std::fabs(squareMiles) <= static_cast<double>(std::numeric_limits<float>::max()))) {
    return SubbasinAreaFault::OutOfRange;
  }
  const float carried = static_cast<float>(squareMiles);
  if (carried == 0.0f) return SubbasinAreaFault::TooSmall;
  if (carried < bounds::leastCarried(engine::areaCardDecimals(carried))) return SubbasinAreaFault::ZeroOnItsCard;
  return SubbasinAreaFault::None;
}

// The run's words: what is wrong (after the value), then the rule.
inline std::string subbasinAreaFaultWords(SubbasinAreaFault fault) {
  switch (fault) {
    case SubbasinAreaFault::None: return "";
    case SubbasinAreaFault::Zero: return "is 0";
    case SubbasinAreaFault::TooSmall: return "is too small: the run reads it as 0 square miles";
    case SubbasinAreaFault::ZeroOnItsCard:
      return "is too small: the HEC-1 input file carries its square miles with " +
             std::to_string(engine::areaCardDecimals(0.0f)) + " decimals, as 0";
    case SubbasinAreaFault::OutOfRange: return "is out of range";
  }
  return "";
}
inline constexpr const char* kSubbasinAreaNotZero =
    "a subbasin's area is in square miles, or minus the acres, and not 0";

// A subbasin's Nolte area (AreaNolte) is always acres, and never below 0:
// a Nolte run refuses a negative one, and the Nolte dialog too.
inline constexpr const char* kNolteAreaRule = "the Nolte area is in acres, 0 or more";

}  // namespace velmora::model
