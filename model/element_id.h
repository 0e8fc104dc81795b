#pragma once

// The rules of an element ID, in one place for every layer that tests one:
// the ID is the element's key, the station name of its HEC-1 cards
// (columns 3-8 of its KK card) and the B part of its HEC-DSS records.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::model {

// The most characters an ID holds: the station name's six columns.
inline constexpr std::size_t kElementIdMaxLength = 6;

// "" when the ID can be an HEC-1 station name (1 to kElementIdMaxLength
// printable ASCII characters, none of them a blank, "/", "*" or "="), else
// the rule it breaks, as a run's refusal states it.
std::string StationNameRule(std::string_view id);

// The form the editors give an ID, and the one a file name of a run can
// carry: 1 to kElementIdMaxLength characters, the first a letter, every
// further one a letter, a digit or "-"; letters a to z and A to Z alike.
bool HasElementIdForm(std::string_view id);

}  // namespace velmora::model
