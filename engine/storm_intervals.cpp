// The number of one-minute time steps of a storm's run.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/internal/export_support.h"
#include "engine/velmora_engine.h"
#include "platform/core/number_text.h"

using namespace velmora::engine;

extern "C" {

std::int32_t NUM_INT(const float* maxLag, const std::int32_t* duration, std::int32_t* nq) {
  return guardedExport(engineStatus(EngineError::General), [&] {
    // Room after the storm for the slowest basin's hydrograph to recede:
    // seven lags, the fraction cut toward zero.
    float recession = kRecessionLags * numberArgument(maxLag);
    if (std::isnan(recession)) {
      if (nq != nullptr) *nq = 0;
      return engineStatus(EngineError::UndefinedCode200b);
    }
    double steps = static_cast<double>(stormMinutes(numberArgument(duration))) + std::trunc(double{recession});
    double written =
        std::clamp<double>(steps, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    if (nq != nullptr) *nq = static_cast<std::int32_t>(written);
    if (steps <= kMostTimeSteps) return kEngineOk;
    return failWithDetail(
        EngineError::UndefinedCode200b,
        "the storm's " + velmora::core::numberText(static_cast<double>(stormMinutes(numberArgument(duration)))) +
            " minutes and the recession after it, seven times the longest lag of " +
            velmora::core::numberText(numberArgument(maxLag)) + " minutes, need " + velmora::core::numberText(steps) +
            " one-minute time steps; HEC-1 computes at most " + velmora::core::numberText(kMostTimeSteps));
  });
}

}  // extern "C"
