#pragma once

// The work database "tessel.dss" of a run: input hydrographs copied into
// it before HEC-1 runs, and after the runs each element's flow, stage and
// storage per storm read back into the county-method results file
// "VelmoraPeaks.xml" (root VelResults).

#include <cstdint>
#include <string>
#include <vector>

#include "exec/executor_context.h"
#include "platform/core/date_time.h"

namespace velmora::model {
class BasinProject;
}
namespace velmora::serith {
class Pathname;
}

namespace velmora::exec {

// Copies one input hydrograph from the user's HEC-DSS file into the work
// database over the run window. Failures are tqErrPostProcess with source
// "HEC Output processor".
void CopyHydrographToWorkDss(const serith::Pathname& source, const serith::Pathname& destination,
                             core::DateTime start, std::int32_t steps, const std::string& sourceFile,
                             const std::string& destinationFile);

// Writes "VelmoraPeaks.xml" in the output folder from the work database;
// timeStepsPerStorm holds storm k's steps at index k - 1.
void WriteResultsXml(model::BasinProject& project, const std::vector<std::int32_t>& timeStepsPerStorm,
                     core::DateTime start, const ExecutorContext& context);

}  // namespace velmora::exec
