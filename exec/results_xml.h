#pragma once

// The work database "tessel.dss" of a run: input hydrographs copied into
// it before HEC-1 runs, and after the runs each element's flow, stage and
// storage per storm read back into the county-method results file
// "VelmoraPeaks.xml" (root VelResults).

#include <cstdint>
#include <string>
#include <vector>

#include "exec/executor_context.h"
// CopyHydrographToWorkDss, which fills the work database before HEC-1 runs.
#include "exec/work_dss_copy.h"
#include "platform/core/date_time.h"

namespace velmora::model {
class BasinProject;
}

namespace velmora::exec {

// Writes "VelmoraPeaks.xml" in the output folder from the work database;
// timeStepsPerStorm holds storm k's steps at index k - 1.
void WriteResultsXml(model::BasinProject& project, const std::vector<std::int32_t>& timeStepsPerStorm,
                     core::DateTime start, const ExecutorContext& context);

}  // namespace velmora::exec
