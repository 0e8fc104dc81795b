#pragma once

// HydrographNameRule: the rules of the names of diverted and pumped
// hydrographs in their editors.
//
// The box's rule when it is left: the name must pass the element ID form
// test on its upper-cased text (an empty name fails); the box keeps the
// letter case typed. A refusal shows "Please enter a valid alphanumeric ID
// starting with a letter and containing up to six characters." with the
// information icon.
//
// The test on OK, as an ID in use is refused: no other diversion or
// detention of the project holds the name as HEC-1 compares names
// (model/hydrograph_name.h), whatever its kind: a retrieval takes up a
// name, and would take up only the first element's. A refusal shows, with
// the information icon, "Hydrograph name "DIV1" is already held by
// Diversion DV001; please select a different name", and names the other's
// name where it is written otherwise.

#include <QString>
#include <memory>

class QWidget;

namespace velmora::gui {
class Messages;
}

namespace velmora::model {
class Element;
}

namespace velmora::editors {

class HydrographNameRule {
 public:
  static bool check(const QString& name, gui::Messages& messages, QWidget* owner);

  // The first diversion or detention of `edited`'s collection other than
  // `edited` itself whose stored hydrograph name is `name` to HEC-1; null
  // when none is, and for a name HEC-1 takes no name from (empty).
  static std::shared_ptr<model::Element> holderOf(const QString& name, const model::Element& edited);
  // The refusal of `name`, which `holder` holds.
  static QString heldMessage(const QString& name, const model::Element& holder);
  // The test on OK: true when no other element holds `name`; else its
  // information box (owned by `owner`) and false.
  static bool checkFree(const QString& name, const model::Element& edited, gui::Messages& messages, QWidget* owner);
};

}  // namespace velmora::editors
