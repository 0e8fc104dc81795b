// The regular series' transfer to plot channels, worksheet ranges and
// arrays, and its import from recordset rows.
#include "platform/core/runtime_errors.h"
#include "serith/internal/interval_steps.h"
#include "serith/internal/series_transfer.h"
#include "serith/regular_time_series.h"

namespace velmora::serith {

using internal::addMinutes;
using internal::isDrawable;
using internal::kDayStep;
using internal::kMonthStep;
using internal::kWeekStep;
using internal::kYearStep;
using internal::wholeSeconds;

namespace {

// About half a second, in days: how close a row may come to a position's
// date and still count as before it.
constexpr double kHalfSecond = 5.8e-6;

// One step before Starting, where the import's window begins.
core::DateTime stepBefore(core::DateTime starting, std::int32_t step) {
  if (step <= kDayStep) return addMinutes(starting, -std::int64_t{step});
  if (step == kWeekStep) return core::addToDate(core::DateUnit::Day, -7, starting);
  const core::CivilDateTime parts = starting.civil();
  if (step == kMonthStep) {
    const bool january = parts.month == 1;
    return *core::DateTime::fromDate(january ? parts.year - 1 : parts.year, january ? 12 : parts.month - 1, 1);
  }
  if (step == kYearStep) return *core::DateTime::fromDate(parts.year - 1, 1, 1);
  return core::DateTime();
}

}  // namespace

void RegularTimeSeries::FillChannel(PlotChannel& pChannel) {
  const std::int32_t step = Interval();
  CheckInterval(step);
  core::DateTime t = starting_.value_or(core::DateTime());
  pChannel.clear();
  for (const float v : values_) {
    if (!isDrawable(v)) {
      pChannel.addEmptyPoint(t.serial());
    } else {
      if (stepping_ == intrpStepEnding) pChannel.addPoint(addMinutes(t, -std::int64_t{step}).serial(), v);
      pChannel.addPoint(t.serial(), v);
      if (stepping_ == intrpStepStart) pChannel.addPoint(addMinutes(t, step).serial(), v);
    }
    t = addMinutes(t, step);
  }
}

void RegularTimeSeries::FillExcelRange(const core::CellRange& pRange, bool IncludeDates) {
  const std::int32_t step = Interval();
  CheckInterval(step);
  const core::DateTime first = starting_.value_or(core::DateTime());
  const std::int32_t valueColumn = IncludeDates ? 1 : 0;
  for (std::int32_t i = 0; i < ValueCount(); ++i) {
    if (IncludeDates) pRange.Offset(i, 0).setValue(core::Value(addMinutes(first, std::int64_t{i} * step)));
    const float v = values_[static_cast<std::size_t>(i)];
    pRange.Offset(i, valueColumn).setValue(internal::isWritableToSheet(v) ? core::Value(v) : core::Value(""));
  }
}

void RegularTimeSeries::FillArray(ValueArray& pArr, bool IncludeDates) {
  Interval();
  Starting();
  const std::int32_t n = ValueCount();
  if (!IncludeDates) {
    ValueArray values = ValueArray::oneDimensional(n);
    for (std::int32_t k = 1; k <= n; ++k) values(k) = core::Value(values_[static_cast<std::size_t>(k - 1)]);
    pArr = std::move(values);
    return;
  }
  ValueArray table = ValueArray::twoDimensional(2, n);
  for (std::int32_t k = 1; k <= n; ++k) {
    table(1, k) = core::Value(DateTime(k - 1));
    table(2, k) = core::Value(values_[static_cast<std::size_t>(k - 1)]);
  }
  pArr = std::move(table);
}

void RegularTimeSeries::FromRecordset(core::Recordset& pRS, std::string_view DateTimeField,
                                      std::string_view DataField) {
  // 1. The window: one step before Starting to Ending, unless the user's.
  core::DateTime start, end;
  if (userWindow_) {
    start = windowStart_.value_or(core::DateTime());
    end = windowEnd_.value_or(core::DateTime());
  } else {
    start = stepBefore(Starting(), Interval());
    end = Ending();
  }
  const std::int64_t startSecond = wholeSeconds(start), endSecond = wholeSeconds(end);

  // 2. The rows are read through a clone, so the caller's position stays.
  core::Recordset rows = pRS.clone();
  SetAllMissing();

  // 3. The value carried in from before the window.
  float accumulator = 0.0f;
  const bool instantaneous = type_ == "INST-VAL", cumulative = type_ == "PER-CUM";
  if (instantaneous && padding_ == intPadWatch) {
    // The last row at or before the window start, in the rows' order.
    accumulator = MissingValue;
    for (; !rows.eof(); rows.moveNext()) {
      const core::Value date = rows.value(DateTimeField);
      if (date.isNull() || wholeSeconds(date.toDate()) > startSecond) continue;
      const core::Value value = rows.value(DataField);
      accumulator = value.isNull() ? MissingValue : value.toSingle();
    }
  } else if ((instantaneous && (padding_ == intPadEDMSpolled || padding_ == intPadEDMSmixed)) ||
             (cumulative && padding_ == intPadEDMSpolled)) {
    accumulator = MissingValue;
  }

  // 4. Each row after the window start and up to its end goes to the first
  // position whose date is not earlier than the row (a row on a whole minute
  // counts one second earlier, so a row stamped at a position's date joins
  // that position).
  std::int32_t k = 0;
  if (rows.recordCount() > 0) rows.moveFirst();
  for (; !rows.eof(); rows.moveNext()) {
    const core::Value dateValue = rows.value(DateTimeField);
    if (dateValue.isNull()) continue;
    core::DateTime t = dateValue.toDate();
    const std::int64_t second = wholeSeconds(t);
    if (second <= startSecond || second > endSecond) continue;
    if (t.civil().second == 0) t = internal::addSeconds(t, -1);
    if (core::daysBetween(t, DateTime(k)) < kHalfSecond) {
      while (core::daysBetween(t, DateTime(k)) < kHalfSecond) StoreAccumulated(k, accumulator);
      accumulator = MissingValue;
    }
    AccumulateValue(accumulator, rows.value(DataField));
  }
  while (k < ValueCount()) StoreAccumulated(k, accumulator);
}

}  // namespace velmora::serith
