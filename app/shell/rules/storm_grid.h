#pragma once

// StormGrid: the design-storm grid of the Rainfall page, 8 recurrence
// intervals (rows 1 to 8, top to bottom: 500, 200, 100, 50, 25, 10, 5 and 2
// years) by 6 durations (columns 1 to 6, left to right: 6, 12, 24 and 36
// hours, 5 and 10 days). The box of row r and column c has the index
// 10 * r + c (11 to 86). A DesignStormSpec stores the bare numbers, so the
// day durations keep no unit: a 5-day storm is Duration 5.
//
// Writing the grid stores the ticked storms by duration (6 hours first),
// and within a duration by interval (500 years first); a stored storm the
// grid cannot show (duration 48, interval 1000) ticks no box and is
// dropped by the next write.

#include <QString>
#include <array>
#include <set>
#include <vector>

#include "model/storm_settings.h"

namespace velmora::shell {

class StormGrid {
 public:
  static constexpr int kRows = 8;
  static constexpr int kColumns = 6;
  static constexpr std::array<int, kRows> kIntervals{500, 200, 100, 50, 25, 10, 5, 2};
  static constexpr std::array<int, kColumns> kDurations{6, 12, 24, 36, 5, 10};

  // The labels of row r and column c (1-based): "500 yr", "6h", "5d".
  static QString intervalLabel(int row);
  static QString durationLabel(int column);

  static constexpr int boxIndex(int row, int column) { return 10 * row + column; }

  // The row whose interval is the storm's RecInterval, 0 when none.
  static int DesignIntervalIndex(const model::DesignStormSpec& spec);
  // The column whose duration is the storm's Duration, 0 when none.
  static int DesignDurationIndex(const model::DesignStormSpec& spec);

  // The boxes the stored storms tick.
  static std::set<int> boxesOf(const std::vector<model::DesignStormSpec>& specs);
  // The storms of the ticked boxes, in the order they are stored.
  static std::vector<model::DesignStormSpec> specsOf(const std::set<int>& tickedBoxes);
};

}  // namespace velmora::shell
