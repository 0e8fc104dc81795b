#pragma once

// The area sign convention of a subbasin's area (Areasqmi) and of an input
// hydrograph's drainage area: a stored value of 0 or more is square miles,
// a negative one is minus the acres, 640 acres to the square mile.

namespace velmora::model {

inline constexpr double kAcresPerSquareMile = 640.0;

inline double squareMilesOfArea(double stored) { return stored >= 0 ? stored : -stored / kAcresPerSquareMile; }
inline double acresOfArea(double stored) { return stored >= 0 ? stored * kAcresPerSquareMile : -stored; }

}  // namespace velmora::model
