#pragma once

// frmNewProj: the welcome dialog, the one place where the user picks a
// project file: at start-up (with the welcome banner) and from the main
// window's File button. Four options, each a link-like button:
//   0 "Start a new project using the &Nolte method"         (Ctrl+N)
//   1 "Start a new project using the County H&EC-1 method"  (Ctrl+H)
//   2 "Save current project to a new file, then open it"    (Ctrl+A; only
//     while the main window shows a project)
//   3 "Edit a project in an existing file"                  (Ctrl+O)
// A click or the Ctrl key (on its release) performs the option as
// WelcomeOptions plans it: the dialog hides, asks whether to save unsaved
// changes (options 0, 1 and 3), asks for the file, runs the operation of
// ProjectFiles, shows its failure in the two-part box and closes.
// "&Cancel" (and Escape) closes it with ProjectCancel set; "&Help" opens
// help at context 28.
//
// Built afresh for every showing; NewProject and ProjectCancel stay
// readable after it has closed. Controls: picBanner, lblBanner, lblHint,
// lblGroupOpen, lblGroupNew, lblGroupSaveAs, lblOption_0 to _3,
// lblShortcut_0 to _3, picSaveAsGuide, cmdCancel, cmdHelp.

#include <QDialog>
#include <QString>
#include <memory>

#include "app/services/gui_services.h"
#include "app/shell/rules/welcome_options.h"

class QLabel;
class QPushButton;

namespace velmora::model {
class BasinProject;
}

namespace velmora::shell {

class ProjectFiles;
class ShownProject;

class frmNewProj : public QDialog {
  Q_OBJECT

 public:
  // Option indexes.
  static constexpr int kNewNolteProject = WelcomeOptions::kNewNolteProject;
  static constexpr int kNewCountyProject = WelcomeOptions::kNewCountyProject;
  static constexpr int kSaveAs = WelcomeOptions::kSaveAs;
  static constexpr int kOpen = WelcomeOptions::kOpen;

  // `mainWindow` is null when no main window exists (start-up); the
  // save-as option shows only while it holds a project. Services, files
  // and main window must outlive the dialog.
  frmNewProj(gui::GuiServices& services, ProjectFiles& files, ShownProject* mainWindow, QWidget* owner = nullptr);
  ~frmNewProj() override;

  // Show the welcome banner ("Welcome to Velmora") at the next showing;
  // reset once it is shown. Otherwise the banner says "Velmora project
  // file selection".
  void setWelcome(bool welcome) { welcome_ = welcome; }
  bool Welcome() const { return welcome_; }

  std::shared_ptr<model::BasinProject> NewProject() const { return newProject_; }
  bool ProjectCancel() const { return projectCancel_; }

  void ShowSaveAsOption(bool visible);
  void PerformOption(int option);
  // Mode 0: the save dialog, 1: the open dialog (with its read-only box).
  // The chosen path, or empty when cancelled (ProjectCancel is then set).
  QString ChooseProjectFile(int mode);

  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPushButton* addOption(int option, const QString& text);
  void cancel();
  // Asks whether to save the shown project's changes and follows the
  // answer; false when the option stops there (ProjectCancel is set).
  bool goOnAfterSavePrompt();
  // The file dialog and the operation of the plan, and its failure box.
  void runOperation(const OptionPlan& plan, bool projectShown);
  QWidget* fileDialogOwner();

  gui::GuiServices& services_;
  ProjectFiles& files_;
  ShownProject* mainWindow_;
  bool welcome_ = false;
  bool projectCancel_ = false;
  bool readOnlyChoice_ = false;
  std::shared_ptr<model::BasinProject> newProject_;
  QLabel* banner_ = nullptr;
  QWidget* saveAsGroup_[4] = {};
};

}  // namespace velmora::shell
