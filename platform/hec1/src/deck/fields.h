#pragma once
// Fixed-column fields of a card and the number rules of the deck.
//
// Field 1 is columns 3-8 and field k (2..10) columns 8k-7 to 8k, the layout
// the engine writes (platform/base/card_layout.h). A blank field takes the
// card's default; otherwise the trimmed text must be one plain number
// (sign, digits with an optional point, optional exponent).
// A field holding "*" overflowed when the deck was written and is an error,
// never 0. HEC-1's implied decimals do not apply to decks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ascii_text.h"
#include "platform/base/card_layout.h"
#include "platform/hec1/src/diagnostics/diagnostics.h"

namespace velmora::hec1 {

struct Card {
  int line = 0;
  std::string code;    // columns 1-2 as written
  std::string text;    // the whole line, trailing blanks removed
  bool usable = true;  // false when its characters cannot be placed in columns
};

inline constexpr int kFieldCount = base::card::kFields;
// The 1-based card columns of a field.
using base::card::firstColumnOf;
using base::card::lastColumnOf;

// The columns of field k, cut to the line (may be shorter than the field).
std::string_view rawField(const Card& card, int field);

enum class NumberStatus { Blank, Ok, NotANumber, Overflowed, NotFinite };
// Reads a field text by the deck's number rules.
NumberStatus readNumber(std::string_view fieldText, double& value);

// Reads the fields of one card, reporting every problem as a deck error.
class CardFields {
 public:
  CardFields(const Card& card, Diagnostics& diagnostics) : card_(card), diagnostics_(diagnostics) {}

  const Card& card() const { return card_; }
  Diagnostics& diagnostics() const { return diagnostics_; }
  bool isBlank(int field) const;
  std::string text(int field) const { return std::string(base::trimmed(rawField(card_, field))); }

  // A real field; blank gives the fallback. nullopt after a reported error.
  std::optional<double> real(int field, double fallback);
  // A real field that must not be blank.
  std::optional<double> requiredReal(int field, std::string_view name);
  // A whole-number field ("3" or "3." but not "3.5").
  std::optional<long> whole(int field, long fallback);
  std::optional<long> requiredWhole(int field, std::string_view name);
  // A whole-number field whose blank is reported to the caller as nullopt
  // without an error; *failed tells a reported error apart.
  std::optional<long> optionalWhole(int field, bool& failed);

  // The values of a list card: blank fields after the last non-blank field
  // are not values, a blank field between values reads as 0.
  std::vector<double> listValues(bool& failed);

  // Every field not named in `read` must be blank.
  void requireBlankExcept(std::initializer_list<int> read);

  // "<NAME> = <value> MUST BE <rule>" on this card.
  void rangeError(std::string_view name, double value, std::string_view rule);
  void error(std::string_view message);

 private:
  std::optional<double> parsed(int field, bool& blank);

  const Card& card_;
  Diagnostics& diagnostics_;
};

}  // namespace velmora::hec1
