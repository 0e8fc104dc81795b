#pragma once

// What HEC-1 takes of the values of a channel routing, a detention basin and
// a diversion, in the words the run's refusals (exec/relation_checks.h) and
// the editors use alike.

#include <string>
#include <string_view>

#include "engine/deck_table_rules.h"

namespace velmora::model {

// A detention's outlet and spillway (SL and SS cards) and a diversion's
// largest diverted volume (DT card): nothing below 0.
inline constexpr const char* kNotBelowZeroWords = "at least 0";
inline constexpr const char* kOutletAreaWords = "square feet, at least 0";
inline constexpr const char* kDivertedVolumeWords = "acre-feet, at least 0";

// The exponent to which HEC-1 raises an outlet's or a spillway's head (0
// for its default, 0.5 and 1.5). Discharges grow with the head at powers
// from 0.5 (an orifice) to 2.5 (a V-notch weir); far beyond, a pond's
// outflows overflow every number HEC-1 holds.
inline constexpr double kLargestHeadExponent = 3;
inline constexpr const char* kHeadExponentWords = "from 0 to 3 (0.5 an orifice, 1.5 a weir, 0 the default)";

// HEC-1 pumps with a pump whose discharge, as a 32-bit real, is above 0;
// it pumps by the pond's elevation and names the pumped hydrograph on the
// pump's WP card. The words follow the pump and its discharge (`pumps`:
// "pump 1 has a discharge (PumpDis \"25\")"): after it, the pond's
// description as it is named ("the description of the pond (DType)
// \"V-D\"") that gives it no elevations; after the fault of the pumped
// hydrograph's name and "; ", why it needs one.
inline bool pumpsWith(float discharge) { return discharge > 0.0f; }
inline std::string pumpWithoutElevationsWords(std::string_view pumps, std::string_view description) {
  return std::string(pumps) + ", and " + std::string(description) +
         " gives it no elevations; HEC-1 pumps by the pond's elevation: describe the pond by E-A or E-V, or give "
         "no pump a discharge";
}
inline std::string pumpedNameWords(std::string_view pumps) {
  return std::string(pumps) +
         ", so HEC-1 names the pumped hydrograph by it (WP card): give it a name in printable ASCII";
}

// The flow above which a diversion diverts: with no rating, or below a
// rating's every inflow, the deck's rating runs from (0, 0) through
// (Max, 0) to an inflow of 100000 cfs, which it may not pass.
inline constexpr double kLargestDiversionMaximum = engine::kLargestInflow;
inline constexpr const char* kDiversionMaximumWords = "cfs, from 0 to 100000";

// The rows of a storage-discharge, pond or rating table: HEC-1 takes at
// least 2 (a rating at least 2 of rising inflow) and the deck builder at
// most 20.
inline constexpr int kMostTableRows = 20;

// Down a table, as the HEC-1 input file carries the values: each storage
// (and each pond elevation) above the one before it, no discharge or
// inflow below the one before it, and no value below 0 but an elevation.
inline constexpr const char* kIncreasingWords = "each above the one in the row before it";
inline constexpr const char* kNotDecreasingWords = "none below the one in the row before it";

// A Muskingum-Cunge or kinematic-wave section: the shape is 1 pipe, 2
// rectangle or 3 trapezoid (16 more with the Muskingum-Cunge choice of a
// standard section); a pipe's diameter or a rectangle's width above 0, a
// trapezoid's width not below 0 and its side slope given.
inline constexpr const char* kSectionShapeWords =
    "1 pipe, 2 rectangle or 3 trapezoid, 16 more with the Muskingum-Cunge choice";
inline constexpr const char* kKinematicShapeWords = "1 pipe, 2 rectangle or 3 trapezoid";

// An eight-point section: no station below the one of the point before it,
// and point 8's above point 1's.
inline constexpr const char* kStationsWords = "no station below the one of the point before it";

}  // namespace velmora::model
