#include "platform/core/cell_range.h"

#include "platform/core/component_error.h"

namespace velmora::core {

namespace {

[[noreturn]] void outsideTheSheet() {
  throw ComponentError(1004, "Range", "Application-defined or object-defined error");
}

bool insideTheSheet(std::int64_t row, std::int64_t column) {
  return row >= 0 && row < kSheetRows && column >= 0 && column < kSheetColumns;
}

const Value kEmptyCell;

}  // namespace

const Value& CellBlock::cell(std::int32_t row, std::int32_t column) const {
  const auto found = cells_.find({row, column});
  return found == cells_.end() ? kEmptyCell : found->second;
}

void CellBlock::setCell(std::int32_t row, std::int32_t column, Value value) {
  if (!insideTheSheet(row, column)) outsideTheSheet();
  cells_[{row, column}] = std::move(value);
  if (row >= rows_) rows_ = row + 1;
  if (column >= columns_) columns_ = column + 1;
}

CellRange::CellRange(std::shared_ptr<CellBlock> block, std::int32_t row, std::int32_t column)
    : block_(block ? std::move(block) : std::make_shared<CellBlock>()), row_(row), column_(column) {
  if (!insideTheSheet(row, column)) outsideTheSheet();
}

CellRange CellRange::Offset(std::int32_t rowOffset, std::int32_t columnOffset) const {
  const std::int64_t row = std::int64_t{row_} + rowOffset;
  const std::int64_t column = std::int64_t{column_} + columnOffset;
  if (!insideTheSheet(row, column)) outsideTheSheet();
  return CellRange(block_, static_cast<std::int32_t>(row), static_cast<std::int32_t>(column));
}

}  // namespace velmora::core
