#include "app/shell/projects/welcome_dialog.h"

#include "app/shell/projects/frm_new_proj.h"

namespace velmora::shell {

WelcomeChoice ModalWelcomeDialog::showWelcome(QWidget* owner, ShownProject* mainWindow, bool welcome) {
  frmNewProj dialog(services_, files_, mainWindow, owner);
  dialog.setWelcome(welcome);
  dialog.exec();
  return {dialog.ProjectCancel(), dialog.NewProject()};
}

}  // namespace velmora::shell
