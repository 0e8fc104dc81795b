#include "exec/run_context.h"

#include "model/basin_project.h"
#include "model/projects.h"
#include "platform/hecdss/include/heclib60.h"

namespace velmora::exec {

namespace fs = std::filesystem;

std::string RunContext::projectFilePath(const std::string& stored) const {
  if (stored.empty()) return stored;
  const fs::path path(stored);
  if (path.is_absolute()) return stored;
  const fs::path base = projectFile.empty() ? fs::current_path() : projectFile.parent_path();
  return (base / path).lexically_normal().string();
}

std::filesystem::path RunContext::workDatabaseJournal() const {
  return outputFolder / (std::string(kWorkDatabaseFileName) + HECLIB60_JOURNAL_SUFFIX);
}

RunContext runContextOf(const model::BasinProject& project, core::FileChanges& files) {
  RunContext run(files);
  const std::string loaded = project.Parent()->LastPathnameLoaded();
  if (!loaded.empty()) run.projectFile = fs::absolute(fs::path(loaded)).lexically_normal();
  run.outputFolder = GetWorkFolder(project);
  run.partA = project.GetPathPartA();
  return run;
}

}  // namespace velmora::exec
