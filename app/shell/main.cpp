// velmora: the desktop program. It opens the project the command line or
// the per-user settings name, or the one chosen in the welcome dialog, and
// shows it in the main window; with "/r" it runs the project's analysis
// without a window and ends.
//
//   velmora [<project.velmo>]
//   velmora /r [<project.velmo>]
//   velmora --help | -h | --version
//
// Exit status: 0; 1 when the start or a batch run ended in a failure
// message, or when no display is found or the one named cannot be opened
// (said on standard error, pointing to velmora-batch); 2 for a wrong
// command line (an unknown option). Qt's offscreen platform
// (QT_QPA_PLATFORM=offscreen) needs no display, but a batch run's message
// box then waits for an answer no one can give, so unattended runs use
// velmora-batch.

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <clocale>
#include <iostream>
#include <memory>

#include "app/editors/modal_editor_launcher.h"
#include "app/shell/common/frm_message.h"
#include "app/shell/projects/welcome_dialog.h"
#include "app/shell/rules/project_files.h"
#include "app/shell/rules/run_controller.h"
#include "app/shell/run/registry_executor_factory.h"
#include "app/shell/run/registry_viewer_link.h"
#include "app/shell/startup/app_start.h"
#include "app/shell/startup/frm_main_host.h"
#include "model/projects.h"
#include "platform/core/own_folder.h"
#include "platform/core/program_options.h"
#include "platform/core/settings_store.h"
#include "platform/qt/dialogs/qt_common_dialogs.h"
#include "platform/qt/dialogs/qt_messages.h"
#include "platform/qt/help/help_key_filter.h"
#include "platform/qt/help/help_window.h"
#include "platform/qt/help/window_help_service.h"
#include "platform/qt/icon_set.h"
#include "platform/qt/start/window_system_start.h"

namespace {

constexpr velmora::core::ProgramUsage kUsage{
    "velmora",
    "Usage: velmora [<project.velmo>]\n"
    "  or:  velmora /r [<project.velmo>]\n"
    "  or:  velmora --help | -h | --version\n"
    "\n"
    "The Velmora desktop program. It shows the project named, or the project\n"
    "shown when it was last closed, or offers the welcome dialog. With /r (in\n"
    "any letter case) it runs the analysis of that project without its window,\n"
    "shows the results in the viewer and ends; it asks its questions and shows\n"
    "its failures in message boxes that wait for an answer, so unattended runs\n"
    "use velmora-batch. A path with blanks needs no quotes. Words that begin\n"
    "with \"--\", and \"-h\", are options: write such a path as ./-h.\n"
    "\n"
    "It needs a display; without one, velmora-batch runs a project's analysis.\n"
    "\n"
    "Exit status: 0; 1 when the start or a batch run ended in a failure\n"
    "message, or when no display was found; 2 for a wrong command line.\n"};

constexpr velmora::gui::GuiProgram kGuiProgram{
    "velmora", "To run a project's analysis without a display, use velmora-batch <project.velmo>."};

// Spreadsheet automation: the executor writes workbooks itself, so the
// export back end is always there.
bool ProbeExcel() { return true; }

std::shared_ptr<velmora::model::Projects> CreateProjectCollection() { return velmora::model::Projects::Create(); }

}  // namespace

int main(int argc, char** argv) {
  using namespace velmora;
  // Answered before any window system is needed, so that --help works
  // without a display. The other words ("-draft.velmo" among them) make the
  // command line.
  for (int i = 1; i < argc; ++i) {
    if (core::isOptionAmongPathWords(argv[i])) return core::answerOption(kUsage, argv[i], std::cout, std::cerr);
  }
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

  // Said in place of Qt's abort when it finds no window system or cannot
  // open the display named. Qt gets the program's name alone, so that it
  // takes none of the user's words for an option of its own.
  int qtArgc = 1;
  if (!gui::mayFindWindowSystem(kGuiProgram, qtArgc, argv)) return 1;
  const std::unique_ptr<QApplication> started = gui::startApplication(kGuiProgram, qtArgc, argv);
  QApplication& application = *started;
  // QApplication takes the process locale from the environment; numbers the C library writes or reads stay in "C".
  std::setlocale(LC_NUMERIC, "C");
  application.setApplicationName(QString::fromLatin1(gui::Messages::kProgramTitle));
  application.setQuitOnLastWindowClosed(false);
  application.setWindowIcon(gui::IconSet::picture("Program"));
  const QString applicationFolder = QString::fromStdString(core::applicationFolder().string());
  gui::WindowHelpService help(QDir(applicationFolder).filePath("help"));
  gui::HelpKeyFilter helpKeys(help);
  application.installEventFilter(&helpKeys);

  const bool exportBackendAvailable = ProbeExcel();
  const std::shared_ptr<model::Projects> projects = CreateProjectCollection();

  gui::QtMessages messages(help, &shell::frmMessage::showTwoPart);
  gui::QtCommonDialogs dialogs;
  core::SettingsStore settings("Velmora");
  shell::RegistryExecutorFactory executors;
  shell::RegistryViewerLink viewers;
  editors::ModalEditorLauncher editorLauncher;
  gui::GuiServices services{messages,  dialogs, help,           settings,
                            executors, viewers, editorLauncher, exportBackendAvailable};
  editorLauncher.setServices(services);

  shell::ProjectFiles files(projects, messages);
  shell::RunController runs(services);
  shell::ModalWelcomeDialog welcome(services, files);
  shell::FrmMainHost mainWindow(services, files, runs, welcome);
  shell::AppStart start(services, files, welcome, mainWindow, runs);

  const shell::StartOutcome outcome = start.OpenInitialProject(arguments);
  if (!outcome.mainWindowShown) return outcome.exitStatus;
  return application.exec();
}
