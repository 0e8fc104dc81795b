// The Nolte method: NOLTEINIT loads the zone table of a hydrologic zone,
// NOLTE looks up a design discharge in it by drainage area and
// imperviousness, AREAWEIGHTING forms an area-weighted mean (the
// imperviousness of a subbasin from its land-use classes). Nothing here
// touches the deck.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/internal/engine_state.h"
#include "engine/internal/export_support.h"
#include "engine/internal/nolte_table.h"
#include "engine/internal/shared_operations.h"
#include "engine/velmora_engine.h"
#include "platform/base/fortran_format.h"

namespace velmora::engine {
namespace {

constexpr std::int32_t kFirstZone = 1;
constexpr std::int32_t kLastZone = 3;

// Bit 0 of the flags: the weights are absolute areas, any total will do.
constexpr std::int32_t kAbsoluteWeights = 1;

// The zones whose table reads, as the failures of NOLTEINIT name them:
// "the zones with a zone table: 1, 2 and 3".
std::string zonesWithTables() {
  std::vector<std::string> zones;
  for (std::int32_t zone = kFirstZone; zone <= kLastZone; ++zone) {
    if (readNolteTable(TABLEPATH(nolteZoneFileName(zone)))) zones.push_back(std::to_string(zone));
  }
  if (zones.empty()) return "the zones 1 to 3, none of which has a zone table in " + TABLEPATH("");
  return std::string(zones.size() == 1 ? "the zone with a zone table: " : "the zones with a zone table: ") +
         listedText(zones);
}

}  // namespace
}  // namespace velmora::engine

using namespace velmora::engine;

extern "C" {

std::int32_t NOLTEINIT(const std::int32_t* zone) {
  const std::int32_t notLoaded = engineStatus(EngineError::NolteZoneFileNotFound);
  return guardedExport(notLoaded, [&] {
    const std::int32_t zoneNumber = numberArgument(zone);
    if (zoneNumber < kFirstZone || zoneNumber > kLastZone) {
      return failWithDetail(EngineError::InvalidNolteZone, "the Nolte zone (Nolte_Zone) " + std::to_string(zoneNumber) +
                                                               " is none of " + zonesWithTables());
    }
    // Read into a table of its own, so that a missing or faulty file leaves
    // the table loaded before in place.
    const std::string path = TABLEPATH(nolteZoneFileName(zoneNumber));
    std::optional<NolteTable> table = readNolteTable(path);
    if (!table) {
      const std::string file = "the zone table of Nolte zone " + std::to_string(zoneNumber) + ", " + path + ", ";
      std::error_code error;
      const bool present = std::filesystem::exists(path, error);
      // A file that is there but cannot be opened (no descriptor left, no
      // permission) is not judged by its layout.
      const std::optional<EngineState::UnreadableFile>& unreadable = engineState().unreadableFile;
      if (present && unreadable && unreadable->path == path) {
        return failWithDetail(EngineError::NolteZoneFileNotFound, file + "cannot be read: " + unreadable->reason);
      }
      return failWithDetail(
          EngineError::NolteZoneFileNotFound,
          file + (present ? "is not laid out as a zone table" : "does not exist") + "; " + zonesWithTables());
    }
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
    if (lookup.failure == NolteLookupFailure::AreaOutOfRange) {
      return failWithDetail(EngineError::NolteAreaInconsistent,
                            "the drainage area of " + velmora::base::formatDecimals(numberArgument(area), 2) +
                                " acres is more than the " + std::to_string(static_cast<int>(kNolteLargestArea)) + " " +
                                kNolteLargestAreaWords);
    }
    if (lookup.failure) {
      return failWithDetail(
          EngineError::InvalidImperviousness,
          "the imperviousness of " + velmora::base::formatDecimals(100.0 * numberArgument(imperviousFraction), 2) +
              " % is outside the zone table's " + velmora::base::formatDecimals(table->heads.front(), 2) + " to " +
              velmora::base::formatDecimals(table->heads.back(), 2) + " %");
    }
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
    if ((numberArgument(flags) & kAbsoluteWeights) == 0 && !nolteSharesTotalHold(total)) return badTotal;
    const auto mean = static_cast<float>(weighted / total);
    if (!std::isfinite(mean)) return general;
    *result = mean;
    return kEngineOk;
  });
}

}  // extern "C"
