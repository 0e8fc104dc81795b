/*
 * Finds where a position-read row holds its two values, and the order in which the model stores
 * rows handed to it, sorted on their first values.
 */
#include "model/two_value_rows.h"

#include <numeric>
#include <vector>

#include "model/internal/two_column_table.h"

namespace velmora::model {

TwoValueRow TwoValuesOf(const xml::Node& row, const TwoValueTable& table) {
  const std::vector<xml::Node> children = row.childElements();
  if (children.empty()) return {};
  if (children.size() == 1) {
    // A lone child holds the last value only when it bears the table's last name, so it is never
    // read as both values.
    if (children.front().name() == table.last) return {xml::Node(), children.front()};
    return {children.front(), xml::Node()};
  }
  // Only the two outer children's names count: <Volume><B><Discharge> is not swapped, and
  // <Discharge><Volume> is.
  const bool swapped = children.front().name() == table.last && children.back().name() == table.first;
  return {row.firstChild(), row.lastChild(), swapped};
}

std::vector<std::size_t> StoredRowOrder(std::span<const float> firstValues) {
  std::vector<std::size_t> order(firstValues.size());
  // Positions 0 to n-1, sorted on each position's first value, so equal first values may change
  // places.
  std::iota(order.begin(), order.end(), std::size_t{0});
  internal::SortTable(order, [&](std::size_t row) { return firstValues[row]; });
  return order;
}

}  // namespace velmora::model
