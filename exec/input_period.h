#pragma once

// Where an input hydrograph's values lie, for the refusal of a run whose
// window holds none of them. The HEC-DSS library tells no record's extent
// (its catalogue lists a regular record once, with an empty D part), so the
// record is read in chunks on the grid of the run's copy window, the values
// that a run can read. The search goes outward from the window: first as
// far on each side as the window is long, then twice as far each time, to
// kSearchSteps of the record's intervals before the window and as many after
// it, within the system's dates (1/1/100 to 12/31/9999 11:59 PM). Once it
// has found values it ends at the first widening that finds no more, so a
// record near the window takes a few small reads; only a record with no
// value within the bound is read over the whole of it.

#include <cstdint>

#include "platform/core/date_time.h"

namespace velmora::serith {
class DSSDatabase;
class RegularTimeSeries;
}  // namespace velmora::serith

namespace velmora::exec {

// About 32 years of a one-minute record, 479 of a 15-minute one and all
// the dates of a daily one.
inline constexpr std::int32_t kSearchSteps = 1 << 24;

struct InputValues {
  // The first and the last value of -900 or more found, if any: those of
  // the stretch of values nearest the window, and of any others the search
  // met before it ended.
  bool found = false;
  core::DateTime first;
  core::DateTime last;
  // The dates of the first and last position searched; whole when they are
  // the first and the last of the system's dates on the window's grid.
  core::DateTime spanStart;
  core::DateTime spanEnd;
  bool whole = false;
};

// `window`: the copy window of a run (setCopyWindow), its pathname naming
// the record in the connected `database`. Fails as a read of the record.
InputValues FindInputValues(serith::DSSDatabase& database, serith::RegularTimeSeries& window);

}  // namespace velmora::exec
