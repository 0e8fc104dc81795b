/*
 * A scope marks the document's journal when it is built; keep() or rollBack() closes it, only the
 * first of them acting, and a scope destroyed while open rolls back to its mark.
 */
#include "platform/xml/change_scope.h"

#include "platform/xml/internal/document_state.h"

namespace velmora::xml {

ChangeScope::ChangeScope(const Document& document) : state_(document.state_), mark_(state_->journal.open()) {}

ChangeScope::~ChangeScope() {
  if (open_) rollBack();
}

void ChangeScope::keep() {
  if (!open_) return;
  open_ = false;
  state_->journal.keep();
}

void ChangeScope::rollBack() {
  if (!open_) return;
  open_ = false;
  state_->journal.rollBack(mark_);
}

}  // namespace velmora::xml
