#pragma once

// clsStatistics: the statistics of a regular series' values as of the last
// Refresh. A value is missing when it lies within 1e-6 of -901 or -902
// (in 32-bit arithmetic), so -950 counts as present here.

#include <cstdint>
#include <vector>

namespace velmora::serith::internal {

class clsStatistics {
 public:
  void Refresh(const std::vector<float>& values);
  float Max() const { return max_; }
  float Min() const { return min_; }
  float Mean() const { return mean_; }
  // -901 until a refresh has counted something.
  std::int32_t MissingCount() const { return missingCount_; }

 private:
  float max_ = -901.0f;
  float min_ = -901.0f;
  float mean_ = -901.0f;
  std::int32_t missingCount_ = -901;
};

}  // namespace velmora::serith::internal
