#pragma once

// FrmMainHost: the program's main window host. It builds frmMain the first
// time a project is to be shown, hands it the project and shows it; when
// the window has been unloaded the program's event loop ends.

#include <memory>

#include "app/services/gui_services.h"
#include "app/shell/startup/main_window_host.h"

namespace velmora::shell {

class ProjectFiles;
class RunController;
class WelcomeDialog;
class frmMain;

class FrmMainHost : public MainWindowHost {
 public:
  // Everything given must outlive the host.
  FrmMainHost(gui::GuiServices& services, ProjectFiles& files, RunController& runs, WelcomeDialog& welcome);
  ~FrmMainHost() override;

  void showProject(const std::shared_ptr<model::BasinProject>& project) override;

  frmMain* window() const { return window_.get(); }

 private:
  gui::GuiServices& services_;
  ProjectFiles& files_;
  RunController& runs_;
  WelcomeDialog& welcome_;
  std::unique_ptr<frmMain> window_;
};

}  // namespace velmora::shell
