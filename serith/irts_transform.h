#pragma once

// IRTSTransform: statistics and reshaping of a regular series. The
// statistics are a snapshot: RefreshStatistics (and RunningMax, RunningMin)
// recompute them; changing values does not. Before the first refresh every
// statistic reads -901.

#include <cstdint>
#include <memory>
#include <string_view>

namespace velmora::serith {

class IrregTimeSeries;
class RegularTimeSeries;

class IRTSTransform {
 public:
  virtual ~IRTSTransform() = default;

  // Replaces every value by the points of pITS over the series' own dates:
  // position k (from 1) combines the points dated after DateTime(k - 1) + 1 s
  // up to DateTime(k) + 1 s; position 0 stays -901. Funct "INST-VAL" or
  // "PER-CUM" (exact case) becomes TsType first.
  virtual void FromITS(const IrregTimeSeries& pITS, std::string_view Funct) = 0;
  // Aggregates the values to a longer step by TsType and the aggregation;
  // a shorter or equal step, and several step pairs, change nothing. The
  // series changes only when the whole conversion succeeds.
  virtual void ChangeInterval(std::int32_t NewInterval) = 0;
  // Not built in the system: both always fail with 0x80040000 + 16385.
  virtual void AsITS() = 0;
  virtual void SetAsPeakSince() = 0;
  // Each value becomes the other series' value at the same position when
  // that is greater; the value counts must agree (else 0x80040000 + 8196).
  virtual void SetMaximumFrom(const RegularTimeSeries& pRTS) = 0;
  virtual void RefreshStatistics() = 0;
  // Largest, smallest and mean of the values that are not within 1e-6 of
  // -901 or -902, and how many are; -901 when none is present.
  virtual float MaxValue() = 0;
  virtual float MinValue() = 0;
  virtual float MeanValue() = 0;
  virtual std::int32_t MissingCount() = 0;
  virtual void RunningMax() = 0;
  virtual void RunningMin() = 0;
  virtual std::shared_ptr<RegularTimeSeries> Clone() const = 0;
};

}  // namespace velmora::serith
