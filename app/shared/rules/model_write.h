#pragma once

// ModelWrite: writes into the project, guarded. The model fails a write on
// what a file written by hand can hold (a missing node, a stored channel
// type that is no number); such a failure must not end the program. It
// shows the two-part box "Velmora is unable to store the changes in the
// project." with the model's description, and the caller learns that the
// write was refused; what was written before it stays written.
//
// The element editors write through it (their form, which gives a save's
// verdict, is app/editors/rules/model_write.h), and so do the edits of the
// watershed diagram.

#include <QString>
#include <functional>

class QWidget;

namespace velmora::gui {
class Messages;
}

namespace velmora::shared {

class ModelWrite {
 public:
  static QString failureText();

  // Runs `write`; false when the model refused one of its writes (the box
  // shown). Only core::ComponentError is taken for a refusal.
  static bool guarded(gui::Messages& messages, QWidget* owner, const std::function<void()>& write);
};

}  // namespace velmora::shared
