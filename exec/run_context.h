#pragma once

// What one run works with besides the project: the output folder and the
// paths of the run's files in it, the project's DSS part A, the folder that
// relative file names of the project are taken against, and for a
// county-method run its start and storms, and the record its writers note
// every file in. Execute works it out once at its start and hands it to
// every part of the run, so that every part uses the same folder and names
// even when a setting or the project changes on the way.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exec/run_environment.h"
#include "exec/run_storms.h"
#include "model/run_method.h"
#include "platform/core/date_time.h"

namespace velmora::core {
class FileChanges;
}
namespace velmora::model {
class BasinProject;
}

namespace velmora::exec {

struct RunContext {
  explicit RunContext(core::FileChanges& record) : files(record) {}

  // The project file last loaded, absolute; empty when none was loaded.
  std::filesystem::path projectFile;
  // GetWorkFolder of the project.
  std::filesystem::path outputFolder;
  // BasinProject.GetPathPartA.
  std::string partA;
  // Where every part of the run notes each file it writes or removes in the
  // output folder (platform/core/file_changes.h): the executor's record of
  // its last run, which outlives the context; core::notRecorded() for a
  // part run alone.
  core::FileChanges& files;

  // The run method, set once it is checked.
  std::optional<model::RunMethod> method;

  // County-method runs only: the run start and the storms in storm order,
  // set once they are checked.
  core::DateTime start;
  std::vector<RunStorm> storms;

  std::filesystem::path deck() const { return outputFolder / kDeckFileName; }
  std::filesystem::path listing() const { return outputFolder / kHecOutputFileName; }
  std::filesystem::path workDatabase() const { return outputFolder / kWorkDatabaseFileName; }
  // The rollback journal the HEC-DSS library keeps beside the work database
  // while it is open, which a run killed then leaves there.
  std::filesystem::path workDatabaseJournal() const;
  std::filesystem::path resultsFile() const { return outputFolder / kResultsFileName; }

  // A file name stored in the project: a relative name is taken against the
  // folder of the project file (the current folder when no file was
  // loaded), an absolute one as it stands; "" stays "".
  std::string projectFilePath(const std::string& stored) const;
};

// The output folder, part A and project file of the project, with the record
// of the run's files; the storms and start are left for the county road to
// set.
RunContext runContextOf(const model::BasinProject& project, core::FileChanges& files);

}  // namespace velmora::exec
