#include "app/shell/rules/storm_grid.h"

namespace velmora::shell {

QString StormGrid::intervalLabel(int row) { return QStringLiteral("%1 yr").arg(kIntervals.at(row - 1)); }

QString StormGrid::durationLabel(int column) {
  // The first four columns are hours, the last two days.
  return QStringLiteral("%1%2").arg(kDurations.at(column - 1)).arg(column <= 4 ? "h" : "d");
}

int StormGrid::DesignIntervalIndex(const model::DesignStormSpec& spec) {
  int found = 0;
  for (int row = 1; row <= kRows; ++row) {
    if (kIntervals[row - 1] == spec.RecInterval) found = row;
  }
  return found;
}

int StormGrid::DesignDurationIndex(const model::DesignStormSpec& spec) {
  int found = 0;
  for (int column = 1; column <= kColumns; ++column) {
    if (kDurations[column - 1] == spec.Duration) found = column;
  }
  return found;
}

std::set<int> StormGrid::boxesOf(const std::vector<model::DesignStormSpec>& specs) {
  std::set<int> boxes;
  for (const model::DesignStormSpec& spec : specs) {
    const int row = DesignIntervalIndex(spec);
    const int column = DesignDurationIndex(spec);
    if (row > 0 && column > 0) boxes.insert(boxIndex(row, column));
  }
  return boxes;
}

std::vector<model::DesignStormSpec> StormGrid::specsOf(const std::set<int>& tickedBoxes) {
  std::vector<model::DesignStormSpec> specs;
  for (int column = 1; column <= kColumns; ++column) {
    for (int row = 1; row <= kRows; ++row) {
      if (tickedBoxes.count(boxIndex(row, column)) == 0) continue;
      specs.push_back(
          {static_cast<std::int16_t>(kDurations[column - 1]), static_cast<std::int16_t>(kIntervals[row - 1])});
    }
  }
  return specs;
}

}  // namespace velmora::shell
