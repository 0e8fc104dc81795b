#include "app/editors/editor_entries.h"
#include "app/editors/nolte/frm_nolte.h"
#include "app/services/gui_services.h"
#include "app/shared/rules/read_tolerant.h"
#include "model/basin_project.h"
#include "model/element.h"

namespace velmora::editors {

void editNolteSubbasin(const EditorCall& call) {
  const std::shared_ptr<model::Subshed> subshed = call.element->Subshed();
  if (!subshed) {
    call.services.messages.beep();
    return;
  }
  frmNolte dialog(subshed, shared::ReadTolerant::orNone([&] { return call.project->NolteShedProps(); }), call.services,
                  call.owner);
  dialog.exec();
}

}  // namespace velmora::editors
