// Basin lag from the lag equation 7-1 with a composite basin "n" (COMPLAG),
// and the lag headings of the deck (LAGBANNER).

#include "engine/internal/basin_lag.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "engine/internal/card_writers.h"
#include "engine/internal/deck_text.h"
#include "engine/internal/export_support.h"
#include "engine/internal/finite_values.h"
#include "engine/internal/shared_operations.h"
#include "engine/internal/subbasin_losses.h"
#include "engine/velmora_engine.h"
#include "platform/base/ascii_text.h"

namespace velmora::engine {
namespace {

// Land uses 1 to 12 are developed land; only their developed n takes the
// lag frequency factor.
constexpr std::size_t kFactoredLandUses = 12;

constexpr float kFeetPerMile = 5280.0f;

void writeCompositionBlock(const LandUseByDevelopment& tableN, const LandUseByDevelopment& adjustedN,
                           std::span<const float, kLandUses * kBasinNColumns> shares) {
  const std::string rule = "*   " + std::string(52, '-');
  writeDeckLine("*   Basin \"n\" composition (based on Table 7-1)");
  writeDeckLine("*              Developed                 Undeveloped");
  writeDeckLine("*          n   adj n   fract           n   adj n   fract    ");
  writeDeckLine(rule);
  for (std::size_t k = 0; k < kLandUses; ++k) {
    std::size_t developed = k;
    std::size_t undeveloped = k + kLandUses;
    writeDeckLine(CardLine("*   ")
                      .real(tableN[developed], 8, 3)
                      .real(adjustedN[developed], 8, 4)
                      .real(shares[developed], 8, 4)
                      .blanks(4)
                      .real(tableN[undeveloped], 8, 3)
                      .real(adjustedN[undeveloped], 8, 4)
                      .real(shares[undeveloped], 8, 4));
  }
  writeDeckLine(rule);
}

}  // namespace

std::int32_t lagFrequencyFactor(std::int32_t recInterval, float& factor) {
  auto factors = readLagFrequencyFactors();
  if (!factors) return engineStatus(EngineError::TableFileNotFound);
  int column = FREQINDEX(recInterval);
  if (column == 0) {
    return failWithDetail(EngineError::InvalidRecurrenceInterval, recurrenceIntervalDetail(recInterval));
  }
  factor = (*factors)[static_cast<std::size_t>(column - 1)];
  return kEngineOk;
}

std::int32_t COMPBASINN(float& compositeN, float areaSqMi, std::span<float, kLandUses * kBasinNColumns> shares,
                        float factor) {
  auto tableN = readBasinNTable();
  if (!tableN) return engineStatus(EngineError::TableFileNotFound);

  normaliseLandUseShares(shares, areaSqMi);
  for (float share : shares) {
    if (!std::isfinite(share)) {
      compositeN = NAN;
      return kEngineOk;
    }
  }

  LandUseByDevelopment adjustedN = *tableN;
  for (std::size_t k = 0; k < kFactoredLandUses; ++k) adjustedN[k] *= factor;

  writeCompositionBlock(*tableN, adjustedN, shares);

  compositeN = 0.0f;
  for (std::size_t cell = 0; cell < shares.size(); ++cell) compositeN += adjustedN[cell] * shares[cell];
  return kEngineOk;
}

double lagEquation(float length, float centroidLength, float slope, float basinN) {
  constexpr double kFeetPerMileSquared = 5280.0 * 5280.0;
  double shape = (double{length} * double{centroidLength} / kFeetPerMileSquared) / std::sqrt(double{slope} * 5280.0);
  return 1560.0 * double{basinN} * std::pow(shape, 0.33);
}

}  // namespace velmora::engine

using namespace velmora::engine;
namespace base = velmora::base;

extern "C" {

std::int32_t COMPLAG(const float* basinN, const std::int32_t* basinNGiven, float* basinNFractions,
                     const float* areaSqMi, const float* length, const float* centroidLength, const float* slope,
                     const std::int32_t* /*fractionFlag: not used*/, const std::int32_t* recInterval,
                     const std::int32_t* useFactor, float* lag) {
  return guardedExport(engineStatus(EngineError::General), [&] {
    float n = numberArgument(basinN);
    if (numberArgument(basinNGiven) == 0) {
      float factor = 1.0f;
      if (numberArgument(useFactor) == 0) {
        writeDeckLine("*   No lag frequency factor will be applied");
      } else {
        std::int32_t status = lagFrequencyFactor(numberArgument(recInterval), factor);
        if (status != kEngineOk) return status;
        writeDeckLine(CardLine("*   Lag frequency factor of")
                          .real(factor, 4, 1)
                          .text(" (Table 7-6) for frequency")
                          .integer(numberArgument(recInterval), 4)
                          .text(" years will be applied as required"));
      }

      LandUseByDevelopment shares{};
      if (basinNFractions != nullptr) std::copy_n(basinNFractions, shares.size(), shares.begin());
      std::int32_t status = COMPBASINN(n, numberArgument(areaSqMi), shares, factor);
      if (status != kEngineOk) return status;
      // The caller's table comes back normalised.
      if (basinNFractions != nullptr) std::copy(shares.begin(), shares.end(), basinNFractions);
    }

    float lengthFeet = numberArgument(length);
    float centroidFeet = numberArgument(centroidLength);
    float slopeFeetPerFoot = numberArgument(slope);
    double minutes = lagEquation(lengthFeet, centroidFeet, slopeFeetPerFoot, n);
    // A zero slope, length, n or area has no lag: 0 tells the executor that
    // the basin's data are incomplete.
    float lagMinutes =
        (std::isfinite(minutes) && minutes > 0.0 && minutes <= FLT_MAX) ? static_cast<float>(minutes) : 0.0f;

    float lengthMiles = lengthFeet / kFeetPerMile;
    float centroidMiles = centroidFeet / kFeetPerMile;
    double slopeFeetPerMile = double{slopeFeetPerFoot} * 5280.0;
    if (allFinite({lengthMiles, centroidMiles, n}) && std::isfinite(slopeFeetPerMile)) {
      writeDeckLine(CardLine("*   Equation (7-1) with L=")
                        .real(lengthMiles, 8, 4)
                        .text(", Lc=")
                        .real(centroidMiles, 8, 4)
                        .text(", S=")
                        .real(slopeFeetPerMile, 9, 3)
                        .text(", n=")
                        .real(n, 6, 4));
    }
    writeDeckLine(CardLine("*   Resulting lag:").real(lagMinutes, 7, 1).text(" minutes"));
    if (lag != nullptr) *lag = lagMinutes;
    return kEngineOk;
  });
}

std::int32_t LAGBANNER(const char* station, std::int32_t stationLength) {
  return guardedExport(kEngineOk, [&] {
    std::string_view text = textArgument(station, stationLength);
    if (base::isBlank(text)) {
      writeDeckLine("* End of lag computations");
      writeDeckLine("*");
    } else {
      writeDeckLine(CardLine("* Lag computation for station ").text(base::trimmedEnd(text)));
    }
    return kEngineOk;
  });
}

}  // extern "C"
