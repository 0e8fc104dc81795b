#include "engine/internal/pond_tables.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/fortran_format.h"
#include "platform/core/number_text.h"

namespace velmora::engine {
namespace {

// Wide enough that no value sheds decimals: the comparison is about
// rounding, not about the card's field widths.
constexpr int kComparisonWidth = 40;

std::string rounded(float value, int decimals) { return base::formatFixed(value, kComparisonWidth, decimals); }

bool writtenFaithfully(std::span<const float> values, int decimals) {
  const std::string zero = rounded(0.0f, decimals);
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (values[k] > 0.0f && rounded(values[k], decimals) == zero) return false;
    if (k > 0 && values[k] != values[k - 1] && rounded(values[k], decimals) == rounded(values[k - 1], decimals)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::size_t pondTableLength(std::span<const float> firstColumn, std::span<const float> secondColumn) {
  std::size_t rows = std::min(firstColumn.size(), secondColumn.size());
  std::size_t length = 1;
  for (std::size_t row = 0; row < rows; ++row) {
    if (firstColumn[row] != 0.0f || secondColumn[row] != 0.0f) length = row + 1;
  }
  return length;
}

int storageListDecimals(std::span<const float> values) {
  constexpr int kUsual = 1;
  constexpr int kMost = 3;
  for (int decimals = kUsual; decimals < kMost; ++decimals) {
    if (writtenFaithfully(values, decimals)) return decimals;
  }
  return kMost;
}

int outletAreaDecimals(float area) {
  constexpr int kUsual = 1;
  constexpr int kMost = 3;
  constexpr double kTolerance = 0.005;
  for (int decimals = kUsual; decimals < kMost; ++decimals) {
    const double written = core::readNumber(rounded(area, decimals)).value;
    if (std::fabs(written - area) <= kTolerance * std::fabs(area)) return decimals;
  }
  return kMost;
}

}  // namespace velmora::engine
