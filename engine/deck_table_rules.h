#pragma once

// How much of a table the engine writes to the deck, and with how many
// decimals: the rules of its cards. Header-only, so that the executor,
// which loads the engine at run time and cannot link it, checks a project's
// tables against these same rules before the run.

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/card_decimals.h"
#include "platform/base/fortran_format.h"

namespace velmora::engine {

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

// How DType describes a detention pond: its first three characters name
// it, and with it the card that carries each column of the pond table
// (Q_Area_Vol the first, Vol_or_Elev the last), the starts (the first
// letter of Init_Cond_Type) HEC-1 takes with it, and whether it gives the
// pond elevations, by which the outlet and spillway (SL, SS) discharge and
// the pumps pump.
struct PondLayout {
  std::string_view code;
  std::string_view firstCard;
  std::string_view lastCard;
  std::string_view starts;
  bool elevations;
};
inline constexpr PondLayout kPondLayouts[] = {
    {"V-D", "SQ", "SV", "VQ", false},
    {"E-A", "SA", "SE", "E", true},
    {"E-V", "SV", "SE", "VE", true},
};

constexpr const PondLayout* pondLayoutOf(std::string_view dtype) {
  for (const PondLayout& layout : kPondLayouts) {
    if (dtype.substr(0, layout.code.size()) == layout.code) return &layout;
  }
  return nullptr;
}

// A pond's start: the letter of its kind, the card of the column whose
// range holds it, and the word of the RS card that routes from it.
struct PondStart {
  char letter;
  std::string_view card;
  std::string_view routingType;
};
inline constexpr PondStart kPondStarts[] = {{'V', "SV", "STOR"}, {'Q', "SQ", "FLOW"}, {'E', "SE", "ELEV"}};

constexpr const PondStart* pondStartOf(std::string_view initialConditionType) {
  for (const PondStart& start : kPondStarts) {
    if (!initialConditionType.empty() && initialConditionType.front() == start.letter) return &start;
  }
  return nullptr;
}

constexpr bool takesStart(const PondLayout& layout, const PondStart& start) {
  return layout.starts.find(start.letter) != std::string_view::npos;
}

// A pond's storages and areas keep the decimals a small pond needs
// (storageListDecimals); its outflows and elevations are written with one.
constexpr bool isStorageList(std::string_view card) { return card == "SV" || card == "SA"; }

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

// An inflow no storm reaches: the top of a rating that diverts all flow
// above a maximum.
inline constexpr float kLargestInflow = 100000.0f;

struct RatingRow {
  float inflow;
  float diverted;
};

// Whether a diversion with a rating diverts by it below its maximum (Max):
// a maximum above 0 and above the first inflow.
inline bool divertsAboveMaximum(float maximum, float firstInflow) { return maximum > 0.0f && maximum > firstInflow; }

// The rating the cards carry for a diversion that diverts above `maximum`:
// (0, 0) and (maximum, 0) in place of the rows below the maximum, then the
// rows from the first at or above it up to an inflow of 0; with no such row
// (and with no rating), up to (kLargestInflow, kLargestInflow - maximum).
inline std::vector<RatingRow> ratingAboveMaximum(float maximum, std::span<const RatingRow> rating) {
  std::vector<RatingRow> rows = {{0.0f, 0.0f}, {maximum, 0.0f}};
  std::size_t first = 0;
  while (first < rating.size() && maximum > rating[first].inflow) ++first;
  if (first == rating.size()) {
    rows.push_back({kLargestInflow, kLargestInflow - maximum});
    return rows;
  }
  rows.push_back(rating[first]);
  for (std::size_t k = first + 1; k < rating.size() && rating[k].inflow != 0.0f; ++k) rows.push_back(rating[k]);
  return rows;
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
