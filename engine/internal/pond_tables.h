#pragma once

// How much of a detention basin's pond table reaches the deck, and with how
// many decimals its lists are written (the rules exec checks too are in
// engine/deck_table_rules.h).

#include <cstddef>
#include <span>

#include "engine/deck_table_rules.h"

namespace velmora::engine {

// Rows of a detention pond table.
inline constexpr std::size_t kPondTableRows = 20;

// Decimals of the flow area on an SL or SS card: 1, unless at one decimal
// the area would be written more than half a percent off (a small orifice
// written as 0.0 would lose its outlet); then the fewest of 2 or 3 within
// half a percent, and 3 when neither is.
int outletAreaDecimals(float area);

}  // namespace velmora::engine
