#pragma once

// The check, before a county-method run writes anything, that each storm's
// run window meets every input hydrograph: the window the copy into the
// work database reads (setCopyWindow) must hold at least one of the
// record's values (a value of -900 or more). A window that holds only some
// of them runs, and HEC-1 warns of the missing values it takes as 0.

#include <cstdint>
#include <vector>

namespace velmora::model {
class BasinProject;
}

namespace velmora::exec {

struct RunContext;

// tqErrIncompleteSpec for the first storm, then the first input hydrograph,
// whose window holds none of its record's values, naming the element, the
// record and its file, the first and last of the record's values around the
// window (FindInputValues) and the run's window:
//
//   Hydrograph input record holds no value in the run's window for RTV001:
//   /NORTH FORK/GAGE 12/FLOW//15MIN/DESIGN 100YR/ in /data/inflow.dss holds
//   values from 1/1/2000 to 1/3/2000, and the window of the 100YR-06HR run,
//   from the StartDate 3/5/2004 7:05:00 PM to 3/6/2004 6:45:00 AM, holds
//   none of them
//
// When none is found the text ends "... in /data/inflow.dss holds no
// values", or, when the span searched is not all the dates on the window's
// grid, "... holds no values from 4/11/1972 10:49:00 PM to 1/29/2036 3:01:00
// AM" (a one-minute record).
//
// timeStepsPerStorm: the one-minute steps of each storm of run.storms.
void CheckInputHydrographWindows(model::BasinProject& project, const RunContext& run,
                                 const std::vector<std::int32_t>& timeStepsPerStorm);

}  // namespace velmora::exec
