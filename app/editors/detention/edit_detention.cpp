// The detention dialog, shown modally over the detention it edits.
#include "app/editors/detention/frm_detention.h"
#include "app/editors/editor_entries.h"
#include "model/element.h"

namespace velmora::editors {

void editDetention(const EditorCall& call) {
  frmDetention dialog(call.element->Detention(), call.services, call.owner);
  dialog.exec();
}

}  // namespace velmora::editors
