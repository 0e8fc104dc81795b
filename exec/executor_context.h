#pragma once

// What every part of a run reaches besides the project: the bound engine,
// the executor folder (HEC-1 program, county tables, results style sheet)
// and the run's settings. One per Executor object, made when it is created.

#include <chrono>
#include <filesystem>

#include "exec/engine_binding.h"

namespace velmora::exec {

struct ExecutorContext {
  EngineBinding engine;
  std::filesystem::path executorFolder;
  // How long the run waits for each storm's HEC-1 program.
  std::chrono::seconds hec1TimeLimit{120};
};

}  // namespace velmora::exec
