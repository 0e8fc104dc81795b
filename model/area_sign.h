#pragma once

// The area sign convention of a subbasin's area (Areasqmi) and of an input
// hydrograph's drainage area: a stored value of 0 or more is square miles,
// a negative one is minus the acres, 640 acres to the square mile.

namespace velmora::model {

inline constexpr double kAcresPerSquareMile = 640.0;

// Whether a stored area is in square miles (else it is minus the acres).
inline bool isInSquareMiles(double stored) { return stored >= 0; }

inline double squareMilesOfArea(double stored) {
  return isInSquareMiles(stored) ? stored : -stored / kAcresPerSquareMile;
}
inline double acresOfArea(double stored) { return isInSquareMiles(stored) ? stored * kAcresPerSquareMile : -stored; }

}  // namespace velmora::model
