#include "app/editors/editor_entries.h"
#include "app/editors/watershed/frm_wiz_watershed.h"
#include "app/services/gui_services.h"
#include "app/shared/rules/read_tolerant.h"
#include "model/basin_project.h"
#include "model/element.h"

namespace velmora::editors {

void editCountySubbasin(const EditorCall& call) {
  const std::shared_ptr<model::Subshed> subshed = call.element->Subshed();
  if (!subshed) {
    call.services.messages.beep();
    return;
  }
  frmWizWatershed wizard(subshed, shared::ReadTolerant::orNone([&] { return call.project->LandUseDescriptions(); }),
                         call.services, call.owner);
  wizard.exec();
}

}  // namespace velmora::editors
