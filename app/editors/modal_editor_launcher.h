#pragma once

// ModalEditorLauncher: the program's editor launcher. It opens the editor of
// an element by its type (and, for a subbasin, by the project's run method:
// the Nolte dialog under the Nolte method, the watershed wizard otherwise);
// a type without an editor beeps and opens nothing.
//
// The launcher is itself one of the services it hands the editors, so it is
// built first and given the bundle afterwards with `setServices`; the bundle
// must outlive every call of `edit`.

#include "app/services/editor_launcher.h"

namespace velmora::gui {
struct GuiServices;
}

namespace velmora::editors {

class ModalEditorLauncher : public gui::EditorLauncher {
 public:
  void setServices(gui::GuiServices& services) { services_ = &services; }

  void edit(const std::shared_ptr<model::Element>& element, const std::shared_ptr<model::BasinProject>& project,
            QWidget* owner) override;

 private:
  gui::GuiServices* services_ = nullptr;
};

}  // namespace velmora::editors
