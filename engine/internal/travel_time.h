#pragma once

// Travel times of the reaches of a subbasin, whose sum is its lag when its
// lag switch asks for travel times: the overland-flow reach, the gutter
// reach and the pipe and channel reaches. Lengths, depths, widths and
// diameters in feet, slopes in feet per foot, velocities in feet per second,
// times in minutes, all 32-bit reals.
//
// Each operation returns an engine status: 0, 9 (a table missing or
// unreadable), 10 (a recurrence interval not in the list where one is
// needed) or the general error (index 0) when the reach has no finite time
// (a zero slope, Manning n or size). Lines already written stay in the
// deck; a value that is not finite is never written.

#include <cstdint>

namespace velmora::engine {

// Overland time by the land use upstream: 1 commercial 3 minutes, 2
// residential 9 minutes, 3 open space by OVERLANDWAVE; any other code 0.
std::int32_t OVERLANDTIME(std::int32_t upstreamCode, float slope, std::int32_t recInterval, float& time);

// Open-space overland time from table 7-3: the time t for which the
// kinematic-wave relation t = 4.990706 / (S^0.31 (X t^W)^0.38) holds, found
// by iterating from the table's two starting values until they agree within
// 0.001 minute (at most 1000 passes).
std::int32_t OVERLANDWAVE(float slope, std::int32_t recInterval, float& time);

// Gutter time over the length at the slope, with the county's fixed
// hydraulic radius 0.02 ft (the gutter's Manning n does not enter).
float GUTTERTIME(float length, float slope);

// A pipe or channel reach as TRAVELTIME passes it. The values the reach
// computes for its caller replace the ones given: a regional design
// discharge, a diameter or width, a rectangular channel's default n.
struct ChannelReach {
  std::int32_t type = 0;  // TravelTimeType: 3 pipe, 4 rectangular, 5 trapezoidal
  float length = 0.0f;
  float slope = 0.0f;
  float depthOrWidth = 0.0f;
  float designDischarge = 0.0f;  // cfs
  float manningN = 0.0f;
};

// The reach's time and its comment lines. areaSqMi is the subbasin's area
// for the regional discharge equation; factor multiplies pipe times only.
std::int32_t CHANNELTIME(ChannelReach& reach, std::int32_t recInterval, float areaSqMi, float factor, float& time);

}  // namespace velmora::engine
