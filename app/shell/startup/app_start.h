#pragma once

// AppStart: which project the program starts with, and what it does with
// it. From the command line (CommandLine) and the per-user setting
// "MRUproject" it opens the start project:
//   - a project named on the command line; when it cannot be opened, the
//     two-part box and the end (no fall-back to another project);
//   - else the most recently used project ("MRUproject"); when it cannot
//     be opened, the two-part box and then
//   - the welcome dialog with its banner; Cancel, or no project from it,
//     ends the program without a window and without a further message.
// With the batch switch the analysis of the project runs (RunController)
// without a main window, and the program ends; otherwise the project goes
// to the main window, which then runs the program. A main window that
// cannot take its project takes the failure path: the two-part box, the
// welcome dialog again, and the end when that gives no project either.
//
// Every box goes through the message service, owned by no window.

#include <QStringList>
#include <memory>

#include "app/services/gui_services.h"

namespace velmora::model {
class BasinProject;
}

namespace velmora::shell {

class MainWindowHost;
class ProjectFiles;
class RunController;
class WelcomeDialog;

struct StartOutcome {
  // The main window is shown: the program runs on its events.
  bool mainWindowShown = false;
  // Otherwise the program's exit status: 0, or 1 when the start or the
  // batch run ended in a failure.
  int exitStatus = 0;
};

class AppStart {
 public:
  // Everything given must outlive the object.
  AppStart(gui::GuiServices& services, ProjectFiles& files, WelcomeDialog& welcome, MainWindowHost& mainWindow,
           RunController& runs)
      : services_(services), files_(files), welcome_(welcome), mainWindow_(mainWindow), runs_(runs) {}

  // "what happened" of a start project that cannot be opened.
  static constexpr const char* kCannotOpenLastProject =
      "Velmora attempted to open the project you were working on last time, but was unable to do so.";

  // `arguments` are the program's arguments after its name.
  StartOutcome OpenInitialProject(const QStringList& arguments);

  // Hides, then closes every top-level window of the program.
  static void UnloadAllForms();

 private:
  std::shared_ptr<model::BasinProject> openStartProject(const QString& path);
  // Step 4 and its failure path.
  StartOutcome showInMainWindow(const std::shared_ptr<model::BasinProject>& project);
  bool handOver(const std::shared_ptr<model::BasinProject>& project);
  void reportUnloadableProject();

  gui::GuiServices& services_;
  ProjectFiles& files_;
  WelcomeDialog& welcome_;
  MainWindowHost& mainWindow_;
  RunController& runs_;
};

}  // namespace velmora::shell
