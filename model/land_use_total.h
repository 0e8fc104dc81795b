#pragma once

// The total of a subbasin's loss-rate amounts against its area. The county
// computations weigh percent impervious and the loss rate by each land
// use's share of the subbasin, read from the total of the amounts
// (engine/land_use_shares.h): amounts read as acres cover at most the
// subbasin, within 1 % as the other readings are. The checks before a run
// (exec/read_checks.h) and the watershed wizard's land-use page judge the
// amounts by this one rule and say it in these words.

#include <array>
#include <cstddef>
#include <numeric>
#include <optional>

#include "engine/land_use_shares.h"

namespace velmora::model::bounds {

inline constexpr std::size_t kCountyLandUses = 18;
inline constexpr std::size_t kSoilGroups = 3;  // B, C and D

// The amounts as the engine takes them: land use k (0 to 17) on soil group
// g at k + 18 g, 0 where the table holds none.
using LossRateAmounts = std::array<float, kCountyLandUses * kSoilGroups>;
constexpr std::size_t amountAt(std::size_t landUse, std::size_t soilGroup) {
  return landUse + kCountyLandUses * soilGroup;
}

// Amounts read as acres that total more than the subbasin's area.
struct LandUseOverflow {
  float total;
  float acres;  // the subbasin's area
};

// The overflow of the amounts over a subbasin of `squareMiles`, added up as
// the engine adds them; nothing when the run takes them.
inline std::optional<LandUseOverflow> landUseOverflow(const LossRateAmounts& amounts, float squareMiles) {
  const float total = std::accumulate(amounts.begin(), amounts.end(), 0.0f);
  if (engine::landUseUnitOf(total, squareMiles) != engine::LandUseUnit::Acres) return std::nullopt;
  const float acres = engine::landUseWhole(engine::LandUseUnit::Acres, squareMiles);
  if (!(total > 1.01f * acres)) return std::nullopt;
  return LandUseOverflow{total, acres};
}

// What a refusal says after the total and the area.
inline constexpr const char* kLandUseOverflowRule =
    "the amounts are read as acres, their total being neither about 100 (percentages), about 1 (fractions) nor about "
    "the area in square miles, and they cover at most the subbasin: make them add up to its area, or give them as "
    "percentages or fractions";

}  // namespace velmora::model::bounds
