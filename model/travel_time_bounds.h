#pragma once

// The bounds of a subbasin's travel-time rows (Travel_Time) that the
// county's travel-time computation needs, and the words in which a refusal
// of a value beyond them states the rule. Header only: the checks before a
// run (exec) and the desktop editors (app) refuse the same values with the
// same words.

namespace velmora::model {

// The overland time of open space (an overland row whose land use upstream,
// Upstream, is 3) is found from the slope raised to a power: at a slope of
// 0 or below there is no time. A slope is refused unless it is above this.
inline constexpr double kOpenSpaceOverlandSlopeAbove = 0.0;
inline constexpr const char* kOpenSpaceOverlandSlopeRule =
    "the overland time of open space (Upstream 3) is computed from the slope, which is above 0 ft/ft";

// The gutter, pipe and channel times divide by the square root of the
// slope, and a pipe's or trapezoidal channel's by Manning's n (a
// rectangular channel takes 0.016 for an n of 0).
inline constexpr double kReachSlopeAbove = 0.0;
inline constexpr const char* kReachSlopeRule =
    "the time of a gutter, pipe or channel reach is computed from the square root of the slope, which is above 0 "
    "ft/ft";
inline constexpr double kReachRoughnessAbove = 0.0;
inline constexpr const char* kReachRoughnessRule =
    "the time of a pipe (TType 3) or trapezoidal channel (TType 5) is computed from Manning's n, which is above 0";

}  // namespace velmora::model
