#pragma once

// FieldText: the texts of an editor's boxes against the texts the model
// stores. Number boxes show a stored number in the user's locale and store
// a typed number in the file form (NumberText); every other text, and every
// box that holds an ID, a name or a comment, is shown and stored as it is.
// Grid values are the cell's number.
//
// A box's text form (TextForm) says which of these a box of an editor's
// field table uses.
//
// A page writes a member only when its stored text does not already read
// as what the page holds (readsAs), so that a page written back with
// nothing changed leaves the project as it was ("0.30" stays "0.30", a
// stored 0 in a cell that shows nothing for it stays 0). A member the file
// lacks (a project written by hand) loads as an empty text and reads as
// what a page shows for it, an empty box or a clear check box: a page
// written back unchanged writes nothing for it, and an edit stores it.

#include <QString>
#include <optional>
#include <string>

#include "app/shared/rules/read_tolerant.h"
#include "platform/core/value.h"
#include "platform/xml/node.h"

namespace velmora::editors {

// How a box shows the text its field stores, and stores what is typed.
enum class TextForm {
  Plain,    // as it is: IDs, names, the comments a kind keeps of its own
  Number,   // a number box: shown(), stored()
  Comment,  // an element's comments: as stored; an empty box stores the empty value
};

class FieldText {
 public:
  // A stored text in a number box: a number in its screen form, any other
  // text unchanged.
  static QString shown(const std::string& stored);
  // A stored text as a cell shows it, empty when the stored value is 0 or
  // empty.
  static QString shownOrEmptyWhenZero(const std::string& stored);
  // A number box's text for the model: a number in the file form, any other
  // text as typed.
  static core::Value stored(const QString& typed);
  // A text shown and stored as it is (IDs, names, comments).
  static QString plain(const std::string& stored) { return QString::fromStdString(stored); }

  // A stored text in a box of the form given, and a typed text for the
  // model.
  static QString shown(TextForm form, const std::string& stored);
  static core::Value stored(TextForm form, const QString& typed);

  // A stored text's number; nothing for an empty text or one that is no
  // number.
  static std::optional<double> number(const std::string& stored);
  // A cell's value: its number in the user's locale, 0 when it is no number.
  static double cellValue(const QString& cell);
  // What a number cell takes as it is typed: an empty text or a number.
  static bool isCellNumber(const QString& typed);
  // What a side-slope box takes (horizontal to vertical): an empty text, a
  // number, or two numbers joined by ":" ("2:1").
  static bool isSideSlope(const QString& typed);
  // The number a typed text begins with (NumberText::leading); 0 when it
  // begins with none or with a number beyond every range; nothing when a
  // separator would cut the number ("1,5" in en-US, "1'500" anywhere) or the
  // locale's grouping reads it as another ("1.500" in de-DE), a text the
  // field refuses and stores nothing of.
  static std::optional<double> leadingNumber(const QString& typed);
  // Whether a text that the model reads as a ratio of leading numbers (a
  // side slope: "2:1", "0.02") has a leading number on each side of its
  // first ":", each of which leadingNumber takes.
  static bool hasLeadingNumbers(const QString& typed);

  // How loading shows a stored text in a box or cell: shown(), or
  // shownOrEmptyWhenZero().
  enum class Shown { AsStored, EmptyWhenZero };
  // Whether a stored text already reads as a number box's or a cell's text
  // on screen: loading shows that text for it, or both are numbers of one
  // value (StoredValue). An empty text on screen is the same as a stored
  // text that shows as empty, never as another: a "0" typed over a stored
  // empty text is written.
  static bool readsAs(const std::string& stored, const QString& onScreen, Shown shown = Shown::AsStored);
  // The same for a box of the form given: IDs, names and comments read as
  // their own text only.
  static bool readsAs(TextForm form, const std::string& stored, const QString& onScreen);
  // Whether a stored Boolean text reads as the tick of a check box.
  static bool readsAsTick(const std::string& stored, bool ticked);

  // The same for a member that the file may lack (nothing): a missing
  // member reads as an empty box or cell, and as a clear check box.
  static bool heldReadsAs(const std::optional<std::string>& held, const QString& onScreen,
                          Shown shown = Shown::AsStored);
  static bool heldReadsAs(TextForm form, const std::optional<std::string>& held, const QString& onScreen);
  static bool heldReadsAsTick(const std::optional<std::string>& held, bool ticked);

  // A member's stored text as `read` gives it; nothing for a member the
  // file lacks.
  template <class Read>
  static std::optional<std::string> held(Read&& read) {
    return shared::ReadTolerant::unlessMissing(read);
  }
  // Whether the file lacks the member of a kind's part (or the part itself),
  // for a page whose choice shows a default for a missing member.
  static bool lacks(const xml::Node& part, const char* member) {
    return part.isNull() || part.childElement(member).isNull();
  }
  // The text a page loads for the member: "" for one the file lacks.
  template <class Read>
  static std::string loaded(Read&& read) {
    return held(read).value_or(std::string());
  }

  // Writes a box's text in its form, or a cell's number, through `set`
  // unless the text `get` gives already reads as it.
  template <class Owner>
  static void storeText(Owner& owner, std::string (Owner::*get)() const, void (Owner::*set)(const core::Value&),
                        const QString& onScreen, TextForm form = TextForm::Number) {
    if (!heldReadsAs(form, held([&] { return (owner.*get)(); }), onScreen)) (owner.*set)(stored(form, onScreen));
  }
  template <class Owner>
  static void storeCell(Owner& owner, std::string (Owner::*get)() const, void (Owner::*set)(const core::Value&),
                        const QString& cell, Shown shown = Shown::AsStored) {
    if (!heldReadsAs(held([&] { return (owner.*get)(); }), cell, shown)) (owner.*set)(core::Value(cellValue(cell)));
  }

  // Whether a stored Boolean text reads true ("true" in any case, or a
  // number other than 0); any other text, the empty one included, is false.
  static bool isTrue(const std::string& stored);
  // The value an editor writes for a ticked or clear box: "True" or
  // "False" (the model stores it lower-cased).
  static core::Value flag(bool ticked) { return core::Value(ticked ? "True" : "False"); }
};

}  // namespace velmora::editors
