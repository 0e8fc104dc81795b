// Filling a regular series from the points of an irregular one.
#include "serith/internal/series_transfer.h"
#include "serith/irreg_time_series.h"
#include "serith/regular_time_series.h"

namespace velmora::serith {

using internal::wholeSeconds;

void RegularTimeSeries::FromITS(const IrregTimeSeries& pITS, std::string_view Funct) {
  if (Funct == "INST-VAL" || Funct == "PER-CUM") type_ = std::string(Funct);
  SetAllMissing();
  const std::int64_t ending = wholeSeconds(Ending());
  if (wholeSeconds(pITS.DateTime(0)) > ending) return;

  const std::int32_t n = pITS.ValueCount();
  const std::int64_t starting = wholeSeconds(*starting_);
  auto secondOf = [&](std::int32_t point) { return wholeSeconds(pITS.DateTime(point)); };

  // The first point at or after Starting (n when there is none).
  std::int32_t p = 0;
  while (p < n && secondOf(p) < starting) ++p;

  // The value carried into position 1.
  float accumulator = 0.0f;
  if (type_ == "INST-VAL") {
    if (secondOf(n - 1) <= starting) {
      accumulator = pITS.Value(n - 1);
    } else if (p == 0) {
      accumulator = secondOf(0) == starting ? pITS.Value(0) : MissingValue;
    } else {
      accumulator = secondOf(p) == starting ? pITS.Value(p) : pITS.Value(p - 1);
    }
  }

  // Position 0 is never filled. Position k takes the points dated after
  // DateTime(k - 1) + 1 s and up to DateTime(k) + 1 s.
  std::int32_t k = 1;
  const std::int32_t last = ValueCount() - 1;
  for (std::int32_t j = p; j < n; ++j) {
    const std::int64_t d = secondOf(j) - 1;
    if (wholeSeconds(DateTime(k)) < d) {
      while (wholeSeconds(DateTime(k)) < d) {
        if (k > last) return;
        StoreAccumulated(k, accumulator);
        if (k > last) return;
      }
      accumulator = MissingValue;
    }
    AccumulateValue(accumulator, core::Value(pITS.Value(j)));
  }
  while (k <= last) StoreAccumulated(k, accumulator);
}

}  // namespace velmora::serith
