#pragma once

// FieldTable: an editor's plain fields, stated as a table. A row names the
// control that shows a field by its objectName, the page value that holds
// what the control shows (a box's text or a check box's tick), and the
// element field by its getter and setter. A box's text takes the field's
// text form (FieldText); a check box is ticked when the stored text reads
// true and stores "True" or "False".
//
// load() fills the page values from the model and store() writes them
// back, row by row in the table's order, each field only when its stored
// text does not already read as the page value (FieldText::readsAs), so
// that a page stored unchanged leaves the project as it was, also where the
// file lacks a field (it loads as an empty one); the window
// shows and reads the same rows by their controls' names (FieldBinder). A
// field whose load or store has logic of its own (options, grids, units, a
// text stored as another value) is code beside the table, and so is a
// write that a check must come between.
//
// A row's getter and setter are members of the part the table is over or
// of model::Element, which the part reaches as its Parent: the ID, the
// comments and the output switch of every kind, which have rows of their
// own (elementId, comments, outputSwitch) under the names most editors
// give their controls.

#include <QString>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/editors/rules/field_text.h"
#include "model/element.h"
#include "platform/core/value.h"

namespace velmora::editors {

template <class Values, class Part>
class FieldTable {
 public:
  template <class Owner>
  using Getter = std::string (Owner::*)() const;
  template <class Owner>
  using Setter = void (Owner::*)(const core::Value&);

  struct Row {
    const char* control;    // the objectName of the control
    QString Values::*text;  // a box's page value; null for a check box
    bool Values::*ticked;   // a check box's page value; null for a box
    std::function<void(const Part&, Values&)> load;
    std::function<void(const Values&, Part&)> store;
    // Whether store() writes the field: its stored text does not already
    // read as the page value.
    std::function<bool(const Values&, const Part&)> writes;
  };

  // A box (a line, a multi-line box or an editable drop-down).
  template <class Owner>
  static Row box(const char* control, QString Values::*text, TextForm form, Getter<Owner> get, Setter<Owner> set) {
    return {control, text, nullptr,
            [=](const Part& part, Values& values) {
              const Owner& owner = ownerOf<Owner>(part);
              values.*text = FieldText::shown(form, FieldText::loaded([&] { return (owner.*get)(); }));
            },
            [=](const Values& values, Part& part) {
              FieldText::storeText(ownerOf<Owner>(part), get, set, values.*text, form);
            },
            [=](const Values& values, const Part& part) {
              const Owner& owner = ownerOf<Owner>(part);
              return !FieldText::heldReadsAs(form, FieldText::held([&] { return (owner.*get)(); }), values.*text);
            }};
  }

  // A check box over a Boolean text field.
  template <class Owner>
  static Row checkBox(const char* control, bool Values::*ticked, Getter<Owner> get, Setter<Owner> set) {
    return {control, nullptr, ticked,
            [=](const Part& part, Values& values) {
              const Owner& owner = ownerOf<Owner>(part);
              values.*ticked = FieldText::isTrue(FieldText::loaded([&] { return (owner.*get)(); }));
            },
            [=](const Values& values, Part& part) {
              Owner& owner = ownerOf<Owner>(part);
              if (!FieldText::heldReadsAsTick(FieldText::held([&] { return (owner.*get)(); }), values.*ticked)) {
                (owner.*set)(FieldText::flag(values.*ticked));
              }
            },
            [=](const Values& values, const Part& part) {
              const Owner& owner = ownerOf<Owner>(part);
              return !FieldText::heldReadsAsTick(FieldText::held([&] { return (owner.*get)(); }), values.*ticked);
            }};
  }

  // The element's ID (as typed), its comments and its output switch.
  static Row elementId(QString Values::*text, const char* control = "txtElemID") {
    return box(control, text, TextForm::Plain, &model::Element::Elem_ID, &model::Element::Elem_ID);
  }
  static Row comments(QString Values::*text, const char* control = "txtComment") {
    return box(control, text, TextForm::Comment, &model::Element::Comments, &model::Element::Comments);
  }
  static Row outputSwitch(bool Values::*ticked, const char* control = "chkSend_to_hydrograph") {
    return checkBox(control, ticked, &model::Element::SaveHydrograph, &model::Element::SaveHydrograph);
  }

  FieldTable(std::initializer_list<Row> rows) : rows_(rows) {}

  const std::vector<Row>& rows() const { return rows_; }

  void load(const Part& part, Values& values) const {
    for (const Row& row : rows_) row.load(part, values);
  }
  void store(const Values& values, Part& part) const {
    for (const Row& row : rows_) row.store(values, part);
  }
  // Whether store() writes the field of the control named.
  bool writes(std::string_view control, const Values& values, const Part& part) const {
    for (const Row& row : rows_) {
      if (control == row.control) return row.writes(values, part);
    }
    return false;
  }

 private:
  template <class Owner>
  static const Owner& ownerOf(const Part& part) {
    if constexpr (std::is_base_of_v<Owner, Part>) {
      return part;
    } else {
      return *part.Parent();
    }
  }
  template <class Owner>
  static Owner& ownerOf(Part& part) {
    if constexpr (std::is_base_of_v<Owner, Part>) {
      return part;
    } else {
      return *part.Parent();
    }
  }

  std::vector<Row> rows_;
};

}  // namespace velmora::editors
