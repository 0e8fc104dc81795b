// velmora-batch: the batch analysis of one project without the GUI, as the
// shell runs it for "velmora /r project": the project is loaded with the
// project model, the executor is created by its class name through the
// component registry of the application folder, and Execute and
// WriteExportFiles are called. It prints the status messages and the paths
// of the files the run wrote and removed, as the executor's writers noted
// them, also after a step that failed. A FileLocation setting that names a
// missing folder sends the files to the fallback folder, which it notes on
// stderr.
//
//   velmora-batch <project.velmo>
//   velmora-batch --help | -h | --version
//
// The HEC-1 program's warnings of a successful run are printed on stderr
// after the run; the errors it reported in a failed run are part of the
// failure's description.
//
// Exit status: 0 when the analysis and its exports succeed (and for --help
// and --version); 1 when a step fails, after the error's number, source and
// description are printed; 2 for a wrong command line; 3 when the run and
// its exports succeeded but the work database held no results for some
// elements (named on stderr; their peaks are empty in the results file).

#include <cinttypes>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "exec/executor_interface.h"
#include "model/basin_project.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/run_method.h"
#include "model/storm_settings.h"
#include "platform/core/component_error.h"
#include "platform/core/component_registry.h"
#include "platform/core/output_folder.h"
#include "platform/core/program_options.h"
#include "platform/core/settings_store.h"

namespace {

using velmora::core::ComponentError;

// The run succeeded, but some elements have no results.
constexpr int kResultsMissing = 3;

constexpr velmora::core::ProgramUsage kUsage{
    "velmora-batch",
    "Usage: velmora-batch <project.velmo>\n"
    "  or:  velmora-batch --help | -h | --version\n"
    "\n"
    "Runs the analysis of one project as the desktop program's \"/r\" start does:\n"
    "the HEC-1 input deck, the HEC-1 run and the results file, or the Nolte\n"
    "peaks, then the exports of the project's run method. It prints the status\n"
    "messages, then under \"Files written:\" the path of every file the run\n"
    "wrote, and under \"Files removed:\" every file of an earlier run that it\n"
    "removed and did not write again; a list without a file is left out. A\n"
    "failed step prints the lists too, after the failure.\n"
    "\n"
    "The files go to the output folder: the \"FileLocation\" setting of the\n"
    "section [Settings] in $XDG_CONFIG_HOME/velmora/Velmora.ini\n"
    "(~/.config/velmora/Velmora.ini when XDG_CONFIG_HOME is not set), or the\n"
    "project's own folder when the setting is missing, \".\" or empty. A\n"
    "relative folder in the setting is taken from the current folder. When it\n"
    "names a folder that does not exist, the files go to \"Velmora\" in the\n"
    "user's private temporary folder (velmora-<user id> in $TMP, else $TMPDIR,\n"
    "else /tmp), and a note on standard error says so.\n"
    "\n"
    "HEC-1's warnings of a successful run are printed on standard error, and\n"
    "so is a failed step with the errors HEC-1 reported.\n"
    "\n"
    "Exit status: 0 when the analysis and its exports succeed, 1 when a step\n"
    "fails, 2 for a wrong command line, 3 when the run succeeded but some\n"
    "elements have no results (they are named on standard error).\n"};

// The project file the command line names, or, in `status`, the exit status
// of a command line that is answered (--help, --version) or refused.
std::optional<std::string> projectFileFromCommandLine(int argc, char** argv, int& status) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  for (const std::string& argument : arguments) {
    if (velmora::core::isOption(argument)) {
      status = velmora::core::answerOption(kUsage, argument, std::cout, std::cerr);
      return std::nullopt;
    }
  }
  if (arguments.size() != 1) {
    status = velmora::core::refuseCommandLine(
        kUsage, arguments.empty() ? "no project file given" : "give one project file only", std::cerr);
    return std::nullopt;
  }
  return arguments.front();
}

int reportFailure(const char* step, const ComponentError& error) {
  std::fprintf(stderr, "velmora-batch: %s failed\n  error %" PRId32 " (number 0x%08" PRIX32 "), source \"%s\"\n", step,
               error.code(), static_cast<std::uint32_t>(error.number()), error.source().c_str());
  // A description of several lines (CR LF between them, as the HEC-1
  // run's with the errors HEC-1 reported) is printed a line each.
  std::istringstream lines(error.description());
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::fprintf(stderr, "  %s\n", line.c_str());
  }
  return 1;
}

int reportFailure(const char* step, const std::exception& error) {
  std::fprintf(stderr, "velmora-batch: %s failed\n  %s\n", step, error.what());
  return 1;
}

// The shell asks before running several design storms against input
// hydrographs; a batch run has no one to ask, so it says so and goes on.
// The note comes before the analysis has checked the project: a value it
// reads that does not read (a Method, UseDesignStorm, a storm's Duration or
// RecInterval) leaves the note out, and the analysis refuses the value,
// naming it.
void warnAboutSeveralStormsWithInputHydrographs(velmora::model::BasinProject& project) {
  std::size_t storms = 0;
  try {
    const std::optional<velmora::model::RunMethod> method = velmora::model::RunMethod::of(project.Method());
    if (!method || method->isNolte() || !project.UseDesignStorm()) return;
    if (project.Elements()->GetInputHydrographNames().empty()) return;
    storms = project.PrecipDesign()->StormSpecs().size();
  } catch (const ComponentError&) {
    return;
  }
  if (storms > 1) {
    std::fprintf(stderr,
                 "velmora-batch: note: %zu design storms are specified; with hydrograph input only one design "
                 "storm is recommended\n",
                 storms);
  }
}

// The desktop program sends the files to the fallback folder without a
// word; a batch run says so, since its user looks for them where the
// setting says.
void noteFallbackOutputFolder(const std::string& projectFile) {
  const velmora::core::SettingsStore settings("Velmora");
  const std::string location = velmora::core::fileLocationSetting(settings);
  if (location.empty() || location == ".") return;
  if (!velmora::core::folderReplacedByFallback(location, projectFile)) return;
  std::string fallback;
  try {
    fallback = velmora::core::outputFolderFor(location, projectFile, velmora::core::FallbackFolder::NameOnly).string();
  } catch (const std::exception&) {
    // The run fails for want of the temporary folder, and says so.
    return;
  }
  std::fprintf(stderr,
               "velmora-batch: note: the output folder \"%s\" of the FileLocation setting in %s does not exist; "
               "the files go to %s\n",
               location.c_str(), settings.file().c_str(), fallback.c_str());
}

// The files the run wrote, then those of an earlier run that it removed and
// did not write again, as the executor's writers noted them: the run's own,
// never another file of the folder (such as the one standard output is
// sent to). A list without a file is left out.
void printFilesOfRun(const velmora::exec::IExecutor& executor) {
  const auto print = [](const char* heading, const std::vector<std::string>& files) {
    if (files.empty()) return;
    std::printf("%s\n", heading);
    for (const std::string& file : files) std::printf("  %s\n", file.c_str());
  };
  print("Files written:", executor.FilesWritten());
  print("Files removed:", executor.FilesRemoved());
}

template <class Step>
int runStep(const char* name, Step step) {
  try {
    step();
    return 0;
  } catch (const ComponentError& error) {
    return reportFailure(name, error);
  } catch (const std::exception& error) {
    return reportFailure(name, error);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int commandLineStatus = 0;
  const std::optional<std::string> commandLineProject = projectFileFromCommandLine(argc, argv, commandLineStatus);
  if (!commandLineProject) return commandLineStatus;
  const std::string projectFile = *commandLineProject;

  std::shared_ptr<velmora::model::Projects> projects;
  std::shared_ptr<velmora::model::BasinProject> project;
  if (const int failed = runStep("Opening the project", [&] {
        projects = velmora::model::Projects::Create();
        projects->LoadFrom(projectFile);
        project = projects->item(1);
      })) {
    return failed;
  }
  if (const int failed =
          runStep("Checking the project", [&] { warnAboutSeveralStormsWithInputHydrographs(*project); })) {
    return failed;
  }

  std::shared_ptr<velmora::exec::IExecutor> executor;
  if (const int failed = runStep("Creating the executor", [&] {
        executor = velmora::core::ComponentRegistry::application().createAs<velmora::exec::IExecutor>(
            velmora::exec::kExecutorClassName);
      })) {
    return failed;
  }

  noteFallbackOutputFolder(projects->LastPathnameLoaded());

  // A step that fails may have written files, or removed an earlier run's:
  // they are named after the failure.
  if (const int failed = runStep("The analysis", [&] { executor->Execute(project); })) {
    printFilesOfRun(*executor);
    return failed;
  }
  // A Nolte run leaves its status to the export step.
  if (!executor->StatusMessage().empty()) std::printf("%s\n", executor->StatusMessage().c_str());
  const std::string results = executor->OutputFilenamexml();
  const std::string listing = executor->OutputFilename();
  if (!results.empty()) std::printf("Results: %s\n", results.c_str());
  if (!listing.empty()) {
    const std::optional<velmora::model::RunMethod> method = velmora::model::RunMethod::of(project->Method());
    if (method && method->writesDecksOnly()) {
      std::printf("HEC-1 input file: %s\n", (std::filesystem::path(listing).parent_path() / "vm.dat").c_str());
    } else {
      std::printf("HEC-1 output: %s\n", listing.c_str());
    }
  }

  for (const std::string& warning : executor->Hec1Warnings()) {
    std::fprintf(stderr, "velmora-batch: HEC-1 warning: %s\n", warning.c_str());
  }
  const std::vector<std::string> missing = executor->ElementsWithoutResults();

  if (const int failed = runStep("The export", [&] { executor->WriteExportFiles(project); })) {
    printFilesOfRun(*executor);
    return failed;
  }
  std::printf("%s\n", executor->StatusMessage().c_str());
  printFilesOfRun(*executor);
  if (!missing.empty()) {
    std::fprintf(stderr, "velmora-batch: the work database holds no results for %zu element%s:\n", missing.size(),
                 missing.size() == 1 ? "" : "s");
    for (const std::string& element : missing) std::fprintf(stderr, "  %s\n", element.c_str());
    return kResultsMissing;
  }
  return 0;
}
