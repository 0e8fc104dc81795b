#include "exec/hydrograph_statistics.h"

#include "serith/regular_time_series.h"

namespace velmora::exec {
namespace {

constexpr double kSquareFeetPerAcre = 43560.0;
constexpr double kSecondsPerMinute = 60.0;

}  // namespace

void FindPeak(const serith::RegularTimeSeries& series, float& peak, std::int32_t& position) {
  peak = kUndefinedValue;
  position = -1;
  for (std::int32_t index = 0; index < series.ValueCount(); ++index) {
    const float value = series.Value(index);
    if (!isPresentValue(value)) {
      peak = kMissingValue;
      return;
    }
    if (value > peak) {
      peak = value;
      position = index;
    }
  }
}

float VolumeAcreFeet(serith::RegularTimeSeries& series) {
  // Summed in double: a day of one-minute flows has 1440 terms.
  double sum = 0.0;
  for (std::int32_t index = 0; index < series.ValueCount(); ++index) {
    const float value = series.Value(index);
    if (value < 0.0f) return kMissingValue;
    sum += static_cast<double>(value);
  }
  const double stepSeconds = static_cast<double>(series.Interval()) * kSecondsPerMinute;
  return static_cast<float>(sum * stepSeconds / kSquareFeetPerAcre);
}

float PeakFromStatistics(serith::RegularTimeSeries& series) {
  series.RefreshStatistics();
  const float maximum = series.MaxValue();
  return maximum == kMissingValue ? -1.0f : maximum;
}

}  // namespace velmora::exec
