/*
 * Judges a given lag by whether the engine's unit graph for it fits HEC-1, and words the refusal
 * with the engine's own numbers.
 */
#include "model/unit_graph_lag.h"

#include "engine/unit_graph_length.h"
#include "platform/core/number_text.h"

namespace velmora::model::bounds {

std::string unitGraphLagFault(float lag) {
  // Empty text means the lag passes, so callers test for emptiness.
  if (engine::unitGraphFitsHec1(engine::unitGraphEnd(lag))) return {};
  // The text begins with "is", so the caller puts the member and its text before it.
  return "is too long for HEC-1's unit hydrograph: the county's unit graph runs to " +
         core::numberText(engine::kUnitGraphLastTimePercent) + " % of the lag plus half a minute, " +
         core::numberText(engine::unitGraphOrdinatesNeeded(lag)) + " one-minute ordinates, and HEC-1 takes at most " +
         std::to_string(engine::kMostUnitGraphOrdinates) + ": a lag of at most " +
         core::numberText(engine::longestUnitGraphLagInTenths()) + " minutes, or divide the subbasin into smaller ones";
}

}  // namespace velmora::model::bounds
