#include "exec/work_files.h"

#include <string>
#include <system_error>
#include <vector>

#include "exec/deck_builder.h"
#include "exec/excel_exporter.h"
#include "exec/executor_errors.h"
#include "exec/exports.h"
#include "exec/pondpack_xpswmm.h"
#include "exec/run_context.h"
#include "exec/run_environment.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/element_id.h"
#include "model/elements.h"
#include "platform/core/read_only.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void raiseCannotRemove(const fs::path& path, const std::error_code& reason) {
  raiseExecutorError(tqErrPostProcess, "Had trouble removing " + path.string() +
                                           ".  If the file is open , close the file and run analysis again.  " +
                                           "\r\n" + reason.message());
}

// What removeUnforced refuses: a regular file (not a link to one) whose
// owner write bit is clear.
bool isReadOnlyFile(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  return fs::is_regular_file(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

void removeUnforced(const fs::path& path, core::FileChanges& files) {
  try {
    core::deleteFile(path, core::DeleteMode::Unforced, files);
  } catch (const fs::filesystem_error& error) {
    raiseCannotRemove(path, error.code());
  }
}

// The export files of the run's method, in the output folder.
std::vector<std::string> exportFileNames(model::BasinProject& project, const RunContext& run) {
  const std::string& partA = run.partA;
  std::vector<std::string> names;
  const model::RunMethod method = *run.method;
  if (method.writesNoltePeaksWorkbook()) names.push_back(noltePeaksWorkbookName(partA));
  if (method.writesHydrographWorkbook()) names.push_back(hydrographWorkbookName(partA));
  for (const RunStorm& storm : run.storms) {
    if (method.writesPeaksWorkbooks()) names.push_back(peaksWorkbookName(partA, storm.fPart));
    if (method.writesPondPack()) {
      for (const std::shared_ptr<model::Element>& element : *project.Elements()) {
        if (model::HasElementIdForm(element->Elem_ID())) {
          names.push_back(pondPackFileName(partA, element->Elem_ID(), storm.fPart));
        }
      }
    }
    if (method.writesXpswmm()) names.push_back(xpswmmFileName(partA, storm.fPart));
    if (method.writesDecksOnly()) names.push_back(stormDeckCopyName(partA, storm.fPart));
  }
  return names;
}

// The earlier run's files that the run writes anew, the deck aside.
std::vector<fs::path> outputsRewrittenBy(model::BasinProject& project, const RunContext& run) {
  std::vector<fs::path> paths;
  for (const char* name : {kHecOutputFileName, kResultsFileName, kWorkDatabaseFileName}) {
    paths.push_back(run.outputFolder / name);
  }
  for (const std::string& name : exportFileNames(project, run)) paths.push_back(run.outputFolder / name);
  return paths;
}

}  // namespace

void removeEarlierOutputs(model::BasinProject& project, const RunContext& run) {
  const std::vector<fs::path> paths = outputsRewrittenBy(project, run);
  // A read-only file is the user's to keep: none is removed then.
  for (const fs::path& path : paths) {
    if (isReadOnlyFile(path)) raiseCannotRemove(path, std::make_error_code(std::errc::permission_denied));
  }
  for (const fs::path& path : paths) removeUnforced(path, run.files);
  // A run killed with the work database open left its journal beside it,
  // which goes with the database it belongs to.
  try {
    core::deleteFile(run.workDatabaseJournal(), core::DeleteMode::Forced, run.files);
  } catch (const fs::filesystem_error& error) {
    raiseCannotRemove(run.workDatabaseJournal(), error.code());
  }
  if (!run.method->isCountyHec1()) return;
  try {
    core::deleteFile(run.deck(), core::DeleteMode::Forced, run.files);
  } catch (const std::exception&) {
    // A deck that stays is written over by the run.
  }
}

}  // namespace velmora::exec
