#include "app/editors/rules/totals_check.h"

#include <cmath>
#include <limits>

#include "engine/nolte_bounds.h"
#include "model/area_sign.h"
#include "platform/core/number_text.h"

namespace velmora::editors {

void TotalsCheck::add(float& total, const std::string& stored) {
  const core::NumberReading reading = core::readNumber(stored);
  if (reading.status == core::NumberStatus::Ok) total += static_cast<float>(reading.value);
}

bool TotalsCheck::fractionOrPercentPasses(float total) {
  return (total > 0.99f && total < 1.01f) || (total > 99.0f && total < 101.0f);
}

void TotalsCheck::addShare(long double& total, const std::string& stored) {
  const core::NumberReading reading = core::readNumber(stored);
  if (reading.status != core::NumberStatus::Ok) return;
  // A value no 32-bit real holds is refused by the run's read of it.
  total += std::fabs(reading.value) <= std::numeric_limits<float>::max() ? static_cast<float>(reading.value)
                                                                         : std::numeric_limits<float>::infinity();
}

bool TotalsCheck::nolteSharesPass(long double total) { return engine::nolteSharesTotalHold(total); }

bool TotalsCheck::areaPasses(float total, double area) {
  const double sum = total;
  return std::fabs(area * 0.99) <= sum && sum <= std::fabs(area * 1.01);
}

bool TotalsCheck::subbasinAreaPasses(float total, double storedArea) {
  // The same area in the unit it is not stored in (areaPasses takes either
  // sign).
  const double inOtherUnit =
      model::isInSquareMiles(storedArea) ? model::acresOfArea(storedArea) : model::squareMilesOfArea(storedArea);
  return areaPasses(total, storedArea) || areaPasses(total, inOtherUnit);
}

bool TotalsCheck::totalInSquareMiles(float total, double storedArea) {
  const double squareMiles = model::squareMilesOfArea(storedArea);
  if (total <= 0 || squareMiles == 0) return storedArea > 0;
  return total < squareMiles * std::sqrt(model::kAcresPerSquareMile);
}

}  // namespace velmora::editors
