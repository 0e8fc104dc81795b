#include "app/editors/modal_editor_launcher.h"

#include "app/editors/editor_entries.h"
#include "app/services/gui_services.h"
#include "app/shared/rules/model_write.h"
#include "app/shared/rules/read_tolerant.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "platform/core/component_error.h"

namespace velmora::editors {

void ModalEditorLauncher::edit(const std::shared_ptr<model::Element>& element,
                               const std::shared_ptr<model::BasinProject>& project, QWidget* owner) {
  if (!services_ || !element || !project) return;
  const EditorCall call{element, project, *services_, owner};
  // An element whose stored data the model cannot read (a node missing
  // from a file written by hand) opens no editor and says why; the error
  // must not leave the diagram's event handler.
  try {
    switch (element->ElementType()) {
      case model::etDiversion: editDiversion(call); break;
      case model::etDetention: editDetention(call); break;
      case model::etChannelRouting: editChannelRouting(call); break;
      case model::etSubshed:
        if (shared::ReadTolerant::isNolteMethod(*project)) {
          editNolteSubbasin(call);
        } else {
          editCountySubbasin(call);
        }
        break;
      case model::etJunction: editJunction(call); break;
      case model::etRetrieval: editRetrieval(call); break;
      default: services_->messages.beep(); break;
    }
  } catch (const core::ComponentError& error) {
    services_->messages.twoPart(owner, "Velmora is unable to open the editor of this element.",
                                shared::ModelWrite::describe(error));
  }
}

}  // namespace velmora::editors
