#pragma once

// The export files of a run, written by WriteExportFiles after a successful
// Execute: the Nolte peaks workbook (run method 1), a peaks workbook per
// storm (3), PondPack files (4), an XPSWMM file per storm (5) or one
// hydrograph workbook with a sheet per storm (6), all in the output folder.
// Every file is written whole or not at all.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exec/excel_exporter.h"
#include "exec/executor_context.h"
#include "exec/run_context.h"
#include "exec/run_outcome.h"
#include "model/run_method.h"

namespace velmora::model {
class BasinProject;
}

namespace velmora::exec {

struct ExportState;

// Writes the exports of the project's run method from the outcome of the
// last Execute and sets its status message. Failures are tqErrExecGeneral
// (8192), source "Executor", "Unable to export results: " + the reason, or
// "Unable to export results until analysis run is complete" when the last
// Execute left nothing to export.
void WriteExportFiles(model::BasinProject& project, RunOutcome& outcome, const ExecutorContext& context);

// The exports of run methods 3 to 6, storm by storm, with the run's context
// (output folder, part A, start, storms); timeStepsPerStorm holds storm k's
// steps at index k - 1. A failure in naming the work database is
// tqErrPostProcess, source "HEC Output processor"; later failures pass up
// unchanged.
void ExportHecResults(model::BasinProject& project, const std::vector<std::int32_t>& timeStepsPerStorm,
                      const RunContext& run);

// The exporter of the method for one storm: 3 peaks workbook, 4 PondPack,
// 5 XPSWMM, 6 the storm's hydrograph sheet; any other method, and a code
// that is no run method (none), fails with tqErrPostProcess "Unknown calc
// method!".
void ExportForMethod(const ExportState& state, std::int32_t steps, const std::optional<model::RunMethod>& method);

// The storm's peaks workbook: every exported element's peak flow (-1 when
// its record is missing), A part + ".Velmora Peaks " + F part + ".xlsx".
void ExportPeaks(const ExportState& state, std::int32_t steps);
void ExportExcelHydrographs(const ExportState& state, std::int32_t steps);

// A peaks workbook at the path: one sheet of Watershed and Peak. The Nolte
// peaks workbook of run method 1 lists every subbasin and junction with its
// design discharge. The workbook is noted in `files`.
void ExportPeaksToExcel(const std::filesystem::path& path, const PeakList& peaks, core::FileChanges& files);
void ExportNoltePeaksToExcel(const std::filesystem::path& path, const NolteResults& peaks, core::FileChanges& files);

// Export file names in the output folder.
std::string noltePeaksWorkbookName(const std::string& partA);
std::string peaksWorkbookName(const std::string& partA, const std::string& fPart);

}  // namespace velmora::exec
