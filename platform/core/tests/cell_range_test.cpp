#include "platform/core/cell_range.h"

#include <gtest/gtest.h>

#include "platform/core/component_error.h"

namespace velmora::core {
namespace {

TEST(CellRange, OffsetsAddressCellsOfOneSharedBlock) {
  auto block = std::make_shared<CellBlock>();
  const CellRange origin(block, 2, 1);
  origin.Offset(0, 0).setValue(Value(1.5f));
  origin.Offset(3, 1).setValue(Value("x"));
  EXPECT_EQ(block->cell(2, 1), Value(1.5f));
  EXPECT_EQ(origin.Offset(3, 1).value(), Value("x"));
  EXPECT_EQ(origin.Offset(3, 1).Offset(-3, -1).value(), Value(1.5f));
  EXPECT_EQ(block->rowCount(), 6);
  EXPECT_EQ(block->columnCount(), 3);
  EXPECT_TRUE(block->cell(4, 2).isEmpty());
  EXPECT_TRUE(block->cell(40, 40).isEmpty());
}

TEST(CellRange, ARangeOutsideTheSheetFails) {
  const CellRange origin;
  for (auto [rows, columns] : {std::pair{-1, 0}, {0, -1}, {kSheetRows, 0}, {0, kSheetColumns}}) {
    try {
      origin.Offset(rows, columns);
      ADD_FAILURE() << rows << ", " << columns;
    } catch (const ComponentError& error) {
      EXPECT_EQ(error.number(), 1004);
    }
  }
  EXPECT_NO_THROW(origin.Offset(kSheetRows - 1, kSheetColumns - 1).setValue(Value(1)));
}

}  // namespace
}  // namespace velmora::core
