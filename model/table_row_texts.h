#pragma once

// TableRowTexts: one row of a table whose rows hold their two values by
// position (model/two_value_rows.h), as the file holds it: each value's text, or nothing for a value
// the row lacks (a file written by hand, whose row has a single child).

#include <optional>
#include <string>

namespace velmora::model {

struct TableRowTexts {
  std::optional<std::string> first;  // the row's first child
  std::optional<std::string> last;   // the row's last child
  bool operator==(const TableRowTexts&) const = default;
};

}  // namespace velmora::model
