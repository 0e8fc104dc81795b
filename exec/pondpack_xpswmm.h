#pragma once

// The two text exports of a storm's flow hydrographs: one PondPack file per
// exported element (run method 4) and one XPSWMM data file per storm (run
// method 5), both read from the work database through the export state of
// ExportHecResults (exports.h).

#include <cstdint>

namespace velmora::exec {

struct ExportState;

void ExportPondPack(const ExportState& state, std::int32_t steps);
void ExportXpswmm(const ExportState& state, std::int32_t steps);

}  // namespace velmora::exec
