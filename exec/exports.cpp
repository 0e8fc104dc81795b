#include "exec/exports.h"

#include <memory>
#include <optional>
#include <string>

#include "exec/executor_errors.h"
#include "exec/export_state.h"
#include "exec/hydrograph_statistics.h"
#include "exec/pondpack_xpswmm.h"
#include "exec/run_environment.h"
#include "exec/run_storms.h"
#include "exec/work_database.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/elements.h"
#include "platform/core/date_time.h"
#include "platform/core/value.h"
#include "serith/dss_database.h"
#include "serith/pathname.h"
#include "serith/regular_time_series.h"

namespace velmora::exec {

namespace fs = std::filesystem;

std::string noltePeaksWorkbookName(const std::string& partA) { return partA + ".Velmora Nolte Peaks.xlsx"; }

std::string peaksWorkbookName(const std::string& partA, const std::string& fPart) {
  return partA + ".Velmora Peaks " + fPart + ".xlsx";
}

void WriteExportFiles(model::BasinProject& project, RunOutcome& outcome, const ExecutorContext& context) {
  bool runIncomplete = false;
  try {
    const std::int32_t code = project.Method();
    const std::optional<model::RunMethod> method = model::RunMethod::of(code);
    if (method && method->writesDecksOnly()) {
      outcome.statusMessage = "HEC-1 input file created successfully";
    } else if (method && !method->writesExportFiles()) {
      outcome.statusMessage =
          method->isNolte() ? "Nolte computations completed successfully" : "HEC-1 computations completed successfully";
    } else if (method && method->writesNoltePeaksWorkbook()) {
      if (outcome.nolteResults.empty()) {
        runIncomplete = true;
      } else {
        const RunContext run = runContextOf(project, outcome.files);
        const fs::path path = run.outputFolder / noltePeaksWorkbookName(run.partA);
        ExportNoltePeaksToExcel(path, outcome.nolteResults, run.files);
        outcome.statusMessage = "Nolte computations completed successfully. Results are in " + path.string();
      }
    } else if (!model::RunMethod::countsAsNolte(code) && !outcome.timeStepsPerStorm.empty()) {
      // Methods 3 to 6; a code past 8 reaches the exporters, which refuse it
      // as an unknown method.
      const RunContext run = outputRunContextOf(project, GetRunStart(project), context.engine, outcome.files);
      ExportHecResults(project, outcome.timeStepsPerStorm, run);
      outcome.statusMessage =
          "HEC-1 executed, and output was successfully exported to folder " + run.outputFolder.string();
    } else {
      runIncomplete = true;
    }
  } catch (...) {
    raiseExecutorError(tqErrExecGeneral, "Unable to export results: " + currentErrorAsComponentError().description());
  }
  if (runIncomplete) raiseExecutorError(tqErrExecGeneral, "Unable to export results until analysis run is complete");
}

void ExportHecResults(model::BasinProject& project, const std::vector<std::int32_t>& timeStepsPerStorm,
                      const RunContext& run) {
  serith::DSSDatabase database;
  nameWorkDatabase(run, database);
  const fs::path& folder = run.outputFolder;
  const core::DateTime start = run.start;
  serith::Pathname storm = stormPathnameFor(run.partA);
  ExportState state{project, database, storm, project.Elements(), start, folder, run.files};

  const std::optional<model::RunMethod> method = model::RunMethod::of(project.Method());
  const std::vector<RunStorm>& storms = run.storms;
  std::unique_ptr<clsExcelExporter> hydrographs;
  if (method && method->writesHydrographWorkbook()) {
    hydrographs = std::make_unique<clsExcelExporter>(run.files);
    hydrographs->BasicPathname(storm);
    hydrographs->Dss(database);
    hydrographs->elts(state.elements);
    hydrographs->StartDate(start);
    hydrographs->FolderName(folder);
    std::vector<std::string> sheets;
    for (const RunStorm& each : storms) {
      storm.setFpart(each.fPart);
      sheets.push_back(storm.Fpart());
    }
    hydrographs->StormSheets(std::move(sheets));
    state.hydrographExporter = hydrographs.get();
  }

  for (std::size_t k = 0; k < storms.size(); ++k) {
    storm.setFpart(storms[k].fPart);
    ExportForMethod(state, stepsOfStorm(timeStepsPerStorm, k), method);
  }

  if (hydrographs) hydrographs->SaveAndCloseWorkbook();
  if (database.IsConnected()) database.Disconnect();
}

void ExportForMethod(const ExportState& state, std::int32_t steps, const std::optional<model::RunMethod>& method) {
  if (method && method->writesPeaksWorkbooks()) {
    ExportPeaks(state, steps);
  } else if (method && method->writesPondPack()) {
    ExportPondPack(state, steps);
  } else if (method && method->writesXpswmm()) {
    ExportXpswmm(state, steps);
  } else if (method && method->writesHydrographWorkbook()) {
    ExportExcelHydrographs(state, steps);
  } else {
    raiseExecutorError(tqErrPostProcess, "Unknown calc method!", kOutputProcessorSource);
  }
}

void ExportPeaks(const ExportState& state, std::int32_t steps) {
  PeakList peaks;
  {
    const WorkDatabaseConnection connection(state.database);
    for (const std::shared_ptr<model::Element>& element : *state.elements) {
      if (!core::Value(element->SaveHydrograph()).toBoolean()) continue;
      const std::unique_ptr<serith::RegularTimeSeries> flow =
          readStormSeries(state.database, state.storm, element->Elem_ID(), CpartForElementType(element->ElementType()),
                          state.start, steps);
      peaks.emplace_back(element->Elem_ID(), PeakFromStatistics(*flow));
    }
  }
  ExportPeaksToExcel(state.folder / peaksWorkbookName(state.storm.Apart(), state.storm.Fpart()), peaks, state.files);
}

void ExportExcelHydrographs(const ExportState& state, std::int32_t steps) {
  state.hydrographExporter->WriteToExcel(steps);
}

void ExportPeaksToExcel(const fs::path& path, const PeakList& peaks, core::FileChanges& files) {
  clsExcelExporter writer(files);
  writer.PeakstoExcel(peaks, path);
  writer.SaveAndCloseWorkbook();
}

void ExportNoltePeaksToExcel(const fs::path& path, const NolteResults& peaks, core::FileChanges& files) {
  PeakList designDischarges;
  for (std::int32_t position = 1; position <= peaks.count(); ++position) {
    designDischarges.emplace_back(peaks.keyAt(position).value_or(""), peaks.item(position).DesignQ);
  }
  ExportPeaksToExcel(path, designDischarges, files);
}

}  // namespace velmora::exec
