#include "app/shell/startup/frm_main_host.h"

#include <QCoreApplication>

#include "app/shell/main_window/frm_main.h"

namespace velmora::shell {

FrmMainHost::FrmMainHost(gui::GuiServices& services, ProjectFiles& files, RunController& runs, WelcomeDialog& welcome)
    : services_(services), files_(files), runs_(runs), welcome_(welcome) {}

FrmMainHost::~FrmMainHost() = default;

void FrmMainHost::showProject(const std::shared_ptr<model::BasinProject>& project) {
  try {
    if (!window_) {
      window_ = std::make_unique<frmMain>(services_, files_, runs_, welcome_);
      // Every window is closed by then: the program ends with its last one.
      QObject::connect(window_.get(), &frmMain::unloaded, QCoreApplication::instance(), &QCoreApplication::quit,
                       Qt::QueuedConnection);
    }
    window_->setProject(project);
    window_->show();
  } catch (...) {
    window_.reset();
    throw;
  }
}

}  // namespace velmora::shell
