// The diversion dialog, shown modally over the diversion it edits.
#include "app/editors/diversion/frm_diversion.h"
#include "app/editors/editor_entries.h"
#include "model/element.h"

namespace velmora::editors {

void editDiversion(const EditorCall& call) {
  frmDiversion dialog(call.element->Diversion(), call.services, call.owner);
  dialog.exec();
}

}  // namespace velmora::editors
