#pragma once

// The county tables of the subbasin computations, read from the table
// folder (TABLEPATH): 5-1 initial losses, 5-2 imperviousness and loss rates,
// 6-1 the dimensionless unit graph, 7-1 basin "n", 7-3 the overland-flow
// intensities and 7-6 the lag frequency factors.
//
// Each reader opens its file, skips its header lines whatever they hold,
// reads its rows by their fixed columns and closes the file; nothing is kept
// between calls, so a changed table is used by the next call. A file that
// cannot be opened, that ends before its last row, or that holds a field
// that cannot be read gives no table (std::nullopt).
//
// Tables by land use are 18 rows in land-use order ("R01" to "R18"); a
// table with columns is kept column-major, as the executor passes its
// land-use arrays: cell (row k, column c), both 0-based, is at k + 18 c.

#include <array>
#include <cstddef>
#include <optional>

namespace velmora::engine {

inline constexpr std::size_t kLandUses = 18;
inline constexpr std::size_t kSoilGroups = 3;     // hydrologic soil groups B, C, D
inline constexpr std::size_t kBasinNColumns = 2;  // developed, undeveloped
inline constexpr std::size_t kRecurrenceIntervalCount = 8;
inline constexpr std::size_t kUnitGraphPairs = 120;

using LandUseColumn = std::array<float, kLandUses>;
using LandUseBySoilGroup = std::array<float, kLandUses * kSoilGroups>;
using LandUseByDevelopment = std::array<float, kLandUses * kBasinNColumns>;
using ByRecurrenceInterval = std::array<float, kRecurrenceIntervalCount>;

// "5_2.txt": percent impervious and loss rates (in/h) of every land use.
struct LossTable {
  LandUseColumn percentImpervious{};
  LandUseBySoilGroup lossRates{};
};
std::optional<LossTable> readLossTable();

// "5_1.txt": initial loss (in) of a design storm by recurrence interval.
std::optional<ByRecurrenceInterval> readInitialLossTable();

// "7_1.txt": basin "n" of every land use, developed and undeveloped.
std::optional<LandUseByDevelopment> readBasinNTable();

// "7_6.txt": lag frequency factor by recurrence interval.
std::optional<ByRecurrenceInterval> readLagFrequencyFactors();

// "7_3.txt": one row per recurrence interval. The rainfall intensity of a
// duration t (minutes) is X t^W (in/h); Y and Z are two starting values of
// the overland time (minutes).
struct OverlandRow {
  float w = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};
std::optional<std::array<OverlandRow, kRecurrenceIntervalCount>> readOverlandTable();

// "6_1.txt": times in percent of the lag plus half the unit duration, and
// ordinates (q × TL in hours / runoff volume in cfs-days), ascending times.
struct DimensionlessUnitGraph {
  std::array<float, kUnitGraphPairs> timePercent{};
  std::array<float, kUnitGraphPairs> ordinate{};
};
std::optional<DimensionlessUnitGraph> readDimensionlessUnitGraph();

}  // namespace velmora::engine
