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

}  // namespace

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
