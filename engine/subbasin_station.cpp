// The runoff cards of a subbasin station (SUBBASIN), written after its
// precipitation cards: losses, BA, LU, the unit hydrograph as UI cards and
// the ZW card that stores the subbasin's hydrograph in the work database.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/internal/card_writers.h"
#include "engine/internal/export_support.h"
#include "engine/internal/finite_values.h"
#include "engine/internal/shared_operations.h"
#include "engine/internal/subbasin_losses.h"
#include "engine/internal/unit_hydrograph.h"
#include "engine/unit_graph_length.h"
#include "engine/velmora_engine.h"
#include "platform/core/number_text.h"

namespace velmora::engine {
namespace {

constexpr int kZwFPartField = 30;
constexpr std::int32_t kZwFlow = 1;

std::string unitGraphTooLongDetail(float lag, float lastTimePercent) {
  using velmora::core::numberText;
  return "the lag of " + numberText(lag) +
         " minutes is too long for HEC-1's unit hydrograph: the county's unit graph (6_1.txt) runs to " +
         numberText(lastTimePercent) + " % of the lag plus half a minute, " +
         numberText(unitGraphOrdinatesNeeded(lag, lastTimePercent)) +
         " one-minute ordinates, and HEC-1 takes at most " + std::to_string(kMostUnitGraphOrdinates) +
         ": a lag of at most " + numberText(longestUnitGraphLagInTenths(lastTimePercent)) +
         " minutes, or divide the subbasin into smaller ones";
}

// The station's cards in their order; lag and initialLoss come back as
// used, losses with RTIMP and CNSTL as computed.
std::int32_t writeSubbasinCards(std::int32_t recInterval, float& lag, std::int32_t durationCode, SubbasinLosses& losses,
                                float& initialLoss, bool initialLossGiven, std::string_view partA) {
  if (std::int32_t status = computeSubbasinLosses(losses); status != kEngineOk) return status;

  const float areaSqMi = losses.areaSqMi;
  if (!allFinite({areaSqMi})) return engineStatus(EngineError::General);
  BACARD(areaSqMi);
  if (std::int32_t status =
          LUCARD(recInterval, losses.infiltrationRate, losses.percentImpervious, initialLoss, initialLossGiven);
      status != kEngineOk) {
    return status;
  }

  writeDeckLine("*");
  writeDeckLine("* Runoff hydrograph computation (Chapter 6)");
  ScaledUnitGraph graph;
  if (std::int32_t status = UNITGRAPHUH(lag, areaSqMi, graph); status != kEngineOk) return status;

  // One ordinate per whole minute of the scaled graph. A graph shorter than
  // a minute has none, which HEC-1 could not use.
  const float lastTime = graph.times.back();
  if (!(lastTime >= 1.0f)) return engineStatus(EngineError::TableFileNotFound);
  if (!unitGraphFitsHec1(lastTime)) {
    // Cut at HEC-1's limit, the unit hydrograph would carry less than its
    // inch of runoff and every flow of the subbasin would fall short: the
    // deck notes the cut, and the station fails there.
    writeDeckLine(
        CardLine("* ERROR: UI records exceed maximum array size, truncated at").integer(kMostUnitGraphOrdinates, 5));
    writeDeckLine("* Suggest reducing basin size");
    return failWithDetail(EngineError::UndefinedCode200b, unitGraphTooLongDetail(lag, graph.lastTimePercent));
  }

  std::vector<float> ordinates(static_cast<std::size_t>(lastTime));
  UHORDINATES(graph, ordinates);
  if (!allFinite(ordinates)) return engineStatus(EngineError::General);
  UICARD(ordinates);

  // A historical storm (duration code 0) is stored as HIST-STORM.
  ZWCARDA(kZwFlow, FPARTTEXT(recInterval, durationCode, kZwFPartField), partA);
  return kEngineOk;
}

}  // namespace
}  // namespace velmora::engine

using namespace velmora::engine;

extern "C" {

std::int32_t SUBBASIN(const std::int32_t* recInterval, const std::int32_t* /*useFactor: not used*/, float* lag,
                      const float* areaSqMi, const std::int32_t* durationCode, const float* /*length: not used*/,
                      const float* /*centroidLength: not used*/, const float* /*slope: not used*/,
                      float* infiltrationRate, const std::int32_t* infiltrationRateGiven, float* percentImpervious,
                      const std::int32_t* percentImperviousGiven, const float* /*basinN: not used*/,
                      const std::int32_t* /*basinNGiven: not used*/, const float* /*basinNFractions: not used*/,
                      float* landUseAmounts, const char* partA, std::int32_t partALength, float* initialLoss,
                      const std::int32_t* initialLossGiven) {
  return guardedExport(engineStatus(EngineError::MemoryAllocationFailed), [&] {
    LandUseBySoilGroup amounts{};
    if (landUseAmounts != nullptr) std::copy_n(landUseAmounts, amounts.size(), amounts.begin());

    SubbasinLosses losses{.areaSqMi = numberArgument(areaSqMi),
                          .infiltrationRate = numberArgument(infiltrationRate),
                          .infiltrationRateGiven = numberArgument(infiltrationRateGiven) != 0,
                          .percentImpervious = numberArgument(percentImpervious),
                          .percentImperviousGiven = numberArgument(percentImperviousGiven) != 0,
                          .landUseAmounts = amounts};
    float lagMinutes = numberArgument(lag);
    float strtl = numberArgument(initialLoss);

    std::int32_t status =
        writeSubbasinCards(numberArgument(recInterval), lagMinutes, numberArgument(durationCode), losses, strtl,
                           numberArgument(initialLossGiven) != 0, textArgument(partA, partALength));

    // What the engine computed for the caller: the normalised land-use
    // amounts, RTIMP, CNSTL, the STRTL looked up and a raised lag.
    if (landUseAmounts != nullptr) std::copy(amounts.begin(), amounts.end(), landUseAmounts);
    if (percentImpervious != nullptr) *percentImpervious = losses.percentImpervious;
    if (infiltrationRate != nullptr) *infiltrationRate = losses.infiltrationRate;
    if (initialLoss != nullptr) *initialLoss = strtl;
    if (lag != nullptr) *lag = lagMinutes;
    return status;
  });
}

}  // extern "C"
