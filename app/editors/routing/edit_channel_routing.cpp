// The routing wizard, shown modally over the channel routing it edits.
#include "app/editors/editor_entries.h"
#include "app/editors/routing/frm_wiz_routing.h"
#include "model/element.h"

namespace velmora::editors {

void editChannelRouting(const EditorCall& call) {
  frmWizRouting wizard(call.element->Routing(), call.services, call.owner);
  wizard.exec();
}

}  // namespace velmora::editors
