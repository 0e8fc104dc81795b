#pragma once

// ModelWrite: an editor's writes into the project, guarded by the
// program's one guard of model writes (app/shared/rules/model_write.h): a
// write the model refuses (a missing node, a stored channel type that is
// no number) is taken back whole, so the project is as it was before the
// save, shows the two-part box "Velmora is unable to store the changes in
// the project." with the model's description, and the save is refused, so
// the editor stays open and the user can still cancel.
//
// Every editor's save runs its writes through guarded(): the save's checks
// come first, then `save` writes (and may check again between its writes),
// and its verdict is the save's.

#include <QString>
#include <functional>

#include "app/editors/rules/page_verdict.h"

class QWidget;

namespace velmora::gui {
class Messages;
}

namespace velmora::model {
class Element;
}

namespace velmora::editors {

class ModelWrite {
 public:
  static QString failureText();

  // The verdict of `save`, which writes into the project of `element`, the
  // element the editor edits; a refusal without marks when the model
  // refused a write (nothing written, the box shown).
  static PageVerdict guarded(gui::Messages& messages, QWidget* owner, const model::Element& element,
                             const std::function<PageVerdict()>& save);
};

}  // namespace velmora::editors
