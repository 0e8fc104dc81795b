#pragma once

// What the results file and the exports take from a hydrograph: its peak
// and where it lies, its volume, and the peak the series' own statistics
// give. Values below -900 are missing (-901) or undefined (-902).

#include <cstdint>

namespace velmora::serith {
class RegularTimeSeries;
}

namespace velmora::exec {

inline constexpr float kMissingValue = -901.0f;
inline constexpr float kUndefinedValue = -902.0f;

// A value counts as present when it is at least -900.
inline bool isPresentValue(float value) { return value >= -900.0f; }

// The largest value and its position, searched from position 0: the first
// of equal maxima wins. A missing value ends the search with the peak -901
// and leaves the position of the maximum seen before it. A series without
// values gives -902 and -1.
void FindPeak(const serith::RegularTimeSeries& series, float& peak, std::int32_t& position);

// The volume under the hydrograph in acre-feet: the sum of the flows (cfs)
// times the step in seconds over 43,560 square feet to the acre. -901 when
// any value is negative, so a missing value never turns into a volume.
float VolumeAcreFeet(serith::RegularTimeSeries& series);

// The maximum by the series' statistics (refreshed first), or -1 when no
// value is present.
float PeakFromStatistics(serith::RegularTimeSeries& series);

}  // namespace velmora::exec
