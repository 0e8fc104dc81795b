#include "exec/input_period.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "exec/hydrograph_statistics.h"
#include "serith/dss_database.h"
#include "serith/pathname.h"
#include "serith/regular_time_series.h"

namespace velmora::exec {
namespace {

// Values read at a time: a megabyte of them.
constexpr std::int64_t kChunkSteps = 1 << 18;

// Whole steps of `interval` from `from` to the later `to`, as the grid's
// dates count them: 1MON and 1YEAR by the calendar, any other step by its
// minutes.
std::int64_t stepsBetween(core::DateTime from, core::DateTime to, std::int32_t interval) {
  const core::CivilDateTime a = from.civil(), b = to.civil();
  if (interval == serith::minutesOfEPart("1YEAR")) return b.year - a.year;
  if (interval == serith::minutesOfEPart("1MON"))
    return (std::int64_t{b.year} * 12 + b.month) - (std::int64_t{a.year} * 12 + a.month);
  const std::int64_t seconds = std::llround(core::daysBetween(from, to) * 86400.0);
  return seconds / 60 / interval;
}

// The first position of [low, high] on the grid of `window` whose value is
// present, or with `backward` the last one.
std::optional<std::int64_t> presentPosition(serith::DSSDatabase& database, serith::RegularTimeSeries& window,
                                            std::int64_t low, std::int64_t high, bool backward) {
  serith::RegularTimeSeries chunk;
  chunk.Pathname().setName(window.Pathname().Name());
  for (std::int64_t done = 0; done <= high - low;) {
    const std::int64_t count = std::min(kChunkSteps, high - low + 1 - done);
    const std::int64_t from = backward ? high - done - count + 1 : low + done;
    chunk.setStarting(window.DateTime(static_cast<std::int32_t>(from)));
    chunk.setValueCount(static_cast<std::int32_t>(count));
    chunk.Retrieve(database);
    const std::int64_t read = std::min<std::int64_t>(count, chunk.ValueCount());
    for (std::int64_t k = 0; k < read; ++k) {
      const std::int64_t at = backward ? read - 1 - k : k;
      if (isPresentValue(chunk.Value(static_cast<std::int32_t>(at)))) return from + at;
    }
    done += count;
  }
  return std::nullopt;
}

}  // namespace

InputValues FindInputValues(serith::DSSDatabase& database, serith::RegularTimeSeries& window) {
  const std::int32_t interval = window.Interval();
  const core::DateTime start = window.Starting();
  // Position 0 is the window's start; the span stays within the dates the
  // system can name.
  const std::int64_t back = stepsBetween(*core::DateTime::fromCivil({100, 1, 1, 0, 0, 0}), start, interval);
  const std::int64_t ahead = stepsBetween(start, *core::DateTime::fromCivil({9999, 12, 31, 23, 59, 0}), interval);
  const std::int64_t low = -std::min<std::int64_t>(kSearchSteps, back);
  const std::int64_t high = std::min<std::int64_t>(window.ValueCount() - 1 + std::int64_t{kSearchSteps}, ahead);

  InputValues values;
  values.spanStart = window.DateTime(static_cast<std::int32_t>(low));
  values.spanEnd = window.DateTime(static_cast<std::int32_t>(high));
  values.whole = low == -back && high == ahead;
  const std::optional<std::int64_t> first = presentPosition(database, window, low, high, false);
  if (!first) return values;
  values.found = true;
  values.first = window.DateTime(static_cast<std::int32_t>(*first));
  const std::int64_t last = presentPosition(database, window, *first, high, true).value_or(*first);
  values.last = window.DateTime(static_cast<std::int32_t>(last));
  return values;
}

}  // namespace velmora::exec
