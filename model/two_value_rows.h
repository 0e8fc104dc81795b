#pragma once

// The tables whose rows hold their two values by position: a row's first
// child element holds the first value and its last child element the last,
// whatever they are named (the storage-discharge table Route_Arr of a
// channel routing, the pond table Det of a detention basin). The model
// reads and writes them so, the run's checks read them so and refuse what
// this rule cannot read; a diversion's rating (Div) is read by name.
//
// A row of one child lacks a value: the child holds the last value when it
// is named as the last is, else the first, so that one child is never read
// as both. A row whose two children are named with the table's two names in
// the other order (<Discharge> before <Volume>) would be read swapped: it
// is said so (namedInTheOtherOrder), and the run refuses it. A row whose
// children bear other names is read by position, as it always was.

#include <cstddef>
#include <span>
#include <vector>

#include "platform/xml/node.h"

namespace velmora::model {

struct TwoValueTable {
  const char* part;   // the element's part that holds the table
  const char* table;  // the table, a child of the part
  const char* row;    // the name the model gives a row it writes
  const char* first;  // the names of the first and the last child
  const char* last;
};

inline constexpr TwoValueTable kStorageDischargeRows = {"Channel_Routing", "Route_Arr", "Rout", "Volume", "Discharge"};
inline constexpr TwoValueTable kPondRows = {"Det_Table", "Det", "Det_Arr", "Q_Area_Vol", "Vol_or_Elev"};

// Where the two values of a row are: the child that holds each, or a null
// node for a value the row lacks.
struct TwoValueRow {
  xml::Node first;
  xml::Node last;
  bool namedInTheOtherOrder = false;
};
TwoValueRow TwoValuesOf(const xml::Node& row, const TwoValueTable& table);

// The order in which the model stores the rows it is handed for such a
// table: sorted on their first values, as its exchange sort leaves them
// (rows of one first value may change places). The positions of the
// caller's rows, first to last.
std::vector<std::size_t> StoredRowOrder(std::span<const float> firstValues);

}  // namespace velmora::model
