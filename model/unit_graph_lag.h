#pragma once

// A given lag whose unit hydrograph HEC-1 would cut: HEC-1 takes at most
// 3000 one-minute ordinates, and the county's unit graph runs to 500 % of
// the lag plus half a minute (engine/unit_graph_length.h). The checks
// before a run (exec/read_checks.h) and the watershed wizard's lag box
// judge a given lag by this one rule and say it in these words:
//
//   Subbasin WS003: the lag (Lag) "3000" is too long for HEC-1's unit
//   hydrograph: ...: a lag of at most 599.6 minutes, or divide the subbasin
//   into smaller ones
//   The lag "700" is too long for HEC-1's unit hydrograph: ....

#include <string>

namespace velmora::model::bounds {

// What is wrong with the lag (minutes, as the engine takes it), after the
// member and its text: "is too long for HEC-1's unit hydrograph: the
// county's unit graph runs to 500 % of the lag plus half a minute, 3502
// one-minute ordinates, and HEC-1 takes at most 3000: a lag of at most
// 599.6 minutes, or divide the subbasin into smaller ones"; "" for a lag
// whose unit hydrograph HEC-1 takes whole.
std::string unitGraphLagFault(float lag);

}  // namespace velmora::model::bounds
