#include "serith/irreg_time_series.h"

#include "platform/base/ascii_text.h"
#include "platform/core/runtime_errors.h"
#include "serith/dss_database.h"
#include "serith/internal/hec_binding.h"
#include "serith/internal/serith_errors.h"

namespace velmora::serith {

using internal::base;
using internal::raiseError;

namespace {

constexpr const char* kSource = "IrregTimeSeries";

[[noreturn]] void outOfRange() { core::raiseRuntimeError(core::RuntimeError::SubscriptOutOfRange); }

void checkIndex(std::int32_t index, std::size_t size) {
  if (index < 0 || static_cast<std::size_t>(index) >= size) outOfRange();
}

}  // namespace

void IrregTimeSeries::setTsUnits(std::string_view text) { units_ = base::upperAscii(text); }
void IrregTimeSeries::setTsType(std::string_view text) { type_ = base::upperAscii(text); }

void IrregTimeSeries::ClearPoints() {
  values_.clear();
  dates_.clear();
}

std::int32_t IrregTimeSeries::Flag(std::int32_t lngIndex) const {
  checkIndex(lngIndex, flags_.size());
  return flags_[static_cast<std::size_t>(lngIndex)];
}

void IrregTimeSeries::setFlag(std::int32_t lngIndex, std::int32_t value) {
  checkIndex(lngIndex, flags_.size());
  flags_[static_cast<std::size_t>(lngIndex)] = value;
}

void IrregTimeSeries::setValueCount(std::int32_t n) {
  if (n > 0) {
    const auto count = static_cast<std::size_t>(n);
    values_.assign(count, 0.0f);
    dates_.assign(count, core::DateTime());
    flags_.assign(count, 0);
  } else {
    ClearPoints();
  }
  starting_.reset();
  ending_.reset();
}

void IrregTimeSeries::checkPoint(std::int32_t lngIndex) const {
  if (values_.empty()) raiseError(base(16385), kSource, "ValueCount property not set", 520);
  checkIndex(lngIndex, values_.size());
}

core::DateTime IrregTimeSeries::DateTime(std::int32_t lngIndex) const {
  checkIndex(lngIndex, dates_.size());
  return dates_[static_cast<std::size_t>(lngIndex)];
}

void IrregTimeSeries::setDateTime(std::int32_t lngIndex, core::DateTime value) {
  checkPoint(lngIndex);
  dates_[static_cast<std::size_t>(lngIndex)] = value;
}

float IrregTimeSeries::Value(std::int32_t lngIndex) const {
  checkIndex(lngIndex, values_.size());
  return values_[static_cast<std::size_t>(lngIndex)];
}

void IrregTimeSeries::setValue(std::int32_t lngIndex, float value) {
  checkPoint(lngIndex);
  values_[static_cast<std::size_t>(lngIndex)] = value;
}

void IrregTimeSeries::setStarting(core::DateTime value) {
  starting_ = value;
  ClearPoints();
}

void IrregTimeSeries::setEnding(core::DateTime value) {
  ending_ = value;
  ClearPoints();
}

std::shared_ptr<core::ComponentObject> IrregTimeSeries::ScriptQueryInterface(std::string_view InterfaceType) {
  try {
    const std::string wanted = base::upperAscii(base::trimmed(InterfaceType));
    for (const char* name : {"ITIMESERIESDIRECT", "IHTSLSTREAM", "IDSSRECORD"}) {
      if (wanted == name) return shared_from_this();
    }
  } catch (...) {
  }
  return nullptr;
}

void IrregTimeSeries::Store(DSSDatabase& pDB) {
  if (pathname_.IsBlank()) raiseError(base(dssBadPathname), kSource, "Pathname property not set", 516);
  if (values_.empty()) raiseError(base(16385), kSource, "ValueCount property not set", 520);
  // The record operations take stores whose data starts at position 1.
  std::vector<float> values(values_.size() + 1, 0.0f);
  std::vector<core::DateTime> dates(dates_.size() + 1);
  std::copy(values_.begin(), values_.end(), values.begin() + 1);
  std::copy(dates_.begin(), dates_.end(), dates.begin() + 1);
  pDB.WriteIrregularSeries(pathname_, values, dates, mergeOption_, units_, type_);
}

void IrregTimeSeries::Retrieve(DSSDatabase& pDB) {
  if (pathname_.IsBlank()) raiseError(base(dssBadPathname), kSource, "Pathname property not set", 516);
  if (!starting_ || !ending_) {
    raiseError(base(16385), kSource, "Need to set both Starting and Ending date properties first", 520);
  }
  std::vector<float> values;
  std::vector<core::DateTime> dates;
  std::string units, type;
  pDB.ReadIrregularSeries(pathname_, *starting_, *ending_, values, dates, units, type);
  // The read succeeded: only now do its points replace the series' own.
  values_.assign(values.begin() + (values.empty() ? 0 : 1), values.end());
  dates_.assign(dates.begin() + (dates.empty() ? 0 : 1), dates.end());
  if (pDB.istat == 5 && missingIsError_) {
    units_ = units;
    type_ = type;
    raiseError(dssHeclibError, "");
  }
  units_ = base::trimmed(units);
  type_ = base::trimmed(type);
}

void IrregTimeSeries::setPlan(std::int32_t) { raiseError(base(16385), kSource); }
std::int32_t IrregTimeSeries::Plan() const { raiseError(base(16385), kSource); }

bool IrregTimeSeries::RecordExists(DSSDatabase& pDB) { return pDB.RecordExistsIn(pathname_); }
std::string IrregTimeSeries::RecordDataType(DSSDatabase& pDB) { return pDB.RecordTypeText(pathname_); }

void IrregTimeSeries::FromDOM(const core::Value&) { raiseError(base(16385), ""); }
core::Value IrregTimeSeries::ToDOM() { raiseError(base(16385), kSource); }

}  // namespace velmora::serith
