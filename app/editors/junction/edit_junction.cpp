// The junction dialog, shown modally over the junction it edits.
#include "app/editors/editor_entries.h"
#include "app/editors/junction/frm_junction.h"

namespace velmora::editors {

void editJunction(const EditorCall& call) {
  frmJunction dialog(call.element, call.services, call.owner);
  dialog.exec();
}

}  // namespace velmora::editors
