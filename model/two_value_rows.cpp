#include "model/two_value_rows.h"

#include <vector>

namespace velmora::model {

TwoValueRow TwoValuesOf(const xml::Node& row, const TwoValueTable& table) {
  const std::vector<xml::Node> children = row.childElements();
  if (children.empty()) return {};
  if (children.size() == 1) {
    if (children.front().name() == table.last) return {xml::Node(), children.front()};
    return {children.front(), xml::Node()};
  }
  const bool swapped = children.front().name() == table.last && children.back().name() == table.first;
  return {row.firstChild(), row.lastChild(), swapped};
}

}  // namespace velmora::model
