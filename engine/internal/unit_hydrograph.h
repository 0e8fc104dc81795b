#pragma once

// The subbasin's unit hydrograph: the county's dimensionless unit graph
// (table 6-1) scaled by the lag and the area, resampled at one-minute
// ordinates (the deck computes in one-minute steps) and written as UI
// cards. The unit duration is one minute.

#include <array>
#include <cstdint>
#include <span>

#include "engine/internal/subbasin_tables.h"

namespace velmora::engine {

// The table's pairs scaled to minutes and cubic feet per second, after the
// pair (0, 0), and the table's last time in percent of TL, which sets how
// long the unit graph of a lag runs (engine/unit_graph_length.h).
struct ScaledUnitGraph {
  std::array<float, kUnitGraphPairs + 1> times{};       // minutes
  std::array<float, kUnitGraphPairs + 1> discharges{};  // cfs
  float lastTimePercent = 0.0f;
};

// Raises a lag below 5 minutes to 5 (with a note line; the raised lag is
// stored into lag), writes the four unit-graph step lines and scales table
// 6-1 by TL = lag + 0.5 and the volume of one inch over the area
// (26.888889 cfs-days per square mile). Status 0, 9 when table 6-1 cannot
// be used, or the general error (index 0) when the lag or the area is not
// finite (nothing is written then).
std::int32_t UNITGRAPHUH(float& lag, float areaSqMi, ScaledUnitGraph& graph);

// ordinates[k - 1] is the discharge k minutes after the start, linear
// between the scaled graph's points, for k = 1 to ordinates.size().
void UHORDINATES(const ScaledUnitGraph& graph, std::span<float> ordinates);

// Decimals of the UI cards by the largest ordinate: 3 below 99.5, 2 below
// 999.5, 1 below 9999.5, else 0, so every ordinate fits its field.
int uiDecimals(std::span<const float> ordinates);

// The UI cards, ten ordinates to a card ("UI" F6.d 9(F8.d)). The ordinates
// must be finite.
void UICARD(std::span<const float> ordinates);

}  // namespace velmora::engine
