#pragma once

// How much of a detention basin's pond table reaches the deck, and with how
// many decimals its storage and area lists are written.

#include <cstddef>
#include <span>

namespace velmora::engine {

// Rows of a detention pond table.
inline constexpr std::size_t kPondTableRows = 20;

// The rows up to the last one holding any non-zero value in either column,
// at least 1. Both columns are written with this one length, so a pond
// with dead storage (a discharge of 0 in row 2) keeps its whole table.
std::size_t pondTableLength(std::span<const float> firstColumn, std::span<const float> secondColumn);

// Decimals of an SV or SA list: 1, unless at one decimal two neighbouring
// values that differ would be written alike, or a positive value would be
// written as 0; then the fewest of 2 or 3 that avoids both, and 3 when
// neither does. (A small pond's storages would otherwise reach HEC-1 as
// equal or zero volumes.)
int storageListDecimals(std::span<const float> values);

// Decimals of the flow area on an SL or SS card: 1, unless at one decimal
// the area would be written more than half a percent off (a small orifice
// written as 0.0 would lose its outlet); then the fewest of 2 or 3 within
// half a percent, and 3 when neither is.
int outletAreaDecimals(float area);

}  // namespace velmora::engine
