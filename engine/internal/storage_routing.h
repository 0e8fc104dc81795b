#pragma once

// The storage-routing card shared by a modified Puls reach and a detention
// basin: the RS card and the ZW cards of its flow, storage and (on request)
// stage hydrographs.

#include <cstdint>
#include <string_view>

namespace velmora::engine {

// Stage flag that asks for no stage hydrograph.
inline constexpr std::int32_t kNoStageHydrograph = -1;

// "RS" I6 4X A4 F8.2: nsteps, the first four characters of type (padded
// with blanks), initial; then ZW cards FLOW, STORAGE and, unless stageFlag
// is kNoStageHydrograph, STAGE. initial must be finite.
void writeStorageRouting(std::int32_t nsteps, std::string_view type, float initial, std::int32_t stageFlag);

}  // namespace velmora::engine
