#include "engine/internal/pond_tables.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/core/testing/process_locale.h"

namespace velmora::engine {
namespace {

TEST(PondTableLength, RunsToTheLastRowHoldingAnyValue) {
  struct Case {
    std::vector<float> first;
    std::vector<float> second;
    std::size_t length;
  };
  const Case cases[] = {
      {{}, {}, 1},  // an empty table still writes its first row
      {{0, 10, 40}, {0, 2, 5}, 3},
      {{0, 0, 15}, {0, 1.5f, 3}, 3},      // dead storage: no discharge in row 2
      {{0, 10, 0, 20}, {0, 2, 0, 4}, 4},  // a zero row inside the table
      {{5, 0, 0}, {0, 0, 7}, 3},          // either column counts
      {{-1}, {0}, 1},
  };
  for (const Case& c : cases) {
    std::array<float, kPondTableRows> first{};
    std::array<float, kPondTableRows> second{};
    std::copy(c.first.begin(), c.first.end(), first.begin());
    std::copy(c.second.begin(), c.second.end(), second.begin());
    EXPECT_EQ(pondTableLength(first, second), c.length);
  }
  std::array<float, kPondTableRows> full{};
  full.back() = 1.0f;
  EXPECT_EQ(pondTableLength(full, std::array<float, kPondTableRows>{}), kPondTableRows);
}

TEST(StorageListDecimals, OneDecimalUnlessValuesWouldMergeOrVanish) {
  struct Case {
    std::vector<float> values;
    int decimals;
  };
  const Case cases[] = {
      {{}, 1},
      {{0, 2, 5}, 1},
      {{0, 0, 1.5f}, 1},       // equal values may print alike
      {{1.21f, 1.24f}, 2},     // both would print 1.2
      {{0, 0.04f, 0.25f}, 2},  // 0.04 would print 0.0
      {{0.001f, 0.002f}, 3},
      {{0.0004f}, 3},  // not even three decimals show it
      {{1.2341f, 1.2342f}, 3},
      {{-0.04f, 0.5f}, 1},  // only positive values must not vanish
  };
  for (const Case& c : cases) {
    EXPECT_EQ(storageListDecimals(c.values), c.decimals) << c.values.size();
  }
}

TEST(OutletAreaDecimals, FewestWithinHalfAPercentWhateverTheProcessLocale) {
  struct Case {
    float area;
    int decimals;
  };
  const Case cases[] = {
      {2.5f, 1},     // one decimal is exact
      {12.566f, 1},  // 12.6 is within half a percent
      {3.14f, 2},    // 3.1 is 1.3 % too small
      {1.77f, 2},    // 1.8 would be 1.7 % too large
      {0.087f, 3},   // a 4-inch orifice, not 0.1
      {0.0004f, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(outletAreaDecimals(c.area), c.decimals) << c.area;
  const core::testing::DecimalCommaLocale decimalComma;
  ASSERT_TRUE(decimalComma.active());
  for (const Case& c : cases) EXPECT_EQ(outletAreaDecimals(c.area), c.decimals) << c.area << " under a decimal comma";
}

}  // namespace
}  // namespace velmora::engine
