#include "serith/value_array.h"

#include "platform/core/runtime_errors.h"

namespace velmora::serith {

namespace {
[[noreturn]] void outOfRange() { core::raiseRuntimeError(core::RuntimeError::SubscriptOutOfRange); }
}  // namespace

ValueArray ValueArray::oneDimensional(std::int32_t count) {
  if (count < 0) outOfRange();
  ValueArray array;
  array.dimensions_ = 1;
  array.rows_ = count;
  array.columns_ = 1;
  array.elements_.resize(static_cast<std::size_t>(count));
  return array;
}

ValueArray ValueArray::twoDimensional(std::int32_t rows, std::int32_t columns) {
  if (rows < 0 || columns < 0) outOfRange();
  ValueArray array;
  array.dimensions_ = 2;
  array.rows_ = rows;
  array.columns_ = columns;
  array.elements_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  return array;
}

std::int32_t ValueArray::upperBound(std::int32_t dimension) const {
  if (dimension < 1 || dimension > dimensions_) outOfRange();
  return dimension == 1 ? rows_ : columns_;
}

std::size_t ValueArray::offsetOf(std::int32_t index) const {
  if (dimensions_ != 1 || index < 1 || index > rows_) outOfRange();
  return static_cast<std::size_t>(index - 1);
}

std::size_t ValueArray::offsetOf(std::int32_t row, std::int32_t column) const {
  if (dimensions_ != 2 || row < 1 || row > rows_ || column < 1 || column > columns_) outOfRange();
  return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column - 1);
}

const core::Value& ValueArray::operator()(std::int32_t index) const { return elements_[offsetOf(index)]; }
core::Value& ValueArray::operator()(std::int32_t index) { return elements_[offsetOf(index)]; }
const core::Value& ValueArray::operator()(std::int32_t row, std::int32_t column) const {
  return elements_[offsetOf(row, column)];
}
core::Value& ValueArray::operator()(std::int32_t row, std::int32_t column) { return elements_[offsetOf(row, column)]; }

}  // namespace velmora::serith
