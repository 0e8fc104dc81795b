#include "serith/regular_time_series.h"

#include <algorithm>
#include <cmath>

#include "platform/base/ascii_text.h"
#include "platform/core/runtime_errors.h"
#include "serith/dss_database.h"
#include "serith/internal/hec_binding.h"
#include "serith/internal/interval_steps.h"
#include "serith/internal/serith_errors.h"
#include "serith/internal/statistics.h"

namespace velmora::serith {

using internal::base;
using internal::kMonthStep;
using internal::kWeekStep;
using internal::kYearStep;
using internal::raiseError;

namespace {

constexpr const char* kSource = "RegularTimeSeries";

core::DateTime dateFromParts(const core::CivilDateTime& parts) {
  const auto date = core::DateTime::fromCivil(parts);
  if (!date) core::raiseRuntimeError(core::RuntimeError::InvalidProcedureCall);
  return *date;
}

core::DateTime addMinutes(core::DateTime date, std::int64_t minutes) {
  return core::addToDate(core::DateUnit::Minute, minutes, date);
}

// Whole minutes from the zero date-time, the date truncated to its minute.
std::int64_t wholeMinutes(core::DateTime date) {
  const auto seconds = static_cast<std::int64_t>(std::llround(date.linearDays() * 86400.0));
  return seconds >= 0 ? seconds / 60 : -((-seconds + 59) / 60);
}

core::DateTime firstOfNextMonth(core::DateTime date) {
  const core::CivilDateTime parts = date.civil();
  const int month = parts.month == 12 ? 1 : parts.month + 1;
  const int year = parts.month == 12 ? parts.year + 1 : parts.year;
  return dateFromParts({year, month, 1, 0, 0, 0});
}

core::DateTime firstOfNextYear(core::DateTime date) { return dateFromParts({date.civil().year + 1, 1, 1, 0, 0, 0}); }

core::DateTime midnightOf(core::DateTime date) {
  const core::CivilDateTime parts = date.civil();
  return dateFromParts({parts.year, parts.month, parts.day, 0, 0, 0});
}

}  // namespace

RegularTimeSeries::RegularTimeSeries() = default;
RegularTimeSeries::~RegularTimeSeries() = default;

void RegularTimeSeries::setDateTime(std::int32_t, core::DateTime) { raiseError(base(5), kSource); }

void RegularTimeSeries::setTsUnits(std::string_view text) { units_ = base::upperAscii(text); }
void RegularTimeSeries::setTsType(std::string_view text) { type_ = base::upperAscii(text); }

std::int32_t RegularTimeSeries::Interval() { return pathname_.Interval(); }

void RegularTimeSeries::setInterval(std::int32_t lngInterval) {
  pathname_.setInterval(lngInterval);
  if (pathname_.Interval() < 0) raiseError(base(5), kSource, "Interval is not regular time series", 521);
}

void RegularTimeSeries::CheckStartAndCount() const {
  if (!starting_) raiseError(base(dssDateError), kSource, "Starting property not set", 517);
  if (values_.empty()) raiseError(base(16385), kSource, "ValueCount property not set", 520);
}

void RegularTimeSeries::CheckInterval(std::int32_t interval) {
  if (interval == 0) raiseError(base(5), kSource, "Need to set Interval", 521);
  if (interval < 0) raiseError(base(5), kSource, "Interval is not regular time series", 521);
}

core::DateTime RegularTimeSeries::NextIntervalBoundary(core::DateTime date, std::int32_t step) {
  if (step == kWeekStep) return core::addToDate(core::DateUnit::Day, 8 - date.weekday(), midnightOf(date));
  if (step == kMonthStep) return firstOfNextMonth(date);
  if (step == kYearStep) return firstOfNextYear(date);
  // Steps up to a day, and the tri- and semi-monthly steps counted as minutes.
  return addMinutes(date, step);
}

void RegularTimeSeries::setStarting(core::DateTime datNew) {
  if (!intervalSnap_) {
    starting_ = datNew;
    return;
  }
  const std::int32_t step = Interval();
  CheckInterval(step);
  if (step == kWeekStep) {
    starting_ = core::addToDate(core::DateUnit::Day, 8 - datNew.weekday(), datNew);
  } else if (step == kMonthStep) {
    starting_ = firstOfNextMonth(datNew);
  } else if (step == kYearStep) {
    starting_ = firstOfNextYear(datNew);
  } else if (step <= 1440) {
    // The step boundary, counted from midnight, at or before datNew.
    const std::int64_t minuteOfDay = wholeMinutes(datNew) - wholeMinutes(midnightOf(datNew));
    starting_ = addMinutes(midnightOf(datNew), minuteOfDay - minuteOfDay % step);
  }
  // Any other step above a day leaves Starting as it was.
}

core::DateTime RegularTimeSeries::Starting() const {
  if (!starting_) raiseError(base(dssDateError), kSource, "Starting property not set", 517);
  return *starting_;
}

void RegularTimeSeries::resize(std::size_t count) {
  values_.resize(count, 0.0f);
  flags_.resize(count, 0);
}

void RegularTimeSeries::setValueCount(std::int32_t lngN) {
  if (lngN < 0) core::raiseRuntimeError(core::RuntimeError::SubscriptOutOfRange);
  resize(static_cast<std::size_t>(lngN));
}

core::DateTime RegularTimeSeries::DateTime(std::int32_t lngIndex) {
  CheckStartAndCount();
  const std::int32_t step = Interval();
  CheckInterval(step);
  core::DateTime result;
  if (step == kYearStep) {
    core::CivilDateTime parts = starting_->civil();
    parts.year += lngIndex;
    if (parts.month == 2 && parts.day == 29) parts.day = 28;
    result = dateFromParts(parts);
  } else if (step == kMonthStep) {
    core::CivilDateTime parts = starting_->civil();
    const std::int64_t months = std::int64_t{parts.year} * 12 + (parts.month - 1) + lngIndex;
    const std::int64_t year = months >= 0 ? months / 12 : -((-months + 11) / 12);
    parts.year = static_cast<int>(year);
    parts.month = static_cast<int>(months - year * 12 + 1);
    parts.day = std::min(parts.day, 28);
    result = dateFromParts(parts);
  } else {
    result = addMinutes(*starting_, std::int64_t{lngIndex} * step);
  }
  return intervalSnap_ ? NextIntervalBoundary(result, step) : result;
}

core::DateTime RegularTimeSeries::LastDateTime(core::DateTime datDate, std::string_view strInterval) const {
  const auto unit = core::dateUnitFromCode(strInterval);
  if (!unit) core::raiseRuntimeError(core::RuntimeError::InvalidProcedureCall);
  const core::CivilDateTime next = core::addToDate(*unit, 1, datDate).civil();
  return core::addToDate(core::DateUnit::Second, -1, dateFromParts({next.year, next.month, 1, 0, 0, 0}));
}

void RegularTimeSeries::SetAllMissing() { std::fill(values_.begin(), values_.end(), MissingValue); }

std::int32_t RegularTimeSeries::Flag(std::int32_t lngIndex) const {
  if (lngIndex < 0 || lngIndex >= ValueCount()) core::raiseRuntimeError(core::RuntimeError::SubscriptOutOfRange);
  return flags_[static_cast<std::size_t>(lngIndex)];
}

void RegularTimeSeries::setFlag(std::int32_t lngIndex, std::int32_t lngNew) {
  if (lngIndex < 0 || lngIndex >= ValueCount()) core::raiseRuntimeError(core::RuntimeError::SubscriptOutOfRange);
  flags_[static_cast<std::size_t>(lngIndex)] = lngNew;
}

float RegularTimeSeries::Value(std::int32_t lngIndex) const {
  if (lngIndex < 0 || lngIndex >= ValueCount()) core::raiseRuntimeError(core::RuntimeError::SubscriptOutOfRange);
  return values_[static_cast<std::size_t>(lngIndex)];
}

void RegularTimeSeries::setValue(std::int32_t lngIndex, float dblNew) {
  if (lngIndex < 0 || lngIndex >= ValueCount()) core::raiseRuntimeError(core::RuntimeError::SubscriptOutOfRange);
  values_[static_cast<std::size_t>(lngIndex)] = dblNew;
}

core::DateTime RegularTimeSeries::Ending() {
  CheckStartAndCount();
  const std::int32_t step = Interval();
  const std::int64_t last = ValueCount() - 1;
  if (step == kMonthStep) return core::addToDate(core::DateUnit::Month, last, *starting_);
  if (step == kYearStep) return core::addToDate(core::DateUnit::Year, last, *starting_);
  // Every other step counts as minutes, the tri- and semi-monthly ones included.
  return addMinutes(*starting_, last * step);
}

void RegularTimeSeries::setEnding(core::DateTime datNew) {
  const std::int32_t step = Interval();
  CheckInterval(step);
  if (!starting_) {
    if (values_.empty()) {
      raiseError(base(dssDateError), kSource, "Need to set either Starting or ValueCount properties first", 517);
    }
    starting_ = addMinutes(datNew, -(std::int64_t{ValueCount()} - 1) * step);
    return;
  }
  std::int64_t count = 0;
  if (step == kMonthStep) {
    const core::CivilDateTime from = starting_->civil(), to = datNew.civil();
    count = (std::int64_t{to.year} * 12 + to.month) - (std::int64_t{from.year} * 12 + from.month) + 1;
  } else if (step == kYearStep) {
    count = std::int64_t{datNew.civil().year} - starting_->civil().year + 1;
  } else {
    // The quotient is truncated toward zero: a date less than one step
    // before Starting still gives one position.
    count = (wholeMinutes(datNew) - wholeMinutes(*starting_)) / step + 1;
  }
  if (count <= 0) raiseError(base(dssDateError), kSource, "Ending is before Starting", 517);
  if (count > INT32_MAX) core::raiseRuntimeError(core::RuntimeError::Overflow);
  resize(static_cast<std::size_t>(count));
}

std::shared_ptr<core::ComponentObject> RegularTimeSeries::ScriptQueryInterface(std::string_view InterfaceType) {
  try {
    const std::string wanted = base::upperAscii(base::trimmed(InterfaceType));
    for (const char* name : {"ITIMESERIESDIRECT", "IHTSLSTREAM", "IDSSRECORD", "IRTSTRANSFORM"}) {
      if (wanted == name) return shared_from_this();
    }
  } catch (...) {
  }
  return nullptr;
}

core::DateTime RegularTimeSeries::WindowStart() const {
  if (!windowStart_) raiseError(base(dssDateError), kSource, "Start window property not set", 517);
  return *windowStart_;
}

core::DateTime RegularTimeSeries::WindowEnd() const {
  if (!windowEnd_) raiseError(base(dssDateError), kSource, "Start window property not set", 517);
  return *windowEnd_;
}

void RegularTimeSeries::Store(DSSDatabase& pDB) {
  CheckStartAndCount();
  std::string date, time;
  internal::SplitDateTime(*starting_, date, time);
  std::vector<float> store(values_.size() + 1, 0.0f);
  std::copy(values_.begin(), values_.end(), store.begin() + 1);
  pDB.WriteRegularSeries(pathname_, date, time, store, plan_, units_, type_);
}

void RegularTimeSeries::Retrieve(DSSDatabase& pDB) {
  CheckStartAndCount();
  std::string date, time;
  internal::SplitDateTime(*starting_, date, time);
  std::vector<float> store(values_.size() + 1, 0.0f);
  std::copy(values_.begin(), values_.end(), store.begin() + 1);
  std::string units, type;
  std::int32_t offset = 0;
  pDB.ReadRegularSeries(pathname_, date, time, store, units, type, offset);
  resize(store.size() - 1);
  std::copy(store.begin() + 1, store.end(), values_.begin());
  offset_ = offset;
  if (pDB.istat == 5 && missingIsError_) {
    units_ = units;
    type_ = type;
    raiseError(base(dssHeclibError), kSource);
  }
  units_ = base::trimmed(units);
  type_ = base::trimmed(type);
}

void RegularTimeSeries::setPlan(std::int32_t plan) {
  if (plan == plnReserved3 || plan == plnPreserveMissing) raiseError(base(5), kSource);
  plan_ = plan;
}

bool RegularTimeSeries::RecordExists(DSSDatabase& pDB) { return pDB.RecordExistsIn(pathname_); }

std::string RegularTimeSeries::RecordDataType(DSSDatabase& pDB) { return pDB.RecordTypeText(pathname_); }

void RegularTimeSeries::FromDOM(const core::Value&) { raiseError(base(16385), kSource); }

core::Value RegularTimeSeries::ToDOM() { raiseError(base(16385), kSource); }

}  // namespace velmora::serith
