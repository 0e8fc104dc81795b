#pragma once

// The criteria of Recordset::setFilter, read once against the fields and
// then tested on each row; and the comparison of two field values that the
// filter and the sort share.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/recordset.h"

namespace velmora::core::internal {

// A value converted to a field's type; empty and null give null. Raises the
// conversion errors of Value (13, 6, ...).
Value convertToFieldType(const Value& value, FieldType type);

// Orders two non-null values of a field's type: negative, 0 or positive.
// Texts compare without regard to ASCII letter case, date-times to the
// second, the other types as numbers.
int compareFieldValues(FieldType type, const Value& a, const Value& b);

class RecordFilter {
 public:
  // Throws ComponentError 3001 for criteria that cannot be read, 3265 for an
  // unknown field.
  static RecordFilter parse(std::string_view criteria, const std::vector<FieldInfo>& fields);

  bool matches(const std::vector<Value>& row) const;

  struct Node;

 private:
  explicit RecordFilter(std::shared_ptr<const Node> root) : root_(std::move(root)) {}
  std::shared_ptr<const Node> root_;
};

// Raises a recordset error with its number and description.
[[noreturn]] void raiseRecordsetError(std::int32_t number, const std::string& description);

}  // namespace velmora::core::internal
