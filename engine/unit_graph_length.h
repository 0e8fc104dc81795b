#pragma once

// How many one-minute ordinates the unit hydrograph of a lag needs, and the
// most HEC-1 takes. A unit hydrograph cut at that limit carries less than
// the inch of runoff a unit hydrograph stands for, so a longer one is
// refused. Header-only, so that the executor, which loads the engine at run
// time and cannot link it, judges a given lag before the run by the
// engine's own arithmetic (32-bit reals, in the engine's order).

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace velmora::engine {

// The shortest lag the county's unit graph is used with (its Table 9-1);
// the engine raises a shorter one to it.
inline constexpr float kLowestUnitGraphLag = 5.0f;
// The unit duration, and the step of the ordinates (minutes).
inline constexpr float kUnitDuration = 1.0f;
// HEC-1 takes at most this many unit-hydrograph ordinates (UI).
inline constexpr std::int32_t kMostUnitGraphOrdinates = 3000;
// The last time of the county's dimensionless unit graph (6_1.txt as
// shipped), in percent of TL: the checks before a run count with it, the
// engine with the table it reads.
inline constexpr float kUnitGraphLastTimePercent = 500.0f;

// TL (minutes): the lag as used plus half the unit duration.
constexpr float lagPlusHalfDuration(float lag) { return lag + 0.5f * kUnitDuration; }

// A time of the dimensionless unit graph (percent of TL) in minutes.
constexpr float scaledUnitGraphTime(float timePercent, float tl) { return timePercent / 100.0f * tl; }

// The minute at which the unit graph of a lag ends, the lag raised to the
// lowest as the engine raises it.
constexpr float unitGraphEnd(float lag, float lastTimePercent = kUnitGraphLastTimePercent) {
  return scaledUnitGraphTime(lastTimePercent,
                             lagPlusHalfDuration(lag < kLowestUnitGraphLag ? kLowestUnitGraphLag : lag));
}

// Whether a unit graph ending at lastTime minutes has at most HEC-1's
// ordinates: one per whole minute, the fraction cut.
constexpr bool unitGraphFitsHec1(float lastTime) {
  return lastTime < static_cast<float>(kMostUnitGraphOrdinates) + 1.0f;
}

// The one-minute ordinates the unit hydrograph of a lag needs. Only a lag
// near the largest 32-bit reals ends beyond them; its count is then told in
// 64-bit arithmetic.
inline double unitGraphOrdinatesNeeded(float lag, float lastTimePercent = kUnitGraphLastTimePercent) {
  const float end = unitGraphEnd(lag, lastTimePercent);
  if (std::isfinite(end)) return std::trunc(double{end});
  const double raised = lag < kLowestUnitGraphLag ? double{kLowestUnitGraphLag} : double{lag};
  return std::trunc(double{lastTimePercent} / 100.0 * (raised + 0.5 * double{kUnitDuration}));
}

// The longest lag whose unit hydrograph HEC-1 takes whole: the largest
// 32-bit real for which the engine's arithmetic ends the graph within the
// limit (positive reals order as their bits do), or 0 when even the lowest
// lag's graph runs longer. lastTimePercent is above 0.
constexpr float longestUnitGraphLag(float lastTimePercent = kUnitGraphLastTimePercent) {
  const auto fits = [lastTimePercent](std::uint32_t bits) {
    return unitGraphFitsHec1(unitGraphEnd(std::bit_cast<float>(bits), lastTimePercent));
  };
  std::uint32_t fitting = std::bit_cast<std::uint32_t>(kLowestUnitGraphLag);
  std::uint32_t tooLong = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::infinity());
  if (!fits(fitting)) return 0.0f;
  while (tooLong - fitting > 1) {
    const std::uint32_t middle = fitting + (tooLong - fitting) / 2;
    (fits(middle) ? fitting : tooLong) = middle;
  }
  return std::bit_cast<float>(fitting);
}

// 599.69995 minutes with the shipped unit graph: 5 × 600.19995 minutes end
// the graph just short of minute 3001.
inline constexpr float kLongestUnitGraphLag = longestUnitGraphLag();

// The longest lag as a refusal gives it: in tenths of a minute, as the deck
// shows a lag, cut down so that it is a lag HEC-1 takes whole (599.6).
inline double longestUnitGraphLagInTenths(float lastTimePercent = kUnitGraphLastTimePercent) {
  return std::floor(double{longestUnitGraphLag(lastTimePercent)} * 10.0) / 10.0;
}

}  // namespace velmora::engine
