#pragma once

// CellBlock and CellRange: the cells of a worksheet as the series transfer
// writes and reads them. A CellBlock is a two-dimensional block of cell
// values that grows as cells are set (kept sparse); a CellRange names one cell of a block
// by its row and column, and Offset gives the range that many rows and
// columns away, as a worksheet range's Offset does. The workbook writer
// turns a block into a sheet.
//
// Ownership: a range shares its block with every range made from it; the
// block lives as long as any of them. Rows and columns count from 0 and stay
// within the 1,048,576 rows and 16,384 columns of a workbook sheet.
//
// Errors: a range moved outside the sheet fails with 1004 "Application-
// defined or object-defined error" (source "Range").

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "platform/core/value.h"

namespace velmora::core {

inline constexpr std::int32_t kSheetRows = 1048576;
inline constexpr std::int32_t kSheetColumns = 16384;

class CellBlock {
 public:
  // The value of a cell; empty for a cell never set or outside the block.
  const Value& cell(std::int32_t row, std::int32_t column) const;
  // Sets a cell inside the sheet, growing the block to hold it.
  void setCell(std::int32_t row, std::int32_t column, Value value);
  // One past the last row and column that hold a cell set.
  std::int32_t rowCount() const { return rows_; }
  std::int32_t columnCount() const { return columns_; }
  // The cells set, by (row, column), in row order.
  const std::map<std::pair<std::int32_t, std::int32_t>, Value>& cells() const { return cells_; }

 private:
  std::map<std::pair<std::int32_t, std::int32_t>, Value> cells_;
  std::int32_t rows_ = 0;
  std::int32_t columns_ = 0;
};

class CellRange {
 public:
  // The cell (row, column) of the block; a null block gets a new empty one.
  explicit CellRange(std::shared_ptr<CellBlock> block = nullptr, std::int32_t row = 0, std::int32_t column = 0);

  // The range rowOffset rows down and columnOffset columns right (negative
  // offsets go up and left).
  CellRange Offset(std::int32_t rowOffset, std::int32_t columnOffset) const;
  const Value& value() const { return block_->cell(row_, column_); }
  void setValue(Value value) const { block_->setCell(row_, column_, std::move(value)); }

  std::int32_t row() const { return row_; }
  std::int32_t column() const { return column_; }
  const std::shared_ptr<CellBlock>& block() const { return block_; }

 private:
  std::shared_ptr<CellBlock> block_;
  std::int32_t row_;
  std::int32_t column_;
};

}  // namespace velmora::core
