#pragma once

// ModelWrite: an editor's writes into the project, guarded. The model
// fails a write on what a file written by hand can hold (a missing node, a
// stored channel type that is no number); such a failure must not end the
// program. It shows the two-part box "Velmora is unable to store the
// changes in the project." with the model's description, and the save is
// refused, so the editor stays open and the user can still cancel.

#include <QString>
#include <functional>

class QWidget;

namespace velmora::gui {
class Messages;
}

namespace velmora::editors {

class ModelWrite {
 public:
  static QString failureText();

  // Runs the writes; false when the model refused one (the box shown).
  static bool guarded(gui::Messages& messages, QWidget* owner, const std::function<void()>& writes);
};

}  // namespace velmora::editors
