#include "serith/internal/statistics.h"

#include <cmath>

namespace velmora::serith::internal {

void clsStatistics::Refresh(const std::vector<float>& values) {
  max_ = min_ = mean_ = -901.0f;
  missingCount_ = -901;
  if (values.empty()) return;
  missingCount_ = 0;
  float sum = 0.0f;
  bool first = true;
  for (const float v : values) {
    if (std::fabs(v + 901.0f) < 1e-6f || std::fabs(v + 902.0f) < 1e-6f) {
      ++missingCount_;
      continue;
    }
    if (first) {
      max_ = min_ = v;
      first = false;
    } else {
      if (v > max_) max_ = v;
      if (v < min_) min_ = v;
    }
    sum += v;
  }
  const auto present = static_cast<std::int64_t>(values.size()) - missingCount_;
  if (present > 0) mean_ = static_cast<float>(static_cast<double>(sum) / static_cast<double>(present));
}

}  // namespace velmora::serith::internal
