#pragma once

// The export files of a run, written by WriteExportFiles after a successful
// Execute: the Nolte peaks workbook (run method 1), a peaks workbook per
// storm (3), PondPack files (4), an XPSWMM file per storm (5) or one
// hydrograph workbook with a sheet per storm (6), all in the output folder.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "exec/executor_context.h"
#include "exec/run_outcome.h"
#include "platform/core/date_time.h"

namespace velmora::model {
class BasinProject;
}

namespace velmora::exec {

// Writes the exports of the project's run method from the outcome of the
// last Execute and sets its status message. Failures are tqErrExecGeneral
// (8192), source "Executor", "Unable to export results: " + the reason, or
// "Unable to export results until analysis run is complete" when the last
// Execute left nothing to export.
void WriteExportFiles(model::BasinProject& project, RunOutcome& outcome, const ExecutorContext& context);

// The exports of run methods 3 to 6, storm by storm; timeStepsPerStorm holds
// storm k's steps at index k - 1.
void ExportHecResults(model::BasinProject& project, core::DateTime start,
                      const std::vector<std::int32_t>& timeStepsPerStorm, const ExecutorContext& context);

// The Nolte peaks workbook of run method 1: one row per subbasin and
// junction with its design discharge.
void ExportNoltePeaksToExcel(const std::filesystem::path& path, const NolteResults& peaks);

}  // namespace velmora::exec
