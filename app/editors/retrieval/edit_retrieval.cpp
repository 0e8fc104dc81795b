// The retrieval dialog, shown modally over the retrieval element it edits.
#include "app/editors/editor_entries.h"
#include "app/editors/retrieval/frm_retrieval.h"

namespace velmora::editors {

void editRetrieval(const EditorCall& call) {
  frmRetrieval dialog(call.element, call.services, call.owner);
  dialog.exec();
}

}  // namespace velmora::editors
