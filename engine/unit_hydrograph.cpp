// The unit hydrograph of a subbasin from the dimensionless unit graph.

#include "engine/internal/unit_hydrograph.h"

#include <algorithm>

#include "engine/internal/card_writers.h"
#include "engine/internal/finite_values.h"
#include "engine/internal/shared_operations.h"
#include "engine/unit_graph_length.h"
#include "engine/velmora_engine.h"

namespace velmora::engine {
namespace {

// Runoff volume of one inch over one square mile, in cfs-days.
constexpr float kInchVolumePerSquareMile = 26.888889f;

}  // namespace

std::int32_t UNITGRAPHUH(float& lag, float areaSqMi, ScaledUnitGraph& graph) {
  if (!allFinite({lag, areaSqMi})) return engineStatus(EngineError::General);
  if (lag < kLowestUnitGraphLag) {
    writeDeckLine("*   (Note: lag increased to lower limit; see Table 9-1)");
    lag = kLowestUnitGraphLag;
  }
  const float tl = lagPlusHalfDuration(lag);
  const float volume = areaSqMi * kInchVolumePerSquareMile;
  if (!allFinite({tl, volume})) return engineStatus(EngineError::General);

  writeDeckLine(CardLine("*   Using basin lag:").real(lag, 6, 1).text(" minutes"));
  writeDeckLine(CardLine("*   Using unit duration (Step 2):").real(kUnitDuration, 3, 0).text(" min"));
  writeDeckLine(CardLine("*   Lag Time + Unit Duration / 2 (Step 3):").real(tl, 9, 5));
  writeDeckLine(CardLine("*   Volume of runoff (Step 4) V=").real(volume, 12, 6));

  auto table = readDimensionlessUnitGraph();
  if (!table) return engineStatus(EngineError::TableFileNotFound);

  graph.lastTimePercent = table->timePercent.back();
  graph.times[0] = 0.0f;
  graph.discharges[0] = 0.0f;
  for (std::size_t k = 0; k < kUnitGraphPairs; ++k) {
    graph.times[k + 1] = scaledUnitGraphTime(table->timePercent[k], tl);
    // 60: the volume is in cfs-days and TL in minutes, so ordinate × V / TL
    // in hours.
    graph.discharges[k + 1] = table->ordinate[k] * volume * 60.0f / tl;
  }
  return kEngineOk;
}

void UHORDINATES(const ScaledUnitGraph& graph, std::span<float> ordinates) {
  for (std::size_t k = 0; k < ordinates.size(); ++k) {
    float minute = static_cast<float>(k + 1) * kUnitDuration;
    ordinates[k] = INTERPOLATE(graph.times, graph.discharges, minute);
  }
}

int uiDecimals(std::span<const float> ordinates) {
  float largest = ordinates.empty() ? 0.0f : *std::max_element(ordinates.begin(), ordinates.end());
  if (largest < 99.5f) return 3;
  if (largest < 999.5f) return 2;
  if (largest < 9999.5f) return 1;
  return 0;
}

void UICARD(std::span<const float> ordinates) { writeValueCards("UI", ordinates, uiDecimals(ordinates)); }

}  // namespace velmora::engine
