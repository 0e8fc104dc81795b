// Travel time of one reach of a subbasin (TRAVELTIME): overland flow,
// gutter flow, and pipe and channel reaches.

#include "engine/internal/travel_time.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/internal/basin_lag.h"
#include "engine/internal/card_writers.h"
#include "engine/internal/export_support.h"
#include "engine/internal/finite_values.h"
#include "engine/internal/shared_operations.h"
#include "engine/internal/subbasin_tables.h"
#include "engine/velmora_engine.h"
#include "platform/core/number_text.h"

namespace velmora::engine {
namespace {

// The county's reach formulas are evaluated in single precision.
float power(float base, float exponent) { return std::pow(base, exponent); }

// Regional design discharge Q = a A^b (cfs, A in square miles), by
// recurrence interval in list order.
struct RegionalDischarge {
  float a;
  float b;
};
constexpr std::array<RegionalDischarge, kRecurrenceIntervalCount> kRegionalDischarge = {{
    {109.0f, 0.66f},
    {200.0f, 0.68f},
    {272.0f, 0.69f},
    {360.0f, 0.72f},
    {450.0f, 0.72f},
    {580.0f, 0.72f},
    {670.0f, 0.73f},
    {850.0f, 0.74f},
}};

constexpr std::int32_t kPipe = 3;
constexpr std::int32_t kRectangularChannel = 4;
constexpr std::int32_t kTrapezoidalChannel = 5;

// Manning n of a rectangular channel given none (concrete).
constexpr float kDefaultRectangularN = 0.016f;

constexpr int kMaximumOverlandPasses = 1000;
constexpr float kOverlandTolerance = 0.001f;  // minutes

std::int32_t notFinite() { return engineStatus(EngineError::General); }

// "*   Computed diameter:" or "width:", when the reach's size was computed.
std::int32_t writeComputedSize(std::string_view what, float size) {
  if (!allFinite({size})) return notFinite();
  writeDeckLine(CardLine("*   Computed ").text(what).text(":").real(size, 7, 1).text(" ft"));
  return kEngineOk;
}

}  // namespace

std::int32_t OVERLANDTIME(std::int32_t upstreamCode, float slope, std::int32_t recInterval, float& time) {
  switch (upstreamCode) {
    case 1:  // commercial
      time = 3.0f;
      return kEngineOk;
    case 2:  // residential
      time = 9.0f;
      return kEngineOk;
    case 3:  // open space
      return OVERLANDWAVE(slope, recInterval, time);
    default: return kEngineOk;
  }
}

std::int32_t OVERLANDWAVE(float slope, std::int32_t recInterval, float& time) {
  int column = FREQINDEX(recInterval);
  if (column == 0) {
    return failWithDetail(EngineError::InvalidRecurrenceInterval, recurrenceIntervalDetail(recInterval));
  }
  auto table = readOverlandTable();
  if (!table) return engineStatus(EngineError::TableFileNotFound);
  const OverlandRow& row = (*table)[static_cast<std::size_t>(column - 1)];

  float slopeTerm = power(slope, 0.31f);
  auto nextTime = [&](float minutes) {
    float intensity = row.x * power(minutes, row.w);
    return 4.990706f / (slopeTerm * power(intensity, 0.38f));
  };
  float first = row.y;
  float second = row.z;
  for (int pass = 0; pass < kMaximumOverlandPasses; ++pass) {
    first = nextTime(first);
    second = nextTime(second);
    if (!allFinite({first, second})) return notFinite();
    float difference = second - first;
    if (difference > -kOverlandTolerance && difference < kOverlandTolerance) {
      time = second;
      return kEngineOk;
    }
  }
  // Table values with which the iteration does not settle.
  return notFinite();
}

float GUTTERTIME(float length, float slope) {
  constexpr float kHydraulicRadius = 0.02f;
  float velocity = power(0.5f / kHydraulicRadius, 0.67f) * (56.0f * power(kHydraulicRadius, 0.67f) * std::sqrt(slope));
  return length / (velocity * 60.0f);
}

std::int32_t CHANNELTIME(ChannelReach& reach, std::int32_t recInterval, float areaSqMi, float factor, float& time) {
  time = 0.0f;
  if (reach.depthOrWidth == 0.0f && reach.designDischarge == 0.0f) {
    int column = FREQINDEX(recInterval);
    if (column == 0) {
      return failWithDetail(EngineError::InvalidRecurrenceInterval, recurrenceIntervalDetail(recInterval));
    }
    const RegionalDischarge& regional = kRegionalDischarge[static_cast<std::size_t>(column - 1)];
    if (!(areaSqMi > 0.0f)) {
      return failWithDetail(EngineError::General,
                            "the subbasin area is " + core::numberText(areaSqMi) +
                                " square miles; the regional design discharge of a reach without a depth, width or "
                                "design discharge needs an area above 0");
    }
    float discharge = regional.a * power(areaSqMi, regional.b);
    if (!allFinite({areaSqMi, discharge})) return notFinite();
    reach.designDischarge = discharge;
    writeDeckLine(CardLine("*   Regional Q equation used: Q=")
                      .real(regional.a, 4, 0)
                      .text("*")
                      .real(areaSqMi, 7, 3)
                      .text("^")
                      .real(regional.b, 4, 2)
                      .text(" =")
                      .real(discharge, 8, 1));
  }

  const float n = reach.manningN;
  const float slope = reach.slope;
  const float q = reach.designDischarge;
  const float dw = reach.depthOrWidth;
  float velocity = 0.0f;  // ft/s
  switch (reach.type) {
    case kPipe: {
      float diameter = dw;
      if (dw == 0.0f) {
        diameter = 17.55f * power(q, 0.38f) * power(n, 0.38f) * power(slope, -0.19f) / 12.0f;
        reach.depthOrWidth = diameter;
        if (std::int32_t status = writeComputedSize("diameter", diameter); status != kEngineOk) return status;
      }
      velocity = (1.49f / n) * power(diameter * 0.25f, 0.67f) * std::sqrt(slope);
      time = reach.length / velocity / 60.0f * factor;
      break;
    }
    case kRectangularChannel: {
      if (reach.manningN == 0.0f) reach.manningN = kDefaultRectangularN;
      const float channelN = reach.manningN;
      if (dw != 0.0f && q != 0.0f) {
        velocity = (0.592f / channelN) * power(dw, 0.667f) * std::sqrt(slope);
      } else if (dw == 0.0f) {
        float width = 1.59f * power(q, 0.38f) * power(channelN, 0.38f) * power(slope, -0.19f);
        reach.depthOrWidth = width;
        if (std::int32_t status = writeComputedSize("width", width); status != kEngineOk) return status;
        velocity = (0.592f / channelN) * power(width, 0.667f) * std::sqrt(slope);
      } else {
        float discharge = (0.296f / channelN) * power(dw, 2.67f) * std::sqrt(slope);
        reach.designDischarge = discharge;
        velocity = discharge / (0.5f * dw * dw);
      }
      time = reach.length / (velocity * 60.0f);
      break;
    }
    case kTrapezoidalChannel: {
      if (dw == 0.0f) {
        float width = 0.59f * power(q, 0.38f) * power(n, 0.38f) * power(slope, -0.19f);
        reach.depthOrWidth = width;
        if (std::int32_t status = writeComputedSize("width", width); status != kEngineOk) return status;
        velocity = q / (4.0f * width * width);
      } else {
        velocity = (0.995f / n) * power(dw, 0.67f) * std::sqrt(slope);
      }
      time = reach.length / (velocity * 60.0f);
      break;
    }
    default:
      // No reach of this kind: no time, and no velocity to show.
      break;
  }

  float feetPerMinute = velocity * 60.0f;
  if (!allFinite({reach.manningN, feetPerMinute, time})) return notFinite();
  writeDeckLine(CardLine("*   Manning's \"n\" used:").real(reach.manningN, 5, 3));
  writeDeckLine(CardLine("*   Computed velocity:").real(feetPerMinute, 7, 2).text(" ft/min"));
  return kEngineOk;
}

}  // namespace velmora::engine

using namespace velmora::engine;

extern "C" {

std::int32_t TRAVELTIME(const std::int32_t* overlandFlag, const std::int32_t* gutterFlag,
                        const std::int32_t* channelFlag, const std::int32_t* upstreamCode,
                        const std::int32_t* recInterval, const std::int32_t* useFactor, const float* areaSqMi,
                        const float* length, float* manningN, const float* slope, const std::int32_t* reachType,
                        float* depthOrWidth, float* designDischarge, float* time) {
  return guardedExport(engineStatus(EngineError::General), [&] {
    if (time != nullptr) *time = 0.0f;
    const std::int32_t interval = numberArgument(recInterval);
    float overland = 0.0f;
    float gutter = 0.0f;
    float pipeAndChannel = 0.0f;

    if (numberArgument(overlandFlag) != 0) {
      std::int32_t status = OVERLANDTIME(numberArgument(upstreamCode), numberArgument(slope), interval, overland);
      if (status != kEngineOk) return status;
    }
    if (numberArgument(gutterFlag) != 0) gutter = GUTTERTIME(numberArgument(length), numberArgument(slope));
    if (numberArgument(channelFlag) != 0) {
      float factor = 1.0f;
      if (numberArgument(useFactor) != 0) {
        std::int32_t status = lagFrequencyFactor(interval, factor);
        if (status != kEngineOk) return status;
        writeDeckLine(CardLine("*   Lag frequency factor of")
                          .real(factor, 4, 1)
                          .text(" (Table 7-6) for frequency")
                          .integer(interval, 4)
                          .text(" years will be applied to Tp"));
      } else {
        writeDeckLine("*   No lag frequency factor will be applied");
      }

      ChannelReach reach;
      reach.type = numberArgument(reachType);
      reach.length = numberArgument(length);
      reach.slope = numberArgument(slope);
      reach.depthOrWidth = numberArgument(depthOrWidth);
      reach.designDischarge = numberArgument(designDischarge);
      reach.manningN = numberArgument(manningN);
      std::int32_t status = CHANNELTIME(reach, interval, numberArgument(areaSqMi), factor, pipeAndChannel);
      // What the reach computed goes back to the caller.
      if (depthOrWidth != nullptr) *depthOrWidth = reach.depthOrWidth;
      if (designDischarge != nullptr) *designDischarge = reach.designDischarge;
      if (manningN != nullptr) *manningN = reach.manningN;
      if (status != kEngineOk) return status;
    }

    float total = gutter + overland + pipeAndChannel;
    if (!allFinite({overland, gutter, pipeAndChannel, total})) return engineStatus(EngineError::General);
    writeDeckLine(CardLine("*   Travel times: To:")
                      .real(overland, 7, 2)
                      .text(", Tg:")
                      .real(gutter, 7, 2)
                      .text(", Tp+Tc:")
                      .real(pipeAndChannel, 7, 2));
    writeDeckLine(CardLine("*   Resulting lag:").real(total, 7, 1).text(" minutes"));
    if (time != nullptr) *time = total;
    return kEngineOk;
  });
}

}  // extern "C"
