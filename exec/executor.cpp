#include "exec/executor.h"

#include <string>

#include "exec/deck_builder.h"
#include "exec/executor_errors.h"
#include "exec/exports.h"
#include "exec/input_windows.h"
#include "exec/nolte_run.h"
#include "exec/read_checks.h"
#include "exec/results_xml.h"
#include "exec/run_environment.h"
#include "exec/run_storms.h"
#include "exec/validation.h"
#include "exec/work_files.h"
#include "model/basin_project.h"
#include "model/storm_settings.h"
#include "platform/core/runtime_errors.h"

namespace velmora::exec {

Executor::Executor(const std::filesystem::path& executorFolder)
    : context_{EngineBinding::load(executorFolder), executorFolder} {
  const std::string folder = executorFolder.string();
  context_.engine.SETPATH(folder.data(), static_cast<std::int32_t>(folder.size()));
}

core::ComponentError mapRunError(const EngineBinding& engine) {
  try {
    throw;
  } catch (const EngineStatusError& error) {
    const std::int32_t code = error.code();
    const std::string description =
        withDetail("(" + error.description() + ") " + engine.messageText(code), error.detail());
    return core::ComponentError(core::interfaceError(tqErrFailedDLLcall), kExecutorSource, description);
  } catch (...) {
    const core::ComponentError error = currentErrorAsComponentError();
    return core::ComponentError(core::interfaceError(error.code()), kExecutorSource, error.description());
  }
}

void Executor::Execute(const std::shared_ptr<model::BasinProject>& prj) {
  outcome_.clearForExecute();
  if (!prj) raiseExecutorError(tqErrBadLayout, "Blank project database", kExecuteSource);

  // The run's folder, file names and part A, worked out once for the whole
  // run.
  const auto runContext = [&] {
    try {
      return runContextOf(*prj, outcome_.files);
    } catch (...) {
      throw currentErrorAsComponentError();
    }
  };
  RunContext run = runContext();

  try {
    runAnalysis(*prj, run);
  } catch (...) {
    throw mapRunError(context_.engine);
  }
}

void Executor::runAnalysis(model::BasinProject& project, RunContext& run) {
  // Until every check has passed, nothing in the output folder changes: a
  // refused run leaves the files of the earlier run as they were.
  run.method = CheckRunMethod(project);
  CheckWhatTheRunReads(project, *run.method);
  ValidateNetwork(project.Elements(), *run.method);

  if (run.method->isNolte()) {
    CheckNolteZone(project);
    CheckNolteZoneCode(project);
    RunNolte(project, run, context_, outcome_);
    return;
  }

  run.start = GetRunStart(project);
  CheckStormSpecified(project, run);
  run.storms = stormsOfRun(project, context_.engine);
  outcome_.outputFile = run.listing().string();
  CheckInputHydrographFiles(project, run);

  clsVelPre deckBuilder(context_);
  deckBuilder.RehearseStorms(project, run);
  CheckInputHydrographWindows(project, run, deckBuilder.NumberOfTimeSteps());
  removeEarlierOutputs(project, run);
  deckBuilder.RunRehearsedStorms(project, run);
  outcome_.hec1Warnings = deckBuilder.Hec1Warnings();

  const std::string folder = run.outputFolder.string();
  if (!run.method->writesDecksOnly()) {
    outcome_.statusMessage = "HEC-1 executed successfully in folder " + folder;
    outcome_.timeStepsPerStorm = deckBuilder.NumberOfTimeSteps();
    outcome_.resultsFile = run.resultsFile().string();
    outcome_.elementsWithoutResults = WriteResultsXml(project, outcome_.timeStepsPerStorm, run, context_);
  } else {
    const bool several = project.UseDesignStorm() && project.PrecipDesign()->StormSpecs().size() != 1;
    outcome_.statusMessage =
        std::string("HEC-1 input file") + (several ? "s were" : " was") + " created successfully in folder " + folder;
  }
}

namespace {

std::vector<std::string> pathTexts(const std::vector<std::filesystem::path>& paths) {
  return {paths.begin(), paths.end()};
}

}  // namespace

std::vector<std::string> Executor::FilesWritten() const { return pathTexts(outcome_.files.written()); }

std::vector<std::string> Executor::FilesRemoved() const { return pathTexts(outcome_.files.removed()); }

void Executor::WriteExportFiles(const std::shared_ptr<model::BasinProject>& prj) {
  if (!prj) {
    raiseExecutorError(tqErrExecGeneral, std::string("Unable to export results: ") +
                                             core::runtimeErrorDescription(core::RuntimeError::ObjectNotSet));
  }
  exec::WriteExportFiles(*prj, outcome_, context_);
}

}  // namespace velmora::exec
