#include "app/shell/startup/app_start.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <exception>

#include "app/shell/projects/welcome_dialog.h"
#include "app/shell/rules/command_line.h"
#include "app/shell/rules/project_files.h"
#include "app/shell/rules/run_controller.h"
#include "app/shell/rules/version_info.h"
#include "app/shell/startup/main_window_host.h"
#include "model/projects.h"

namespace velmora::shell {

StartOutcome AppStart::OpenInitialProject(const QStringList& arguments) {
  const CommandLineRequest request = CommandLine::ParseCommandLine(arguments);
  std::shared_ptr<model::BasinProject> project;
  if (!request.path.isEmpty()) {
    // A project named on the command line that cannot be opened ends the
    // program: no other project takes its place.
    project = openStartProject(request.path);
    if (!project) return {false, 1};
  } else {
    const QString recent =
        QString::fromStdString(services_.settings.value("Settings", "MRUproject", std::string_view()));
    if (!recent.isEmpty()) project = openStartProject(recent);
    if (!project) {
      const WelcomeChoice choice = welcome_.showWelcome(nullptr, nullptr, true);
      if (choice.ProjectCancel) return {false, 0};
      // The dialog has said why it has no project.
      if (!choice.NewProject) return {false, 1};
      project = choice.NewProject;
    }
  }
  if (request.batch) return {false, runs_.RunProject(project) ? 0 : 1};
  return showInMainWindow(project);
}

std::shared_ptr<model::BasinProject> AppStart::openStartProject(const QString& path) {
  std::shared_ptr<model::BasinProject> project = files_.OpenProjectFile(path, false);
  if (!project) services_.messages.twoPart(nullptr, kCannotOpenLastProject, files_.GetLastProjectError());
  return project;
}

bool AppStart::handOver(const std::shared_ptr<model::BasinProject>& project) {
  try {
    mainWindow_.showProject(project);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void AppStart::reportUnloadableProject() {
  const QString file = QString::fromStdString(files_.projects()->LastPathnameLoaded());
  services_.messages.twoPart(nullptr, "Velmora was unable to load the project.",
                             "There is a problem with the project file " + file + "." +
                                 QStringLiteral("The file may be corrupt or written by a version of Velmora newer "
                                                "than this one, %1.%2.")
                                     .arg(VersionInfo::kMajor)
                                     .arg(VersionInfo::kMinor));
}

StartOutcome AppStart::showInMainWindow(const std::shared_ptr<model::BasinProject>& project) {
  if (handOver(project)) return {true, 0};
  reportUnloadableProject();
  const WelcomeChoice choice = welcome_.showWelcome(nullptr, nullptr, true);
  if (!choice.NewProject) {
    services_.messages.twoPart(nullptr, "Velmora is unable to create a new project from its template.",
                               files_.GetLastProjectError());
    return {false, 1};
  }
  if (handOver(choice.NewProject)) return {true, 0};
  // The project of the welcome dialog cannot be shown either.
  reportUnloadableProject();
  return {false, 1};
}

void AppStart::UnloadAllForms() {
  QList<QPointer<QWidget>> windows;
  for (QWidget* window : QApplication::topLevelWidgets()) windows << window;
  for (const QPointer<QWidget>& window : windows) {
    if (window) window->hide();
    if (window) window->close();
  }
}

}  // namespace velmora::shell
