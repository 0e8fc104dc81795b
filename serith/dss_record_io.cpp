// The record operations of DSSDatabase: the only code that hands record data
// to the HEC-DSS binding.
#include <algorithm>
#include <cmath>

#include "platform/core/value.h"
#include "serith/dss_database.h"
#include "serith/internal/hec_binding.h"
#include "serith/internal/serith_errors.h"
#include "serith/pathname.h"

namespace velmora::serith {

using internal::base;
using internal::raiseError;

namespace {

std::string regularStatusText(std::int32_t status, bool reading) {
  switch (status) {
    case 11:
      return reading ? "The number of RTS Values requested was less than one."
                     : "The number of RTS values specified was less than one.";
    case 12: return "A non-standard time interval was provided in the \"E\" part of the pathname.";
    case 15: return "The starting date or time was not recognized.";
    case 20:
      if (reading) return "The data was not recognized as regular time series.";
      break;
    case 24: return "The pathname given does not meet regular-interval time series conventions.";
    case 53: return "The data could not be un-compressed.";
    default: break;
  }
  return "Unusual error. Code was " + std::to_string(status) + ".";
}

std::string irregularStatusText(std::int32_t status, bool reading) {
  switch (status) {
    case 20:
      if (reading) return "The data was not recognized as irregular-interval regular time series.";
      break;
    case 21:
      if (!reading) return "Internal buffer error; please adjust your pathname E part";
      break;
    case 24: return "The pathname given does not meet irregular-interval time series conventions.";
    case 30:
      if (!reading) return "Data overlap in time or are not sorted correctly";
      break;
    default: break;
  }
  return "Unusual error. Code was " + std::to_string(status) + ".";
}

// Day number and minutes past midnight of a date-time, through the
// library's date reader and the "hhmm" text.
void dayAndMinutes(core::DateTime value, std::int32_t& day, std::int32_t& minutes) {
  std::string date, time;
  internal::SplitDateTime(value, date, time);
  day = internal::hecDatJul(date);
  minutes = std::stoi(time.substr(0, 2)) * 60 + std::stoi(time.substr(2, 2));
}

}  // namespace

void DSSDatabase::ReadRegularSeries(Pathname& path, std::string_view date, std::string_view time,
                                    std::vector<float>& store, std::string& units, std::string& type,
                                    std::int32_t& offset) {
  requireConnection();
  path.setDpart("");
  const std::int32_t asked = store.size() > 1 ? static_cast<std::int32_t>(store.size() - 1) : 0;
  std::vector<float> buffer(store.begin() + (store.empty() ? 0 : 1), store.end());
  if (buffer.empty()) buffer.resize(1);
  std::int32_t status = 0;
  const std::int32_t count =
      internal::hecZrrts(table_, path.Name(), date, time, buffer.data(), asked, units, type, offset, status);
  istat = status;
  if (status > 10)
    raiseError(base(dssHeclibError), "DSSDatabase", withStorageReason(regularStatusText(status, true), status), 518);
  const std::size_t read = static_cast<std::size_t>(std::clamp(count, 0, asked));
  store.assign(read + 1, 0.0f);
  std::copy(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(read), store.begin() + 1);
}

void DSSDatabase::WriteRegularSeries(Pathname& path, std::string_view date, std::string_view time,
                                     const std::vector<float>& store, std::int32_t plan, std::string_view units,
                                     std::string_view type) {
  requireConnection();
  path.setDpart("");
  const std::int32_t count = store.size() > 1 ? static_cast<std::int32_t>(store.size() - 1) : 0;
  const float none = 0.0f;
  std::int32_t status = 0;
  internal::hecZsrts(table_, path.Name(), date, time, count > 0 ? store.data() + 1 : &none, count, units, type, plan,
                     status);
  istat = status;
  if (status > 10)
    raiseError(base(dssHeclibError), "DSSDatabase", withStorageReason(regularStatusText(status, false), status), 518);
}

void DSSDatabase::ReadIrregularSeries(const Pathname& path, core::DateTime windowStart, core::DateTime windowEnd,
                                      std::vector<float>& values, std::vector<core::DateTime>& dates,
                                      std::string& units, std::string& type) {
  requireConnection();
  std::int32_t startDay = 0, startMinute = 0, endDay = 0, endMinute = 0;
  dayAndMinutes(windowStart, startDay, startMinute);
  dayAndMinutes(windowEnd, endDay, endMinute);
  // The buffer grows until the library no longer reports it too small.
  std::vector<std::int32_t> times;
  std::vector<float> read;
  std::int32_t count = 0, baseDay = 0, status = 0;
  std::int32_t capacity = 100;
  while (true) {
    times.assign(static_cast<std::size_t>(capacity), 0);
    read.assign(static_cast<std::size_t>(capacity), 0.0f);
    count = internal::hecZrits(table_, path.Name(), startDay, startMinute, endDay, endMinute, times.data(), read.data(),
                               capacity, baseDay, units, type, status);
    istat = status;
    if (status != 1 || capacity >= (1 << 28)) break;
    capacity = capacity < 2000 ? 2000 : capacity < 20000 ? 20000 : capacity < 50000 ? 50000 : capacity * 2;
  }
  if (status > 10)
    raiseError(base(dssHeclibError), "DSSDatabase", withStorageReason(irregularStatusText(status, true), status), 518);
  const std::size_t n = static_cast<std::size_t>(std::clamp(count, 0, capacity));
  values.assign(n + 1, 0.0f);
  dates.assign(n + 1, core::DateTime());
  for (std::size_t i = 1; i <= n; ++i) {
    std::int32_t day = 0, minutes = 0;
    internal::hecDatCll(baseDay, times[i - 1], day, minutes);
    const std::string dateText = internal::hecJulDat(day, 8);
    const core::DateTime calendarDay = core::Value(dateText).toDate();
    dates[i] = core::DateTime(calendarDay.serial() + minutes / 1440.0);
    values[i] = read[i - 1];
  }
}

void DSSDatabase::WriteIrregularSeries(const Pathname& path, const std::vector<float>& values,
                                       const std::vector<core::DateTime>& dates, std::int32_t mergeOption,
                                       std::string_view units, std::string_view type) {
  requireConnection();
  const std::size_t timeCount = dates.size() > 1 ? dates.size() - 1 : 0;
  std::vector<std::int32_t> times(std::max<std::size_t>(timeCount, 1), 0);
  for (std::size_t i = 1; i <= timeCount; ++i) {
    std::string date, time;
    internal::SplitDateTime(dates[i], date, time);
    const std::int32_t day = internal::hecDatJul(date);
    const double fraction = dates[i].linearDays() - std::floor(dates[i].linearDays());
    const auto minutes = static_cast<std::int32_t>(core::roundHalfEven(fraction * 1440.0));
    times[i - 1] = day * 1440 + minutes;
  }
  const std::int32_t count = values.size() > 1 ? static_cast<std::int32_t>(values.size() - 1) : 0;
  const float none = 0.0f;
  std::int32_t status = 0;
  internal::hecZsits(table_, path.Name(), times.data(), count > 0 ? values.data() + 1 : &none, count, 0, units, type,
                     mergeOption, status);
  istat = status;
  if (status >= 11)
    raiseError(base(dssHeclibError), "DSSDatabase", withStorageReason(irregularStatusText(status, false), status), 518);
}

bool DSSDatabase::RecordExistsIn(const Pathname& path) {
  if (!IsConnected()) raiseError(base(dssNotOpen), "DSSDatabase");
  bool found = false;
  std::string type;
  internal::hecZdtype(table_, path.Name(), found, type);
  return found;
}

std::string DSSDatabase::RecordTypeText(const Pathname& path) {
  if (!IsConnected()) raiseError(base(dssNotOpen), "DSSDatabase");
  bool found = false;
  std::string type;
  internal::hecZdtype(table_, path.Name(), found, type);
  return type;
}

}  // namespace velmora::serith
