#pragma once

// WelcomeDialog: how the start-up and the main window's File command show
// the welcome dialog frmNewProj modally and read what it chose. The
// program's ModalWelcomeDialog builds a new frmNewProj for every showing;
// tests give one that answers from a script or drives the real dialog
// without a modal loop.

#include <memory>

class QWidget;

namespace velmora::gui {
struct GuiServices;
}
namespace velmora::model {
class BasinProject;
}

namespace velmora::shell {

class ProjectFiles;
class ShownProject;

// What the dialog left when it closed.
struct WelcomeChoice {
  bool ProjectCancel = false;
  std::shared_ptr<model::BasinProject> NewProject;  // null after Cancel or a failure
};

class WelcomeDialog {
 public:
  virtual ~WelcomeDialog() = default;

  // Shows the dialog, owned by `owner`, with the welcome banner when
  // `welcome` is set; `mainWindow` is null before the main window exists.
  // Returns once it has closed.
  virtual WelcomeChoice showWelcome(QWidget* owner, ShownProject* mainWindow, bool welcome) = 0;
};

class ModalWelcomeDialog : public WelcomeDialog {
 public:
  // Both must outlive this object.
  ModalWelcomeDialog(gui::GuiServices& services, ProjectFiles& files) : services_(services), files_(files) {}

  WelcomeChoice showWelcome(QWidget* owner, ShownProject* mainWindow, bool welcome) override;

 private:
  gui::GuiServices& services_;
  ProjectFiles& files_;
};

}  // namespace velmora::shell
