#include "app/shell/rules/run_controller.h"

#include <QDir>
#include <exception>
#include <filesystem>
#include <optional>

#include "app/shared/rules/read_tolerant.h"
#include "app/shell/rules/output_folder.h"
#include "exec/executor_interface.h"
#include "model/basin_project.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/run_method.h"
#include "model/storm_settings.h"
#include "platform/core/component_error.h"
#include "platform/core/temp_folder.h"

namespace velmora::shell {
namespace {

constexpr const char* kNotCompleted = "Model execution did not complete successfully";
constexpr const char* kDeckFileName = "vm.dat";
// The executor's own codes, and the one for a project that is incomplete.
constexpr std::int32_t kExecutorCodesFirst = 7168;
constexpr std::int32_t kExecutorCodesLast = 7199;
constexpr std::int32_t kIncompleteSpec = 7170;

QString text(const std::string& value) { return QString::fromStdString(value); }

// The description of a failure: a component error's own (which may be
// empty), any other failure's text.
QString descriptionOf(const std::exception& failure) {
  if (const auto* error = dynamic_cast<const core::ComponentError*>(&failure)) return text(error->description());
  return text(failure.what());
}

// A failure that is no component error still crosses the component
// boundary as one ("Automation error"), so that its message has a number
// and a source.
core::ComponentError asComponentError(const std::exception& failure) {
  return core::ComponentError(440, "Executor", failure.what());
}

QString programTitle() { return QString::fromLatin1(gui::Messages::kProgramTitle); }

// What tells one version of a file from another: its time of change and its
// size; none when there is no file.
using FileStamp = std::optional<std::pair<std::filesystem::file_time_type, std::uintmax_t>>;

FileStamp stampOf(const QString& path) {
  std::error_code error;
  const std::filesystem::path file = path.toStdString();
  const auto changed = std::filesystem::last_write_time(file, error);
  if (error) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return std::nullopt;
  return std::make_pair(changed, size);
}

}  // namespace

std::shared_ptr<gui::ViewerObject> RunController::GetViewer() { return services_.viewers.attachOrStart(); }

std::shared_ptr<gui::ViewerObject> RunController::reachViewer() {
  viewerRefusal_.clear();
  viewerOutOfReach_.clear();
  try {
    viewer_ = GetViewer();
  } catch (const gui::ViewerCannotStart& refusal) {
    viewer_.reset();
    viewerRefusal_ = text(refusal.description());
  } catch (const gui::ViewerOutOfReach& outOfReach) {
    viewer_.reset();
    viewerOutOfReach_ = text(outOfReach.description());
  } catch (const std::exception&) {
    viewer_.reset();
  }
  return viewer_;
}

QString RunController::viewerMissingText(const char* notAvailable, const char* cannotShow) const {
  if (!viewerOutOfReach_.isEmpty()) return QString::fromLatin1(notAvailable) + "\n" + viewerOutOfReach_;
  if (viewerRefusal_.isEmpty()) return QString::fromLatin1(notAvailable);
  return QString::fromLatin1(cannotShow) + "\n" + viewerRefusal_;
}

void RunController::HideViewer() {
  if (!viewer_) return;
  try {
    viewer_->Hide();
  } catch (const std::exception&) {
    // The viewer may have gone already.
  }
}

QString RunController::deckPath(const model::BasinProject& project) const {
  return QDir(OutputFolder::GetOutputFolder(project, services_.settings)).filePath(kDeckFileName);
}

bool RunController::showDeck(const model::BasinProject& project) {
  try {
    const std::shared_ptr<gui::ViewerObject> viewer = reachViewer();
    if (!viewer) return false;
    viewer->viewfile(deckPath(project));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool RunController::RunProject(const std::shared_ptr<model::BasinProject>& project, QWidget* owner) {
  gui::Messages& messages = services_.messages;
  const std::int32_t methodCode = shared::ReadTolerant::method(*project);
  const std::optional<model::RunMethod> method = model::RunMethod::of(methodCode);
  // A code that is no run method counts as the Nolte or the county method
  // by its number here, until the executor refuses it.
  const bool countyHec1 = !model::RunMethod::countsAsNolte(methodCode);

  if (method && method->writesWorkbook() && !services_.exportBackendAvailable) {
    messages.show(owner, gui::MessageIcon::Information, QString(),
                  "Microsoft Excel is not available. Please select a different output option on the Method tab.");
    return false;
  }

  if (countyHec1) {
    const std::size_t inputs =
        shared::ReadTolerant::orNone([&] { return project->Elements()->GetInputHydrographNames().size(); });
    const std::size_t storms =
        shared::ReadTolerant::orNone([&] { return project->PrecipDesign()->StormSpecs().size(); });
    const bool designStorm = shared::ReadTolerant::orNone([&] { return project->UseDesignStorm(); });
    if (inputs > 0 && designStorm && storms > 1) {
      const gui::MessageAnswer answer = messages.show(
          owner, gui::MessageIcon::None, QString(),
          QStringLiteral("There are %1 designed storms specified. When using hydrograph input only one design "
                         "storm \nis recommended. See help file for more information. Do you wish to continue?")
              .arg(storms),
          gui::MessageButtons::YesNo);
      if (answer != gui::MessageAnswer::Yes) return false;
    }
  }

  const QString warningTitle = programTitle() + " execution";
  std::shared_ptr<exec::IExecutor> executor;
  try {
    executor = services_.executors.create();
  } catch (const std::exception& failure) {
    messages.show(
        owner, gui::MessageIcon::Exclamation, warningTitle,
        QString::fromLatin1(kNotCompleted) + "; Executor component is unavailable.\n" + descriptionOf(failure));
    return false;
  }

  // A run refused before it wrote its deck leaves an earlier run's deck in
  // place; that one must not be shown as this run's.
  const FileStamp deckBefore = countyHec1 ? stampOf(deckPath(*project)) : std::nullopt;
  std::optional<core::ComponentError> failed;
  try {
    executor->Execute(project);
  } catch (const core::ComponentError& failure) {
    failed = failure;
  } catch (const std::exception& failure) {
    failed = asComponentError(failure);
  }
  if (failed) {
    const std::int32_t code = failed->code();
    if (code >= kExecutorCodesFirst && code <= kExecutorCodesLast) {
      messages.twoPart(owner,
                       "There was a problem running your analysis. Review the specifics below and examine your inputs.",
                       QString::fromLatin1(kNotCompleted) + "\n" + text(failed->description()));
      // The deck shows what went into the run, when the run came as far as
      // writing one.
      if (code != kIncompleteSpec && countyHec1) {
        const FileStamp deckAfter = stampOf(deckPath(*project));
        if (deckAfter && deckAfter != deckBefore) showDeck(*project);
      }
      return false;
    }
    // A component error carries no system error code.
    messages.show(owner, gui::MessageIcon::Exclamation, warningTitle,
                  QString::fromLatin1(kNotCompleted) + QStringLiteral(" (code %1:0).\n").arg(code) +
                      text(failed->description()) + " (" + text(failed->source()) + ")");
    return false;
  }

  bool shown = false;
  if (method && method->writesDecksOnly()) {
    shown = showDeck(*project);
  } else if (const std::shared_ptr<gui::ViewerObject> viewer = reachViewer()) {
    try {
      viewer->viewfile(text(executor->OutputFilenamexml()));
      shown = true;
    } catch (const std::exception&) {
      shown = false;
    }
  }
  if (!shown) {
    messages.show(owner, gui::MessageIcon::Exclamation, QString(),
                  viewerMissingText("Execution completed, but VelmoraViewer component is not available to display "
                                    "results.",
                                    "Execution completed, but the results cannot be shown."));
  }

  try {
    executor->WriteExportFiles(project);
  } catch (const std::exception& failure) {
    messages.show(owner, gui::MessageIcon::Exclamation, QString(),
                  "Execution completed, but export failed: " + descriptionOf(failure));
    return false;
  }
  return true;
}

void RunController::ShowProjectReport(const std::shared_ptr<model::BasinProject>& project, std::int16_t index,
                                      QWidget* owner) {
  if (!project) return;
  gui::Messages& messages = services_.messages;
  const std::shared_ptr<gui::ViewerObject> viewer = reachViewer();
  if (!viewer) {
    messages.show(owner, gui::MessageIcon::Exclamation, QString(),
                  viewerMissingText("VelmoraViewer component is not available to display report.",
                                    "The report cannot be shown."));
    return;
  }
  QString snapshot;
  try {
    snapshot = QString::fromStdString((core::userTempFolder() / kReportSnapshotName).string());
    project->Parent()->SaveWithXSL(snapshot.toStdString(), index);
  } catch (const std::exception&) {
    messages.show(owner, gui::MessageIcon::Exclamation, QString(), "Unable to create report.");
    return;
  }
  try {
    viewer->viewfile(snapshot);
  } catch (const std::exception&) {
    // The report is not shown; there is nothing to say about it.
  }
}

}  // namespace velmora::shell
