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

// --- A subbasin of the county method ----------------------------------------------

// The mean elevation raises zone 3's design-storm depths; one beyond the
// land's (the Dead Sea's shore, Everest) can make them fall with duration,
// or overflow. The precipitation zone is one of the county's three.
inline constexpr const char* kElevation = "feet, from -1500 to 30000";
inline constexpr double kLowestElevation = -1500;
inline constexpr double kHighestElevation = 30000;
inline constexpr Bound kElevationBound = {.least = kLowestElevation, .most = kHighestElevation};
inline constexpr const char* kPrecipitationZone = "1, 2 or 3";
inline constexpr Bound kPrecipitationZoneBound = {Bound::Holds::Count, 1, 3};

// A given lag (Lag_switch 3): the engine raises one below 5 minutes to 5,
// the shortest of the county's unit graph; one below 0 is none. One whose
// unit hydrograph HEC-1 would cut is refused too (model/unit_graph_lag.h).
inline constexpr const char* kGivenLag = "minutes, at least 0";
inline constexpr Bound kGivenLagBound = kNotBelowZeroBound;

// A land use's amount is never below 0: a negative one would weigh a loss
// rate below 0 into the LU card.
inline constexpr const char* kLandUseAmount = "acres, square miles, percentages or fractions, at least 0";
inline constexpr Bound kLandUseAmountBound = kNotBelowZeroBound;

// A travel-time row's length, and a pipe's or channel's size and design
// flow, which are raised to powers, are not below 0 (kNotBelowZeroBound);
// 0 asks for the size or the flow to be computed.
inline constexpr const char* kTravelLength = "feet, at least 0";
inline constexpr const char* kReachSize = "feet, at least 0 (0 for a size computed from the design flow)";
inline constexpr const char* kReachDesignFlow = "cfs, at least 0 (0 for the regional design flow)";

// The numbers the lag from basin "n" (Lag_switch 2) is computed from, and
// HEC-1's constant loss rate and impervious share (CNSTL and RTIMP of the
// LU card) where they are given.
inline constexpr const char* kFromBasinN = "the lag from basin \"n\" (Lag_switch 2) is computed from it";
inline constexpr Limit kBasinNLagLengthLimit = {.least = 0, .aboveLeast = true, .why = kFromBasinN, .what = "feet"};
inline constexpr Limit kBasinNLagSlopeLimit = {
    .least = 0,
    .aboveLeast = true,
    .why = "the lag from basin \"n\" (Lag_switch 2) is computed from its square root",
    .what = "feet per foot"};
inline constexpr Limit kGivenBasinNLimit = {
    .least = 0,
    .aboveLeast = true,
    .why = "the lag from basin \"n\" (Lag_switch 2) is computed from the basin \"n\" given (basin_n_bol true)"};
inline constexpr Limit kGivenLossRateLimit = {
    .least = 0,
    .why = "HEC-1 takes the loss rate given (Inf_Rate_bol true) as its constant loss rate",
    .what = "inches per hour"};
inline constexpr Limit kGivenImperviousLimit = {
    .least = 0,
    .most = 100,
    .why = "HEC-1 takes the percent impervious given (Pct_Imp_bol true) as the impervious share of the area",
    .what = "percent"};

}  // namespace velmora::model::bounds
