#pragma once

// How much of a table the engine writes to the deck, and with how many
// decimals: the rules of its cards. Header-only, so that the executor,
// which loads the engine at run time and cannot link it, checks a project's
// tables against these same rules before the run.

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

#include "platform/base/fortran_format.h"

namespace velmora::engine {

// The BA card's field of an area in square miles: 6 columns, with 4
// decimals below 9.5 square miles and 2 from there. A subbasin's area that
// it carries as 0 is none to HEC-1, which refuses it.
inline constexpr int kAreaCardWidth = 6;
constexpr int areaCardDecimals(float squareMiles) { return squareMiles < 9.5f ? 4 : 2; }

// The rows of a detention pond table up to the last one holding any value
// other than 0 in either column, at least the first of a table that has
// any. Both columns are written with this one length, so a pond with dead
// storage (a discharge of 0 in row 2) keeps its whole table.
inline std::size_t pondTableLength(std::span<const float> firstColumn, std::span<const float> secondColumn) {
  const std::size_t rows = std::min(firstColumn.size(), secondColumn.size());
  std::size_t length = std::min<std::size_t>(rows, 1);
  for (std::size_t row = 0; row < rows; ++row) {
    if (firstColumn[row] != 0.0f || secondColumn[row] != 0.0f) length = row + 1;
  }
  return length;
}

// The rows of a diversion's rating, counted on its inflow column: the first
// row always; then, past any leading rows of no inflow, the rows up to the
// first inflow of 0 or below.
inline std::size_t ratingLength(std::span<const float> inflow) {
  if (inflow.empty()) return 0;
  std::size_t first = 1;  // 0-based position of the first positive inflow after row 1
  while (first < inflow.size() && !(inflow[first] > 0.0f)) ++first;
  if (first == inflow.size()) first = 1;
  std::size_t end = first;
  while (end < inflow.size() && inflow[end] > 0.0f) ++end;
  return end;
}

// Decimals of an SV or SA list: 1, unless at one decimal two neighbouring
// values that differ would be written alike, or a positive value would be
// written as 0; then the fewest of 2 or 3 that avoids both, and 3 when
// neither does. (A small pond's storages would otherwise reach HEC-1 as
// equal or zero volumes.)
inline int storageListDecimals(std::span<const float> values) {
  constexpr int kUsual = 1;
  constexpr int kMost = 3;
  // Wide enough that no value sheds decimals: the comparison is about
  // rounding, not about the card's field widths.
  constexpr int kComparisonWidth = 40;
  const auto rounded = [](float value, int decimals) { return base::formatFixed(value, kComparisonWidth, decimals); };
  for (int decimals = kUsual; decimals < kMost; ++decimals) {
    const std::string zero = rounded(0.0f, decimals);
    bool faithful = true;
    for (std::size_t k = 0; k < values.size() && faithful; ++k) {
      if (values[k] > 0.0f && rounded(values[k], decimals) == zero) faithful = false;
      if (k > 0 && values[k] != values[k - 1] && rounded(values[k], decimals) == rounded(values[k - 1], decimals)) {
        faithful = false;
      }
    }
    if (faithful) return decimals;
  }
  return kMost;
}

}  // namespace velmora::engine
