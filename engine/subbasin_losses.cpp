// Precipitation losses of a subbasin: the land-use weighting of percent
// impervious and loss rate, the initial loss and the LU card.

#include "engine/internal/subbasin_losses.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "engine/internal/card_writers.h"
#include "engine/internal/export_support.h"
#include "engine/internal/finite_values.h"
#include "engine/internal/shared_operations.h"
#include "engine/land_use_shares.h"
#include "engine/velmora_engine.h"
#include "platform/core/number_text.h"

namespace velmora::engine {

void normaliseLandUseShares(std::span<float> amounts, float areaSqMi) {
  // Summed and compared in single precision, as the tables are kept.
  float total = std::accumulate(amounts.begin(), amounts.end(), 0.0f);
  const LandUseUnit unit = landUseUnitOf(total, areaSqMi);
  if (unit == LandUseUnit::Fractions) return;
  const float divisor = landUseWhole(unit, areaSqMi);
  for (float& amount : amounts) amount /= divisor;
}

std::optional<LossTable> READLOSSTABLE() { return readLossTable(); }

float COMPRTIMP(float areaSqMi, std::span<const float, kLandUses> percentImpervious,
                std::span<float, kLandUses * kSoilGroups> amounts) {
  normaliseLandUseShares(amounts, areaSqMi);
  float rtimp = 0.0f;
  for (std::size_t k = 0; k < kLandUses; ++k) {
    float share = amounts[k] + amounts[k + kLandUses] + amounts[k + 2 * kLandUses];
    rtimp += share * percentImpervious[k];
  }
  return rtimp;
}

float COMPCNSTL(float areaSqMi, std::span<const float, kLandUses * kSoilGroups> lossRates,
                std::span<const float, kLandUses * kSoilGroups> amounts) {
  LandUseBySoilGroup shares;
  std::copy(amounts.begin(), amounts.end(), shares.begin());
  normaliseLandUseShares(shares, areaSqMi);
  float cnstl = 0.0f;
  for (std::size_t cell = 0; cell < shares.size(); ++cell) cnstl += shares[cell] * lossRates[cell];
  return cnstl;
}

std::int32_t LUCARD(std::int32_t recInterval, float cnstl, float rtimp, float& strtl, bool strtlGiven) {
  if (!strtlGiven) {
    auto initialLosses = readInitialLossTable();
    if (!initialLosses) return engineStatus(EngineError::TableFileNotFound);
    int column = FREQINDEX(recInterval);
    // Status 9 as for a missing table: 5_1.txt has no row for the interval.
    if (column == 0) return failWithDetail(EngineError::TableFileNotFound, recurrenceIntervalDetail(recInterval));
    strtl = (*initialLosses)[static_cast<std::size_t>(column - 1)];
  }
  if (!allFinite({strtl, cnstl, rtimp})) return engineStatus(EngineError::General);
  writeDeckLine("*  STRTL   CNSTL   RTIMP");
  writeDeckLine(CardLine("LU").real(strtl, 6, 2).real(cnstl, 8, 3).real(rtimp, 8, 3));
  return kEngineOk;
}

std::int32_t computeSubbasinLosses(SubbasinLosses& losses) {
  writeDeckLine("*");
  writeDeckLine("* Precipitation losses computation (Chapter 5)");
  if (losses.percentImperviousGiven && std::isfinite(losses.percentImpervious) &&
      (losses.percentImpervious < 0.0f || losses.percentImpervious > 100.0f)) {
    return failWithDetail(
        EngineError::InvalidImperviousness,
        "the percent impervious given is " + core::numberText(losses.percentImpervious) + "; it lies from 0 to 100");
  }
  if (losses.percentImperviousGiven && losses.infiltrationRateGiven) return kEngineOk;

  auto table = READLOSSTABLE();
  if (!table) return engineStatus(EngineError::TableFileNotFound);
  // Percent impervious leaves the caller's amounts as fractions; the loss
  // rate weighs the amounts as given, so that amounts whose total fits no
  // unit but acres are not taken for acres a second time.
  const LandUseBySoilGroup givenAmounts = [&] {
    LandUseBySoilGroup copy;
    std::copy(losses.landUseAmounts.begin(), losses.landUseAmounts.end(), copy.begin());
    return copy;
  }();

  if (!losses.percentImperviousGiven) {
    writeDeckLine("*   Computing RTIMP (percent impervious) from land use and table 5-2");
    float rtimp = COMPRTIMP(losses.areaSqMi, table->percentImpervious, losses.landUseAmounts);
    if (!allFinite({rtimp})) return engineStatus(EngineError::General);
    if (rtimp < 0.0f || rtimp > 100.0f) {
      // Amounts that are neither shares nor this subbasin's area.
      const float total = std::accumulate(givenAmounts.begin(), givenAmounts.end(), 0.0f);
      return failWithDetail(EngineError::InvalidImperviousness,
                            "the land-use amounts total " + core::numberText(total) +
                                ", which does not fit the subbasin area of " + core::numberText(losses.areaSqMi) +
                                " square miles (" + core::numberText(losses.areaSqMi * 640.0f) +
                                " acres): percent impervious would be " + core::numberText(rtimp));
    }
    losses.percentImpervious = rtimp;
  }
  if (!losses.infiltrationRateGiven) {
    writeDeckLine("*   Computing CNSTL (infiltration rate) from soil type and table 5-2");
    float cnstl = COMPCNSTL(losses.areaSqMi, table->lossRates, givenAmounts);
    if (!allFinite({cnstl})) return engineStatus(EngineError::General);
    losses.infiltrationRate = cnstl;
  }
  return kEngineOk;
}

}  // namespace velmora::engine
