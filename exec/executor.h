#pragma once

// Executor: the component behind "VelmoraExec.Executor". It binds the
// engine and names its table folder when it is created, runs the analysis
// of one project per Execute (the Nolte road or the county HEC-1 road by
// the run method), keeps the outcome for its properties and for
// WriteExportFiles, and turns every failure into the executor's error.
//
// Created by velmora_create_object (component_entry.cpp) with the folder of
// libvelmoraexec.so, or directly by tests with the application folder. It
// borrows the project for the duration of each call.

#include <filesystem>
#include <memory>
#include <string>

#include "exec/executor_context.h"
#include "exec/executor_interface.h"
#include "exec/run_context.h"
#include "exec/run_outcome.h"
#include "platform/core/component_error.h"

namespace velmora::exec {

class Executor final : public IExecutor {
 public:
  // Loads the engine from the executor folder (429 when it cannot) and sets
  // the engine's table folder to it.
  explicit Executor(const std::filesystem::path& executorFolder);

  std::string StatusMessage() const override { return outcome_.statusMessage; }
  std::string OutputFilename() const override { return outcome_.outputFile; }
  std::string OutputFilenamexml() const override { return outcome_.resultsFile; }

  void Execute(const std::shared_ptr<model::BasinProject>& prj) override;
  void WriteExportFiles(const std::shared_ptr<model::BasinProject>& prj) override;
  std::vector<std::string> Hec1Warnings() const override { return outcome_.hec1Warnings; }
  std::vector<std::string> ElementsWithoutResults() const override { return outcome_.elementsWithoutResults; }
  std::vector<std::string> FilesWritten() const override;
  std::vector<std::string> FilesRemoved() const override;

  const RunOutcome& outcome() const { return outcome_; }
  ExecutorContext& context() { return context_; }

 private:
  // What Execute does once the old work files are gone: validate the network,
  // then run the road of the project's run method, with the run's context.
  void runAnalysis(model::BasinProject& project, RunContext& run);

  ExecutorContext context_;
  RunOutcome outcome_;
};

// The error that leaves Execute for the failure in flight (call inside a
// catch block): an engine status becomes tqErrFailedDLLcall with the
// description "(" + description + ") " + the engine's message text; every
// other failure keeps its code. Either way the number is 0x80040000 plus
// the code, the source "Executor", and there is no help context.
core::ComponentError mapRunError(const EngineBinding& engine);

}  // namespace velmora::exec
