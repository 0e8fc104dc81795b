#include "exec/exports.h"

#include <string>

#include "exec/executor_errors.h"
#include "exec/run_environment.h"
#include "model/basin_project.h"

namespace velmora::exec {

void WriteExportFiles(model::BasinProject& project, RunOutcome& outcome, const ExecutorContext& context) {
  bool runIncomplete = false;
  try {
    const std::int32_t method = project.Method();
    if (method == 1 && !outcome.nolteResults.empty()) {
      const std::filesystem::path path =
          GetWorkFolder(project) / (project.GetPathPartA() + ".Velmora Nolte Peaks.xlsx");
      ExportNoltePeaksToExcel(path, outcome.nolteResults);
      outcome.statusMessage = "Nolte computations completed successfully. Results are in " + path.string();
    } else if (method == 2) {
      outcome.statusMessage = "Nolte computations completed successfully";
    } else if (method == 7) {
      outcome.statusMessage = "HEC-1 computations completed successfully";
    } else if (method == 8) {
      outcome.statusMessage = "HEC-1 input file created successfully";
    } else if (method >= 3 && !outcome.timeStepsPerStorm.empty()) {
      ExportHecResults(project, GetRunStart(project), outcome.timeStepsPerStorm, context);
      outcome.statusMessage =
          "HEC-1 executed, and output was successfully exported to folder " + GetWorkFolder(project).string();
    } else {
      runIncomplete = true;
    }
  } catch (...) {
    raiseExecutorError(tqErrExecGeneral, "Unable to export results: " + currentErrorAsComponentError().description());
  }
  if (runIncomplete) raiseExecutorError(tqErrExecGeneral, "Unable to export results until analysis run is complete");
}

void ExportHecResults(model::BasinProject&, core::DateTime, const std::vector<std::int32_t>&,
                      const ExecutorContext&) {
  raiseNotBuiltYet("Exporting HEC-1 results");
}

void ExportNoltePeaksToExcel(const std::filesystem::path&, const NolteResults&) {
  raiseNotBuiltYet("The Nolte peaks workbook");
}

}  // namespace velmora::exec
