#include "exec/work_files.h"

#include <system_error>

#include "exec/executor_errors.h"
#include "exec/run_environment.h"
#include "platform/core/read_only.h"

namespace velmora::exec {

void deleteOldWorkFilesIn(const std::filesystem::path& outputFolder) {
  for (const char* name : {kHecOutputFileName, kResultsFileName, kWorkDatabaseFileName}) {
    const std::filesystem::path path = outputFolder / name;
    try {
      core::deleteFile(path, core::DeleteMode::Unforced);
    } catch (const std::filesystem::filesystem_error& error) {
      raiseExecutorError(tqErrPostProcess, "Had trouble removing " + path.string() +
                                               ".  If the file is open , close the file and run analysis again.  " +
                                               "\r\n" + error.code().message());
    }
  }
}

void DeleteOldWorkFiles(const model::BasinProject& project) { deleteOldWorkFilesIn(GetWorkFolder(project)); }

void deletePreviousDeckAndOutput(const std::filesystem::path& outputFolder) {
  for (const char* name : {kHecOutputFileName, kDeckFileName}) {
    try {
      core::deleteFile(outputFolder / name, core::DeleteMode::Forced);
    } catch (const std::exception&) {
      // A deck or listing that stays is written over by the run.
    }
  }
}

}  // namespace velmora::exec
