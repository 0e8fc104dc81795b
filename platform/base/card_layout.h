#pragma once

// The columns of an HEC-1 input card: the card's code in columns 1 and 2,
// then up to ten fields, the first in columns 3 to 8 and each other in
// eight columns (field k in columns 8k-7 to 8k). The engine writes its
// cards in these fields and our HEC-1 program reads them from them, so the
// layout is one fact of both. Header-only.

#include <cstddef>

namespace velmora::base::card {

inline constexpr int kCodeColumns = 2;
inline constexpr int kFields = 10;
inline constexpr int kFirstFieldWidth = 6;
inline constexpr int kFieldWidth = 8;

// Field 1 to kFields.
constexpr int fieldWidth(int field) { return field == 1 ? kFirstFieldWidth : kFieldWidth; }
constexpr int firstColumnOf(int field) {
  return field == 1 ? kCodeColumns + 1 : kCodeColumns + kFirstFieldWidth + (field - 2) * kFieldWidth + 1;
}
constexpr int lastColumnOf(int field) { return firstColumnOf(field) + fieldWidth(field) - 1; }

// The width of the value at `position` (from 0) of a list spread over
// cards, kFields values to a card.
constexpr int listFieldWidth(std::size_t position) {
  return fieldWidth(static_cast<int>(position % static_cast<std::size_t>(kFields)) + 1);
}

static_assert(firstColumnOf(1) == 3 && lastColumnOf(1) == 8, "field 1 is columns 3-8");
static_assert(firstColumnOf(2) == 9 && lastColumnOf(10) == 80, "field k is columns 8k-7 to 8k");

}  // namespace velmora::base::card
