#pragma once

// Helpers that both series classes use to hand their values to outside
// objects and to fill themselves from dated rows.

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/date_time.h"
#include "platform/core/value.h"
#include "serith/dss_types.h"
#include "serith/internal/serith_errors.h"

namespace velmora::serith::internal {

// The drawing test: a value is drawn unless it is not a number, lies beyond
// +-1e38, or lies within 0.00001 of -901 or -902.
inline bool isDrawable(float value) {
  if (std::isnan(value) || value > 1e38f || value < -1e38f) return false;
  const double v = value;
  return std::fabs(v - MissingValue) >= 0.00001 && std::fabs(v - UndefinedValue) >= 0.00001;
}

// The worksheet test: a value is written unless it lies beyond +-1e38 or is
// exactly -901 or -902.
inline bool isWritableToSheet(float value) {
  return !(value > 1e38f || value < -1e38f || value == MissingValue || value == UndefinedValue);
}

// Whole seconds from the zero date-time, on the continuous scale; dates are
// compared this way so that two spellings of one instant never differ.
inline std::int64_t wholeSeconds(core::DateTime date) { return std::llround(date.linearDays() * 86400.0); }

inline core::DateTime fromWholeSeconds(std::int64_t seconds) {
  return core::addToDate(core::DateUnit::Second, seconds, core::DateTime());
}

inline core::DateTime addMinutes(core::DateTime date, std::int64_t minutes) {
  return core::addToDate(core::DateUnit::Minute, minutes, date);
}

inline core::DateTime addSeconds(core::DateTime date, std::int64_t seconds) {
  return core::addToDate(core::DateUnit::Second, seconds, date);
}

// Folds one dated value (null: -901) into the accumulator of a position or
// bucket. A missing value (below -900) never replaces a present one and two
// missing ones leave -901. Two present values combine by the series type:
// "PER-CUM" sums them, "INST-VAL" combines them by the series' own
// aggregation, combineInstant(accumulator, value); another type fails with
// error 1002 (source "Serith23").
template <class CombineInstant>
void foldValue(float& accumulator, const core::Value& value, const std::string& type, CombineInstant combineInstant) {
  const float v = value.isNull() ? MissingValue : value.toSingle();
  const bool present = v >= -900.0f;
  const bool accumulated = accumulator >= -900.0f;
  if (present && accumulated) {
    if (type == "INST-VAL") {
      combineInstant(accumulator, v);
    } else if (type == "PER-CUM") {
      accumulator += v;
    } else {
      raiseError(1002, "Serith23", "Undefined time series type");
    }
  } else if (present) {
    accumulator = v;
  } else if (!accumulated) {
    accumulator = MissingValue;
  }
}

}  // namespace velmora::serith::internal
