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

// The first and the last position of a stretch of the grid whose value is
// present.
struct PresentPositions {
  std::int64_t first;
  std::int64_t last;
};

// Reads [low, high] on the grid of `window` and widens `found` by the
// positions there whose value is present; returns whether it found any.
bool widenByPresent(serith::DSSDatabase& database, serith::RegularTimeSeries& window, std::int64_t low,
                    std::int64_t high, std::optional<PresentPositions>& found) {
  serith::RegularTimeSeries chunk;
  chunk.Pathname().setName(window.Pathname().Name());
  bool any = false;
  for (std::int64_t from = low; from <= high; from += kChunkSteps) {
    const std::int64_t count = std::min(kChunkSteps, high - from + 1);
    chunk.setStarting(window.DateTime(static_cast<std::int32_t>(from)));
    chunk.setValueCount(static_cast<std::int32_t>(count));
    chunk.Retrieve(database);
    const std::int64_t read = std::min<std::int64_t>(count, chunk.ValueCount());
    for (std::int64_t k = 0; k < read; ++k) {
      if (!isPresentValue(chunk.Value(static_cast<std::int32_t>(k)))) continue;
      const std::int64_t at = from + k;
      if (found) {
        found->first = std::min(found->first, at);
        found->last = std::max(found->last, at);
      } else {
        found = PresentPositions{at, at};
      }
      any = true;
    }
  }
  return any;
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

  // Outward from the window, twice as far each time: a record near the
  // window is found in a few small reads. Once values are found, the search
  // ends at the first widening that finds no more.
  const std::int64_t count = window.ValueCount();
  std::optional<PresentPositions> found;
  std::int64_t searchedLow = 0;
  std::int64_t searchedHigh = -1;
  for (std::int64_t reach = std::max<std::int64_t>(count, 1);; reach *= 2) {
    const std::int64_t wideLow = std::max(low, -reach);
    const std::int64_t wideHigh = std::min(high, count - 1 + reach);
    bool more = widenByPresent(database, window, wideLow, searchedLow - 1, found);
    more = widenByPresent(database, window, searchedHigh + 1, wideHigh, found) || more;
    searchedLow = wideLow;
    searchedHigh = wideHigh;
    if ((wideLow == low && wideHigh == high) || (found && !more)) break;
  }

  InputValues values;
  values.spanStart = window.DateTime(static_cast<std::int32_t>(searchedLow));
  values.spanEnd = window.DateTime(static_cast<std::int32_t>(searchedHigh));
  values.whole = searchedLow == -back && searchedHigh == ahead;
  if (!found) return values;
  values.found = true;
  values.first = window.DateTime(static_cast<std::int32_t>(found->first));
  values.last = window.DateTime(static_cast<std::int32_t>(found->last));
  return values;
}

}  // namespace velmora::exec
