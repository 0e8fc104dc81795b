// Statistics, running extremes, maxima, clones and accumulation of a
// regular series.
#include "platform/base/ascii_text.h"
#include "platform/core/runtime_errors.h"
#include "serith/internal/hec_binding.h"
#include "serith/internal/series_transfer.h"
#include "serith/internal/serith_errors.h"
#include "serith/internal/statistics.h"
#include "serith/regular_time_series.h"

namespace velmora::serith {

using internal::base;
using internal::raiseError;

namespace {
constexpr const char* kSource = "RegularTimeSeries";
}

internal::clsStatistics& RegularTimeSeries::statistics() {
  if (!statistics_) statistics_ = std::make_unique<internal::clsStatistics>();
  return *statistics_;
}

void RegularTimeSeries::AsITS() { raiseError(base(16385), kSource); }

void RegularTimeSeries::SetAsPeakSince() { raiseError(base(16385), kSource); }

void RegularTimeSeries::SetMaximumFrom(const RegularTimeSeries& pRTS) {
  if (pRTS.ValueCount() != ValueCount()) raiseError(base(dssDateError), kSource);
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (pRTS.values_[i] > values_[i]) values_[i] = pRTS.values_[i];
  }
}

void RegularTimeSeries::RefreshStatistics() { statistics().Refresh(values_); }
float RegularTimeSeries::MaxValue() { return statistics().Max(); }
float RegularTimeSeries::MinValue() { return statistics().Min(); }
float RegularTimeSeries::MeanValue() { return statistics().Mean(); }
std::int32_t RegularTimeSeries::MissingCount() { return statistics().MissingCount(); }

void RegularTimeSeries::RunningMax() {
  if (values_.empty()) return;
  float running = -900.0f;
  for (float& value : values_) {
    if (value < -900.0f) {
      value = MissingValue;
      continue;
    }
    if (value > running) running = value;
    value = running;
  }
  RefreshStatistics();
}

void RegularTimeSeries::RunningMin() {
  if (values_.empty()) return;
  float running = 3.4028E+38f;
  for (float& value : values_) {
    if (value < -900.0f) {
      value = MissingValue;
      continue;
    }
    if (value < running) running = value;
    value = running;
  }
  RefreshStatistics();
}

std::shared_ptr<RegularTimeSeries> RegularTimeSeries::Clone() const {
  auto clone = std::make_shared<RegularTimeSeries>();
  clone->setAggregation(aggregation_);
  clone->setValueCount(ValueCount());
  clone->setUserWindow(userWindow_);
  clone->setIntervalSnap(intervalSnap_);
  clone->setTsUnits(base::trimmed(units_));
  clone->setTsType(base::trimmed(type_));
  // Starting is copied as stored: the clone has no step yet, so snapping it
  // again could only fail. Unset dates are copied as the zero date-time.
  clone->starting_ = starting_.value_or(core::DateTime());
  clone->setWindowStart(windowStart_.value_or(core::DateTime()));
  clone->setWindowEnd(windowEnd_.value_or(core::DateTime()));
  for (std::int32_t i = 0; i < ValueCount(); ++i) {
    clone->setValue(i, values_[static_cast<std::size_t>(i)]);
    clone->setFlag(i, flags_[static_cast<std::size_t>(i)]);
  }
  return clone;
}

void RegularTimeSeries::StoreAccumulated(std::int32_t& position, float& accumulator) {
  setValue(position, accumulator);
  ++position;
  if (type_ == "INST-VAL") {
    if (padding_ == intPadEDMSpolled || padding_ == intPadEDMSmixed) accumulator = MissingValue;
  } else if (type_ == "PER-CUM") {
    if (padding_ == intPadWatch || padding_ == intPadEDMSmixed) accumulator = 0.0f;
    if (padding_ == intPadEDMSpolled) accumulator = MissingValue;
  }
}

void RegularTimeSeries::AccumulateValue(float& accumulator, const core::Value& value) const {
  internal::foldValue(accumulator, value, type_, [this](float& combined, float v) {
    if (aggregation_ == atUseLast) {
      combined = v;
    } else if (aggregation_ == atUseHighest) {
      if (v > combined) combined = v;
    } else {
      raiseError(1005, "Serith23", "Undefined aggregation type");
    }
  });
}

}  // namespace velmora::serith
