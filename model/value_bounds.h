#pragma once

// The bounds within which HEC-1 takes a number of a project, and the words
// a refusal of a number outside one says of what it holds. The checks
// before a run (exec/internal/run_reads.h) and the desktop program's
// editors both take them from here and judge a number by them with one
// judgement (model/bound_judgement.h), so that an editor refuses a value
// with the run's words and never stores one the run refuses.

#include "engine/card_decimals.h"
#include "model/bound_judgement.h"
#include "model/storage_rules.h"

namespace velmora::model::bounds {

// HEC-1 routes in 1 to 1000 steps, a reach of at least 1 foot with a
// Manning's n above 0, and by Muskingum with K at least 0 and X from 0 to
// 0.5.
inline constexpr const char* kSteps = "a count of routing steps, 1 to 1000";
inline constexpr double kFewestSteps = 1;
inline constexpr double kMostSteps = 1000;
inline constexpr const char* kMuskingumK = "hours, at least 0";
inline constexpr double kLeastMuskingumK = 0;
inline constexpr const char* kMuskingumX = "from 0 to 0.5";
inline constexpr double kLeastMuskingumX = 0;
inline constexpr double kMostMuskingumX = 0.5;
inline constexpr const char* kReachLength = "feet, at least 1";
inline constexpr double kShortestReach = 1;
inline constexpr Bound kStepsBound = {Bound::Holds::Count, kFewestSteps, kMostSteps};
inline constexpr Bound kMuskingumKBound = {.least = kLeastMuskingumK};
inline constexpr Bound kMuskingumXBound = {.least = kLeastMuskingumX, .most = kMostMuskingumX};
inline constexpr Bound kReachLengthBound = {.least = kShortestReach};

// A reach's slope is above 0, and so is every Manning's n.
inline constexpr const char* kSlope = "feet per foot";

// The decimals of the card fields that carry a value above 0: the slope of
// an RD or RK card, the reach slope of an RC card, Manning's n on each of
// them. A value the field rounds to 0 is 0 to HEC-1. The engine writes the
// cards with them.
using engine::kChannelSlopeDecimals;
using engine::kRoughnessDecimals;
using engine::kSectionSlopeDecimals;
inline constexpr Bound kChannelSlopeBound = {.holds = Bound::Holds::AboveZero, .decimals = kChannelSlopeDecimals};
inline constexpr Bound kSectionSlopeBound = {.holds = Bound::Holds::AboveZero, .decimals = kSectionSlopeDecimals};
inline constexpr Bound kRoughnessBound = {.holds = Bound::Holds::AboveZero, .decimals = kRoughnessDecimals};

// A detention's outlet and spillway (SL and SS cards): areas and
// coefficients not below 0, exponents of the head within the powers
// outlets and weirs have; a diversion's largest diverted volume (DT card)
// not below 0 and the flow above which it diverts within the deck's rating
// (model/storage_rules.h, with their words).
inline constexpr Bound kNotBelowZeroBound = {.least = 0};
inline constexpr Bound kHeadExponentBound = {.least = 0, .most = kLargestHeadExponent};
inline constexpr Bound kDiversionMaximumBound = {.least = 0, .most = kLargestDiversionMaximum};

// A subbasin's travel-time rows (Travel_Time). The overland time of open
// space (an overland row whose land use upstream, Upstream, is 3) solves
// the kinematic-wave relation with the slope, as a 32-bit real, raised to a
// power under a fraction, so a slope of 0 or below has no time. The gutter,
// pipe and channel times divide by the square root of the slope, and a
// pipe's or trapezoidal channel's by Manning's n (a rectangular channel
// takes 0.016 for an n of 0). Each is refused unless it is above its bound;
// the refusal ends with the rule.
inline constexpr const char* kOpenSpaceOverlandSlope = kSlope;
inline constexpr Bound kOpenSpaceOverlandSlopeBound = {.holds = Bound::Holds::AboveZero};
inline constexpr const char* kOpenSpaceOverlandSlopeRule =
    "the overland time of open space (Upstream 3) is computed from the slope, which is above 0 ft/ft";
inline constexpr Bound kReachSlopeBound = {.holds = Bound::Holds::AboveZero};
inline constexpr const char* kReachSlopeRule =
    "the time of a gutter, pipe or channel reach is computed from the square root of the slope, which is above 0 "
    "ft/ft";
inline constexpr Bound kReachRoughnessBound = {.holds = Bound::Holds::AboveZero};
inline constexpr const char* kReachRoughnessRule =
    "the time of a pipe (TType 3) or trapezoidal channel (TType 5) is computed from Manning's n, which is above 0";

}  // namespace velmora::model::bounds
