#pragma once

// The in-place sort of the two-column tables (storage-discharge, pond,
// diversion rating): one exchange sort on the field the caller names. For i
// from the first entry to the last but one and j from i to the last, the
// entries are exchanged when key(j) < key(i). The result is ascending;
// entries with equal keys can change their order, and callers see the
// sorted array afterwards.

#include <cstddef>
#include <utility>
#include <vector>

namespace velmora::model::internal {

template <class Row, class Key>
void SortTable(std::vector<Row>& rows, Key key) {
  if (rows.size() < 2) return;
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    for (std::size_t j = i; j < rows.size(); ++j) {
      if (key(rows[j]) < key(rows[i])) std::swap(rows[i], rows[j]);
    }
  }
}

}  // namespace velmora::model::internal
