#pragma once

// ElementIdRule: the form of element IDs and the test that an ID is free.
// An element ID is at once the element's key in the project, the station
// name of its HEC-1 cards and the B part of its HEC-DSS records:
//   - 1 to 6 characters;
//   - the first a letter A to Z, every further one a letter A to Z, a digit
//     0 to 9 or "-";
//   - tested on the upper-cased text, which the editor writes back; a box
//     that still holds the element's stored ID keeps it as stored, so a
//     lower-case ID of a file written by hand stays as it is until the
//     user types another;
//   - no other element of the project carries it, letter case ignored, as
//     the model's keys compare.
// Upper-casing maps the ASCII letters a to z alone; every other character
// stays as it is, so "abcdeß" keeps its "ß", fails the form test and no ID
// grows past 6 characters through case mapping.
//
// Hydrograph names (diverted and pumped hydrographs) pass the same form
// test on their upper-cased text but keep the letter case typed; that no
// other element holds one is the editors' test on OK
// (app/editors/rules/hydrograph_name_rule.h).

#include <QString>

#include "model/element_id.h"

class QWidget;

namespace velmora::model {
class Element;
}

namespace velmora::gui {
class Messages;
}

namespace velmora::shared {

class ElementIdRule {
 public:
  static constexpr int kMaxLength = static_cast<int>(model::kElementIdMaxLength);

  // "Please enter a valid alphanumeric ID starting with a letter and
  // containing up to six characters."
  static QString invalidMessage();
  // Element ID "<id>" is already defined; please select a different ID
  static QString duplicateMessage(const QString& id);

  // The text with a to z upper-cased and nothing else changed.
  static QString upperCased(const QString& text);

  // The ID an editor stores for the text of its ID box: the element's
  // stored ID while the box holds exactly it, else the upper-cased text.
  static QString idToStore(const QString& text, const model::Element& edited);

  // The form test alone (model::HasElementIdForm): a character beyond ASCII
  // is none of its letters, digits or "-".
  static bool IsValidElementID(const QString& text);

  // Whether an element of `edited`'s collection other than `edited` itself
  // carries `id`, letter case ignored. Raises core::ComponentError when the
  // element's project has been released.
  static bool isTakenByAnother(const model::Element& edited, const QString& id);

  // The whole check an editor runs on an ID text: the form test, then the
  // uniqueness of the ID to store. A text that passes the form test is
  // made that ID in place (idToStore), a duplicate included. A failure shows its
  // information box (owned by `owner`) and gives false.
  static bool validate(QString& text, const model::Element& edited, gui::Messages& messages, QWidget* owner);
};

}  // namespace velmora::shared
