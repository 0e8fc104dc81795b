// Cards of a diversion station: the DT card that names the diverted
// hydrograph, and the rating of diverted flow against inflow on DI and DQ
// cards, either the element's own rating or one that diverts all flow
// above a maximum.

#include <span>
#include <vector>

#include "engine/card_decimals.h"
#include "engine/deck_table_rules.h"
#include "engine/internal/card_writers.h"
#include "engine/internal/export_support.h"
#include "engine/internal/finite_values.h"
#include "engine/velmora_engine.h"

namespace velmora::engine {
namespace {

constexpr std::int32_t kInvalidValue = engineStatus(EngineError::General);
constexpr std::size_t kRatingRows = 20;

constexpr std::string_view kInflowComment = "* Inflow to diversion station";
constexpr std::string_view kDivertedComment = "* Rate of flow to be diverted";

void DIVTABLECARDS(std::span<const float> inflow, std::span<const float> diverted) {
  writeDeckLine(kInflowComment);
  writeValueCards("DI", inflow, kTableDecimals);
  writeDeckLine(kDivertedComment);
  writeValueCards("DQ", diverted, kTableDecimals);
}

}  // namespace
}  // namespace velmora::engine

using namespace velmora::engine;

extern "C" {

std::int32_t DIVERSION(const float* maximum, const float* volume, const char* name, std::int32_t nameLength,
                       const float* table, const std::int32_t* noRating) {
  return guardedExport(kInvalidValue, [&] {
    const bool useRating = numberArgument(noRating) == 0;
    const float largestDivertedVolume = numberArgument(volume);
    const float maximumFlow = numberArgument(maximum);

    std::span<const float> inflow;
    std::span<const float> diverted;
    std::vector<float> aboveMaximumInflow;
    std::vector<float> aboveMaximumDiverted;
    if (useRating) {
      if (table == nullptr) return kInvalidValue;
      // Column-major 20 x 2: inflow, then the flow diverted at that inflow;
      // the length found on the inflow column serves both.
      std::size_t rows = ratingLength(std::span<const float>(table, kRatingRows));
      inflow = std::span<const float>(table, rows);
      diverted = std::span<const float>(table + kRatingRows, rows);
    } else {
      // Without a rating all flow above the maximum is diverted.
      for (const RatingRow& row : ratingAboveMaximum(maximumFlow, {})) {
        aboveMaximumInflow.push_back(row.inflow);
        aboveMaximumDiverted.push_back(row.diverted);
      }
      inflow = aboveMaximumInflow;
      diverted = aboveMaximumDiverted;
    }
    if (!allFinite({largestDivertedVolume}) || !allFinite(inflow) || !allFinite(diverted)) return kInvalidValue;

    // The heading names DVRSMX, which the card leaves blank.
    writeDeckLine("*  ISTAD  DSTRMX  DVRSMX");
    writeDeckLine(CardLine("DT").text(textArgument(name, nameLength), 6).real(largestDivertedVolume, 8, 1));
    DIVTABLECARDS(inflow, diverted);
    ZWCARD(1);
    return kEngineOk;
  });
}

}  // extern "C"
