#pragma once

// ModelWrite: writes into the project, guarded. The model fails a write on
// what a file written by hand can hold (a missing node, a stored channel
// type that is no number); such a failure must not end the program, and
// must not leave half an edit for a save to store. The write runs all or
// nothing (model/write_all_or_nothing.h): a refused write leaves the
// project as it was, to the byte and with Changed as before, and shows the
// two-part box "Velmora is unable to store the changes in the project."
// with the model's description; the caller learns that it was refused. A
// member the file lacks is named as the run's checks name it: the element,
// what the member holds and its name, and what to do
// (model/missing_member.h).
//
// The element editors write through it (their form, which gives a save's
// verdict, is app/editors/rules/model_write.h), and so do the edits of the
// watershed diagram.

#include <QString>
#include <functional>

class QWidget;

namespace velmora::core {
class ComponentError;
}
namespace velmora::gui {
class Messages;
}

namespace velmora::model {
class BasinProject;
class Element;
}  // namespace velmora::model

namespace velmora::shared {

class ModelWrite {
 public:
  static QString failureText();
  // The specifics of a model failure: a member the file lacks named as the
  // run's checks name it (model/missing_member.h), any other failure by its
  // description.
  static QString describe(const core::ComponentError& failure);

  // Runs `write` into the project; false when the model refused one of its
  // writes (everything it wrote taken back, the box shown). Only
  // core::ComponentError is taken for a refusal; any other failure takes
  // the write back too and goes on.
  static bool guarded(gui::Messages& messages, QWidget* owner, const model::BasinProject& project,
                      const std::function<void()>& write);
  // The same for the project the element belongs to.
  static bool guarded(gui::Messages& messages, QWidget* owner, const model::Element& element,
                      const std::function<void()>& write);
};

}  // namespace velmora::shared
