#pragma once

// The names under which a diversion diverts and a detention's pumps pump a
// hydrograph out of the network for a retrieval to take up, as HEC-1 takes
// them: a diversion's DT card, a retrieval's DR or WR card and the WP cards
// of the pumps carry the first six characters of the name (the DT, DR and
// WR cards have no more in columns 3-8, so the WP card's eight columns
// carry the same six), and HEC-1 compares names with their blanks dropped
// and letter case ignored. So "div1", "DIV1" and "DIV1XY" are one name to
// it. The run's cards and checks and the editors take a name so.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::model {

inline constexpr std::size_t kHydrographNameCharacters = 6;

// The characters of the name that its cards carry.
std::string_view HydrographNameOnCards(std::string_view name);

// The name as HEC-1 compares it: the characters on its cards without their
// blanks, the letters a to z upper-cased. "" when HEC-1 takes no name from
// them: blanks alone, or a character outside printable ASCII, which HEC-1
// refuses on any card (the run refuses such a name by itself).
std::string HydrographNameKey(std::string_view name);

// "by their first 6 characters, letter case and blanks ignored"
std::string HydrographNamesCompared();

// Whether a text holds a character HEC-1 refuses on any card: a control
// character or one outside printable ASCII.
bool HoldsNonPrintableAscii(std::string_view text);

// What is wrong with a name for its cards, after the name of its member:
// " is empty", or, after the name as `shown` quotes it, that its first 6
// characters hold a character other than printable ASCII or are blanks
// alone (no name); "" for a name HEC-1 takes.
std::string HydrographNameFault(std::string_view name, std::string_view shown);

}  // namespace velmora::model
