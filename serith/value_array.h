#pragma once

// ValueArray: an array of the general value type whose indexes start at 1,
// in one dimension (1 .. n) or two (1 .. rows by 1 .. columns). FillArray
// hands a series to its caller in one: the values alone, or the date-times
// in row 1 and the values in row 2.
//
// A plain value object: copying copies the elements. An index outside the
// bounds, or the wrong number of indexes, fails with 9 "Subscript out of
// range".

#include <cstdint>
#include <vector>

#include "platform/core/value.h"

namespace velmora::serith {

class ValueArray {
 public:
  ValueArray() = default;  // no dimensions, no elements
  static ValueArray oneDimensional(std::int32_t count);
  static ValueArray twoDimensional(std::int32_t rows, std::int32_t columns);

  std::int32_t dimensionCount() const { return dimensions_; }
  // The upper bound of dimension 1 or 2; the lower bound is always 1.
  std::int32_t upperBound(std::int32_t dimension = 1) const;

  const core::Value& operator()(std::int32_t index) const;
  core::Value& operator()(std::int32_t index);
  const core::Value& operator()(std::int32_t row, std::int32_t column) const;
  core::Value& operator()(std::int32_t row, std::int32_t column);

 private:
  std::size_t offsetOf(std::int32_t index) const;
  std::size_t offsetOf(std::int32_t row, std::int32_t column) const;

  std::int32_t dimensions_ = 0;
  std::int32_t rows_ = 0;
  std::int32_t columns_ = 0;
  std::vector<core::Value> elements_;
};

}  // namespace velmora::serith
