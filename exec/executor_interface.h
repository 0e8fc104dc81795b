#pragma once

// The analysis executor as its callers reach it: create it by class name
// through the component registry and call it through IExecutor.
//
//   auto executor = core::ComponentRegistry::application()
//                       .createAs<exec::IExecutor>(exec::kExecutorClassName);
//   executor->Execute(project);                  // the whole analysis
//   show(executor->OutputFilenamexml());         // results file, if any
//   executor->WriteExportFiles(project);         // export files of the method
//
// Creating an executor fails with 429 (the registry's "Cannot create the
// component ...") when libvelmoraexec.so or the engine beside it cannot be
// loaded; the caller reports the executor as unavailable.
//
// Each executor keeps the outcome of its last Execute (status message, file
// paths, time steps per storm, Nolte results) for WriteExportFiles; it keeps
// nothing of the project, which it borrows for the duration of one call.
// Every failure is a core::ComponentError whose number is 0x80040000 plus
// the code (tqErrorCodes, exec/executor_errors.h) and whose source is
// "Executor" ("Executor.Execute" for a missing project). Calls are
// synchronous and come from one thread; the engine behind every executor of
// the process is shared, so one process runs one Execute at a time.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component_object.h"

namespace velmora::model {
class BasinProject;
}

namespace velmora::exec {

inline constexpr const char* kExecutorClassName = "VelmoraExec.Executor";

class __attribute__((visibility("default"))) IExecutor : public core::ComponentObject {
 public:
  // Outcome text of the last Execute or WriteExportFiles.
  virtual std::string StatusMessage() const = 0;
  // Full path of "vm.hecout" of the last county-method run; "" otherwise.
  virtual std::string OutputFilename() const = 0;
  // Full path of the results file "VelmoraPeaks.xml" the last run wrote;
  // "" when it wrote none.
  virtual std::string OutputFilenamexml() const = 0;

  // Runs the analysis of the project by its run method. A null project
  // fails with 7168 "Blank project database", source "Executor.Execute".
  virtual void Execute(const std::shared_ptr<model::BasinProject>& prj) = 0;
  // Writes the export files of the project's run method from the outcome of
  // the last Execute.
  virtual void WriteExportFiles(const std::shared_ptr<model::BasinProject>& prj) = 0;

  // The warnings the HEC-1 program gave in the last Execute, each as the
  // storm's F part, ": " and the warning ("100YR-06HR: STATION CHA001: 47
  // NEGATIVE OUTFLOWS SET TO 0"); empty when it gave none.
  virtual std::vector<std::string> Hec1Warnings() const = 0;
  // The elements whose results the last Execute could not find in the work
  // database after HEC-1 ran, each as its ID and the storm's F part in
  // parentheses; their peaks are empty in the results file.
  virtual std::vector<std::string> ElementsWithoutResults() const = 0;

  // The files the last Execute and the WriteExportFiles calls after it
  // wrote, as full paths in the order of their paths: each noted by its
  // writer as it was put in place (a program the run starts, by the run as
  // the program ends), so a file of the folder that the run did not write is
  // not among them. Kept also when a call failed; empty before an Execute.
  virtual std::vector<std::string> FilesWritten() const = 0;
  // The files of an earlier run that those calls removed and did not write
  // again, as FilesWritten gives them.
  virtual std::vector<std::string> FilesRemoved() const = 0;
};

}  // namespace velmora::exec
