#pragma once
// Variable-parameter Muskingum-Cunge channel routing (RD) in the mass-
// conservative, storage-consistent form of Todini (E. Todini, 2007, "A mass
// conservative and water storage consistent variable parameter
// Muskingum-Cunge approach", Hydrology and Earth System Sciences 11,
// 1645-1659: the Muskingum-Cunge-Todini scheme).
//
// The reach is cut into N sub-reaches of length dx (the HEC-HMS rule at the
// reference flow Q0 = Qmin + (Qpeak - Qmin) / 2). Each one-minute step of a
// sub-reach routes
//
//     O^{t+1} = C1 I^{t+1} + C2 I^t + C3 O^t
//     C1 = (-1 + C* + D*) / (1 + C* + D*)
//     C2 = (1 + C - D) / (1 + C* + D*) * C*/C
//     C3 = (1 - C + D) / (1 + C* + D*) * C*/C
//
// with the Courant and cell Reynolds numbers C, D of the step's start and
// C*, D* of its end, each at its reference flow, the mean of the
// sub-reach's inflow and outflow. Carrying C and D from one step to the
// next, where the classic form recomputes all three coefficients from one
// reference flow, keeps the volume the scheme stores and the inflow minus
// the outflow in balance. A step takes Todini's first estimate of the new
// outflow for its reference flow and refines it once with the outflow that
// gives.
//
// A dry sub-reach (its last inflow and outflow at most 0.001 cfs, nothing
// owed to a clamped outflow) passes an inflow of at most 0.001 cfs. A
// sub-reach that still holds water routes every inflow, 0 included; at a
// reference flow of at most 0.001 cfs C and D take their limits at no flow.
// A negative outflow is set to 0 and counted; the sub-reach keeps the
// balance of the water that 0 did not release. Storage (acre-feet) is the
// sum over the sub-reaches of the Muskingum storage K (e I + (1 - e) O),
// K = dt / C, e = (1 - D) / 2, of each one's last step: the water the
// scheme holds, so that at every ordinate it has changed by the inflow less
// the outflow.

#include <vector>

#include "platform/hec1/src/routing/kinematic_wave.h"
#include "platform/hec1/src/routing/section.h"

namespace velmora::hec1 {

ChannelRoutingResult routeMuskingumCunge(const SectionTable& table, double lengthFt, double slope,
                                         const std::vector<double>& inflow);

}  // namespace velmora::hec1
