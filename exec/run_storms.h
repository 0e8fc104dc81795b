#pragma once

// The storms of a county-method run in storm order: each chosen design
// storm, or the one historical storm, with the F part that names its
// records.

#include <optional>
#include <string>
#include <vector>

#include "exec/engine_binding.h"
#include "model/storm_settings.h"

namespace velmora::model {
class BasinProject;
}

namespace velmora::exec {

// The F part of the historical storm's records.
inline constexpr const char* kHistoricalStormFPart = "HIST-STORM";

struct RunStorm {
  // The design storm; empty for the historical storm.
  std::optional<model::DesignStormSpec> design;
  // FORMFPART of the design storm, or "HIST-STORM".
  std::string fPart;
};

// The design storms of PrecipDesign.StormSpecs in their order when the
// project uses design storms, else the historical storm alone.
std::vector<RunStorm> stormsOfRun(model::BasinProject& project, const EngineBinding& engine);

// The steps of storm k (from 0) of the time steps per storm; a list shorter
// than the storms fails with 9 "Subscript out of range".
std::int32_t stepsOfStorm(const std::vector<std::int32_t>& timeStepsPerStorm, std::size_t k);

}  // namespace velmora::exec
