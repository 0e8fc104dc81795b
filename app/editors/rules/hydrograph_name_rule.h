#pragma once

// HydrographNameRule: the rule of the boxes that name a diverted or pumped
// hydrograph when they are left. The name must pass the element ID form
// test on its upper-cased text (an empty name fails); the box keeps the
// letter case typed, and names are not tested for uniqueness. A refusal
// shows "Please enter a valid alphanumeric ID starting with a letter and
// containing up to six characters." with the information icon.

#include <QString>

class QWidget;

namespace velmora::gui {
class Messages;
}

namespace velmora::editors {

class HydrographNameRule {
 public:
  static bool check(const QString& name, gui::Messages& messages, QWidget* owner);
};

}  // namespace velmora::editors
