#include "engine/internal/engine_state.h"

namespace velmora::engine {

EngineState& engineState() {
  static EngineState state;
  return state;
}

}  // namespace velmora::engine
