#pragma once

// Basin lag by the county's lag equation 7-1 (COMPLAG) with a composite
// basin "n" weighted over the land uses with table 7-1 (COMPBASINN), and
// the lag frequency factor of table 7-6 that COMPLAG and TRAVELTIME share.

#include <cstdint>
#include <span>

#include "engine/internal/subbasin_tables.h"

namespace velmora::engine {

// The lag frequency factor of a recurrence interval from table 7-6 into
// factor. Status 0, 9 (table missing or unreadable) or 10 (interval not in
// the list).
std::int32_t lagFrequencyFactor(std::int32_t recInterval, float& factor);

// The composite basin "n": normalises the caller's 18 × 2 shares in place
// (column-major, developed column first; the rule of
// normaliseLandUseShares), scales the developed n of land uses 1 to 12 by
// the factor, writes the composition block and sums adjusted n × share.
// Status 0, or 9 when table 7-1 cannot be used. When a normalised share is
// not finite (a zero area with shares that are neither fractions nor
// percentages) nothing is written and compositeN is NaN.
std::int32_t COMPBASINN(float& compositeN, float areaSqMi, std::span<float, kLandUses * kBasinNColumns> shares,
                        float factor);

// Equation 7-1 in minutes: 1560 n ((L Lc / 5280²) / √(5280 S))^0.33, with
// the lengths in feet and the slope in feet per foot, in double precision
// (26 n (L Lc / √S)^0.33 hours with miles and feet per mile).
double lagEquation(float length, float centroidLength, float slope, float basinN);

}  // namespace velmora::engine
