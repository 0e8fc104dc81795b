#include "exec/run_storms.h"

#include "model/basin_project.h"
#include "platform/core/runtime_errors.h"

namespace velmora::exec {

std::vector<RunStorm> stormsOfRun(model::BasinProject& project, const EngineBinding& engine) {
  std::vector<RunStorm> storms;
  if (!project.UseDesignStorm()) {
    storms.push_back({std::nullopt, kHistoricalStormFPart});
    return storms;
  }
  for (const model::DesignStormSpec& spec : project.PrecipDesign()->StormSpecs()) {
    storms.push_back({spec, engine.stormFPart(spec.RecInterval, spec.Duration)});
  }
  return storms;
}

std::int32_t stepsOfStorm(const std::vector<std::int32_t>& timeStepsPerStorm, std::size_t k) {
  if (k >= timeStepsPerStorm.size()) core::raiseRuntimeError(core::RuntimeError::SubscriptOutOfRange);
  return timeStepsPerStorm[k];
}

}  // namespace velmora::exec
