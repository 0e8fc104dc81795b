// The Nolte method: NOLTEINIT loads the zone table of a hydrologic zone,
// NOLTE looks up a design discharge in it by drainage area and
// imperviousness, AREAWEIGHTING forms an area-weighted mean (the
// imperviousness of a subbasin from its land-use classes). Nothing here
// touches the deck.

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/internal/engine_state.h"
#include "engine/internal/export_support.h"
#include "engine/internal/nolte_table.h"
#include "engine/internal/shared_operations.h"
#include "engine/velmora_engine.h"

namespace velmora::engine {
namespace {

constexpr std::int32_t kFirstZone = 1;
constexpr std::int32_t kLastZone = 3;

// Weights total 1 (fractions) or 100 (percentages) within these limits.
constexpr long double kFractionTolerance = 0.001L;
constexpr long double kPercentTolerance = 0.1L;
// Bit 0 of the flags: the weights are absolute areas, any total will do.
constexpr std::int32_t kAbsoluteWeights = 1;

}  // namespace
}  // namespace velmora::engine

using namespace velmora::engine;

extern "C" {

std::int32_t NOLTEINIT(const std::int32_t* zone) {
  const std::int32_t notLoaded = engineStatus(EngineError::NolteZoneFileNotFound);
  return guardedExport(notLoaded, [&] {
    const std::int32_t zoneNumber = numberArgument(zone);
    if (zoneNumber < kFirstZone || zoneNumber > kLastZone) return engineStatus(EngineError::InvalidNolteZone);
    // Read into a table of its own, so that a missing or faulty file leaves
    // the table loaded before in place.
    std::optional<NolteTable> table = readNolteTable(TABLEPATH(nolteZoneFileName(zoneNumber)));
    if (!table) return notLoaded;
    engineState().nolteTable = std::move(table);
    return kEngineOk;
  });
}

std::int32_t NOLTE(const float* area, const float* imperviousFraction, float* discharge) {
  const std::int32_t general = engineStatus(EngineError::General);
  return guardedExport(general, [&] {
    const std::optional<NolteTable>& table = engineState().nolteTable;
    if (!table) return engineStatus(EngineError::NolteZoneFileNotFound);
    if (discharge == nullptr) return general;
    NolteLookup lookup = nolteDischarge(*table, numberArgument(area), numberArgument(imperviousFraction));
    if (lookup.failure == NolteLookupFailure::AreaOutOfRange) return engineStatus(EngineError::NolteAreaInconsistent);
    if (lookup.failure) return engineStatus(EngineError::InvalidImperviousness);
    *discharge = lookup.discharge;
    return kEngineOk;
  });
}

std::int32_t AREAWEIGHTING(const float* values, const float* weights, const std::int32_t* count,
                           const std::int32_t* flags, float* result) {
  const std::int32_t general = engineStatus(EngineError::General);
  const std::int32_t badTotal = engineStatus(EngineError::AreasDoNotTotal);
  return guardedExport(general, [&] {
    const std::int32_t n = std::max<std::int32_t>(0, numberArgument(count));
    if (result == nullptr || (n > 0 && (values == nullptr || weights == nullptr))) return general;

    long double total = 0.0L;
    long double weighted = 0.0L;
    for (std::int32_t k = 0; k < n; ++k) {
      total += weights[k];
      weighted += static_cast<long double>(values[k]) * weights[k];
    }
    // A total of 0 has no mean, whatever the flags say.
    if (total == 0.0L || !std::isfinite(total)) return badTotal;
    if ((numberArgument(flags) & kAbsoluteWeights) == 0 && std::fabs(total - 1.0L) >= kFractionTolerance &&
        std::fabs(total - 100.0L) >= kPercentTolerance) {
      return badTotal;
    }
    const auto mean = static_cast<float>(weighted / total);
    if (!std::isfinite(mean)) return general;
    *result = mean;
    return kEngineOk;
  });
}

}  // extern "C"
