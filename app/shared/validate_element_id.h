#pragma once

// ValidateElementID: the element ID rule on an ID box, as every editor runs
// it on OK, Next, Back or Finish (and most also when the box is left):
//   1. the form test (ElementIdRule) on the box's text; failing, an
//      information box "Please enter a valid alphanumeric ID ...";
//   2. the upper-cased text written back into the box (the element's stored
//      ID, while the box holds exactly it, stays as stored);
//   3. no other element of the edited element's project may carry it,
//      letter case ignored; else the information box
//      Element ID "<ID>" is already defined; please select a different ID
// On either failure the box takes the focus with its whole text selected,
// and the result is false; a box that cannot take the focus (on a page
// not shown) is left alone, and only the message shows.

#include <QLineEdit>

#include "platform/qt/services/messages.h"

namespace velmora::model {
class Element;
}

namespace velmora::shared {

// `element` is the element being edited; its own ID passes.
bool ValidateElementID(QLineEdit& box, const model::Element& element, gui::Messages& messages);

}  // namespace velmora::shared
