#include "platform/hec1/src/routing/muskingum_cunge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace velmora::hec1 {
namespace {

// A sub-reach whose flows are at most this (cfs) is dry; below it as a
// reference flow, C and D take their limits at no flow.
constexpr double kDryFlow = 0.001;

constexpr std::size_t kMostSubReaches = 100;

// The N sub-reaches of a reach, one array per quantity.
//
// Sub-reach j routes ordinate i in sweep s = i + j, from the flow that
// sub-reach j - 1 routed to ordinate i in the sweep before, so the
// sub-reaches of one sweep do not wait for each other and every flow is
// the one a reach-by-reach pass would give. A sweep works its sub-reaches
// in stages, each a loop over the sweep whose iterations are independent:
// the numbers at the first estimate's reference flow, the refined
// outflow, the numbers at its reference flow, and the outflow and new
// state. The processor then overlaps the divisions and lookups of many
// sub-reaches instead of waiting on each one's chain of them.
//
// At a reference flow q, where the table gives the flow area A, top width
// B and dA/dQ = 1/c, the Courant and cell Reynolds numbers are (Todini's
// equations 49-51, correcting factor beta = c A / q)
//     C = c dt / (beta dx) = q dt / (A dx)
//     D = q / (beta B S c dx) = q^2 (dA/dQ)^2 / (A B S dx);
// both are kept multiplied by A B, which lets a step end in one division:
// scale = A B, courant = C A B, reynolds = D A B.
class SubReaches {
 public:
  SubReaches(const SectionTable& table, double slope, double dx, std::size_t count)
      : table_(table), count_(count), timePerLength_(kRoutingStep / dx), reynoldsFactor_(1.0 / (slope * dx)) {
    // A dry sub-reach carries the limits of C and D as the flow goes to 0:
    // beta = 1, so C = c dt / dx with the celerity of the lowest segment, and D = 0.
    SectionTable::Cursor lowest;
    const double areaPerFlow = table.flowSegment(0.0, lowest).areaPerFlow;
    dryCourant_ = areaPerFlow > 0 ? timePerLength_ / areaPerFlow : 1.0;
    segmentUpperFlow_.fill(-1.0);  // no segment held yet
  }

  // Every sub-reach in steady flow q; returns the water they hold (ft3).
  double settle(double q) {
    double held = 0.0;
    for (std::size_t j = 0; j < count_; ++j) {
      numbersAt(q, j);
      lastInflow_[j] = q;
      lastOutflow_[j] = q;
      shortfall_[j] = 0.0;
      keep(j, q, q, scale_[j], courant_[j], reynolds_[j]);
      held += held_[j];
    }
    return held;
  }

  // Sweep s for the sub-reaches first..last: sub-reach `first` takes
  // `inflow` when it is the first of the reach, every other one the
  // outflow of the sub-reach above it. Adds the water each holds after its
  // step to the storage of the ordinate it routed (storage[s - j]) and
  // counts the outflows that came out negative.
  void sweep(std::size_t s, std::size_t first, std::size_t last, double inflow, std::vector<double>& storage,
             int& negatives) {
    // The new inflows, taken before any outflow of this sweep replaces them.
    for (std::size_t j = std::max<std::size_t>(first, 1); j <= last; ++j) inflow_[j] = lastOutflow_[j - 1];
    if (first == 0) inflow_[0] = inflow;
    // Todini's first estimate of the outflow (equation 46) gives the
    // reference flow, the mean of the new inflow and outflow (equation 45).
    for (std::size_t j = first; j <= last; ++j) {
      const double estimate = lastOutflow_[j] + (inflow_[j] - lastInflow_[j]);
      numbersAt(referenceOf(inflow_[j], estimate), j);
    }
    // The outflow at that reference flow refines it once.
    for (std::size_t j = first; j <= last; ++j) {
      inflowTerm_[j] = lastCourant_[j] * inflow_[j];
      reference_[j] = referenceOf(inflow_[j], outflowOf(j));
    }
    for (std::size_t j = first; j <= last; ++j) numbersAt(reference_[j], j);
    int counted = 0;
    double* const routed = storage.data() + s;
    for (std::size_t j = first; j <= last; ++j) {
      counted += finish(j);
      *(routed - j) += held_[j];
    }
    negatives += counted;
  }

  double lastOutflow(std::size_t j) const { return lastOutflow_[j]; }

 private:
  using Values = std::array<double, kMostSubReaches>;

  // scale, courant and reynolds of sub-reach j at reference flow q. At a
  // reference flow of at most the dry flow (an estimate that came out at or
  // below 0 in a sub-reach that still holds water) C and D take their
  // limits as the flow goes to 0, and the step keeps the volume as at any
  // other flow.
  void numbersAt(double q, std::size_t j) {
    if (!(q > kDryFlow)) {
      scale_[j] = 1.0;
      courant_[j] = dryCourant_;
      reynolds_[j] = 0.0;
      return;
    }
    if (!(segmentFlow_[j] <= q && q < segmentUpperFlow_[j])) holdSegment(q, j);
    const double courantPerWidth = q * timePerLength_;
    const double reynoldsPerSlope2 = q * q * reynoldsFactor_;
    const double above = q - segmentFlow_[j];
    const double area = segmentArea_[j] + above * segmentAreaPerFlow_[j];
    const double width = segmentWidth_[j] + above * segmentWidthPerFlow_[j];
    scale_[j] = area * width;
    courant_[j] = courantPerWidth * width;
    reynolds_[j] = reynoldsPerSlope2 * segmentAreaPerFlow_[j] * segmentAreaPerFlow_[j];
  }

  // Keeps the table segment of q with sub-reach j: its reference flow
  // seldom leaves a segment between two lookups, so most lookups need only
  // the two comparisons. Out of line, so the loops keep their registers.
  [[gnu::noinline]] void holdSegment(double q, std::size_t j) {
    const SectionTable::FlowSegment& segment = table_.flowSegment(q, cursor_[j]);
    segmentFlow_[j] = segment.flow;
    segmentUpperFlow_[j] = segment.upperFlow;
    segmentArea_[j] = segment.area;
    segmentWidth_[j] = segment.width;
    segmentAreaPerFlow_[j] = segment.areaPerFlow;
    segmentWidthPerFlow_[j] = segment.widthPerFlow;
  }

  static double referenceOf(double inflow, double outflow) { return 0.5 * (inflow + std::max(0.0, outflow)); }

  // Equation 52 at the numbers of sub-reach j, numerator and denominator
  // multiplied by A* B* and by C A B of the step's start.
  double outflowOf(std::size_t j) const {
    const double inflowTerm = inflowTerm_[j];
    const double courantAndReynolds = courant_[j] + reynolds_[j];
    return ((courantAndReynolds - scale_[j]) * inflowTerm + courant_[j] * carried_[j]) /
           ((courantAndReynolds + scale_[j]) * lastCourant_[j]);
  }

  // The step's outflow and the sub-reach's new state; returns 1 when the
  // outflow came out negative (the scheme's dip ahead of a wave entering a
  // nearly dry channel, where C + D < 1) and was set to 0.
  int finish(std::size_t j) {
    const double inflow = inflow_[j];
    const double inflowBefore = lastInflow_[j];
    const double outflowBefore = lastOutflow_[j];
    const double owed = shortfall_[j];
    // A dry sub-reach (its inflow and outflow at most the dry flow, nothing
    // owed to a clamped outflow) passes a dry inflow on.
    // (Joined with & rather than &&, over values read first: no branch to
    // mispredict.)
    const bool passes =
        (inflow <= kDryFlow) & (inflowBefore <= kDryFlow) & (outflowBefore <= kDryFlow) & (owed == 0.0);
    const double routed = outflowOf(j);
    const double scale = passes ? 1.0 : scale_[j];
    const double courant = passes ? dryCourant_ : courant_[j];
    const double reynolds = passes ? 0.0 : reynolds_[j];
    const bool negative = !passes & (routed < 0);
    // Where the outflow is set to 0, the water that 0 did not release stays
    // in the sub-reach: (1 + C + D) A B times the negative outflow, added
    // to the next step's terms, so the volume balance holds with 0.
    shortfall_[j] = negative ? (scale + courant + reynolds) * routed : 0.0;
    const double outflow = passes ? inflow : negative ? 0.0 : routed;
    keep(j, inflow, outflow, scale, courant, reynolds);
    return negative ? 1 : 0;
  }

  // The state after a step with the given flows and numbers: the terms of
  // the next step's start, (1 + C - D) A B I + (1 - C + D) A B O plus what
  // a clamped outflow owes, and the water the sub-reach holds (ft3): the
  // Muskingum storage of the step, K (e I + (1 - e) O) with K = dt / C and
  // e = (1 - D) / 2, less what is owed. It is the storage whose balance the
  // step keeps, so the inflow less the outflow is its change.
  void keep(std::size_t j, double inflow, double outflow, double scale, double courant, double reynolds) {
    lastInflow_[j] = inflow;
    lastOutflow_[j] = outflow;
    lastCourant_[j] = courant;
    carried_[j] = (scale + courant - reynolds) * inflow + (scale - courant + reynolds) * outflow + shortfall_[j];
    held_[j] = 0.5 * kRoutingStep * (carried_[j] / courant - inflow + outflow);
  }

  const SectionTable& table_;
  std::size_t count_;
  double timePerLength_;   // dt / dx
  double reynoldsFactor_;  // 1 / (S dx)
  double dryCourant_;      // C A B of a dry sub-reach, with A B taken as 1

  // The state of each sub-reach after its last step.
  Values lastInflow_{}, lastOutflow_{};
  Values lastCourant_{};  // C A B
  Values carried_{};      // the terms of the next step's start
  Values shortfall_{};    // what a clamped outflow owes: (1 + C + D) A B O, O < 0
  Values held_{};         // the water the sub-reach holds, ft3
  // The table segment of each one's last reference flow, and its values:
  // for segmentFlow <= q < segmentUpperFlow, A(q) = segmentArea + (q -
  // segmentFlow) segmentAreaPerFlow, and B(q) likewise.
  std::array<SectionTable::Cursor, kMostSubReaches> cursor_{};
  Values segmentFlow_{}, segmentUpperFlow_{};
  Values segmentArea_{}, segmentWidth_{}, segmentAreaPerFlow_{}, segmentWidthPerFlow_{};
  // The step under way: the new inflow, C A B of the step's start times it,
  // the refined reference flow, and the numbers at the last reference flow.
  Values inflow_{}, inflowTerm_{}, reference_{};
  Values scale_{}, courant_{}, reynolds_{};
};

}  // namespace

ChannelRoutingResult routeMuskingumCunge(const SectionTable& table, double lengthFt, double slope,
                                         const std::vector<double>& inflow) {
  const std::size_t n = inflow.size();
  const double peak = n ? *std::max_element(inflow.begin(), inflow.end()) : 0.0;
  if (peak <= 0) return unroutedResult(inflow);
  ChannelRoutingResult result;
  result.storage.assign(n, 0.0);
  const double base = *std::min_element(inflow.begin(), inflow.end());
  const double reference = base + (peak - base) / 2;
  SectionTable::Cursor cursor;
  const double c0 = table.celerityAtFlow(reference, cursor);
  const double b0 = table.widthAtFlow(reference, cursor);
  result.referenceFlow = reference;
  result.referenceCelerity = c0;
  // The sub-reach length of the HEC-HMS rule.
  const double dxStar = std::min(c0 * kRoutingStep, 0.5 * (c0 * kRoutingStep + reference / (b0 * slope * c0)));
  result.cells =
      static_cast<int>(std::min(static_cast<double>(kMostSubReaches), std::max(1.0, std::ceil(lengthFt / dxStar))));
  result.cellLength = lengthFt / result.cells;

  const std::size_t cells = static_cast<std::size_t>(result.cells);
  // About 16 kB of state: on the heap, not the caller's stack.
  const auto reaches = std::make_unique<SubReaches>(table, slope, result.cellLength, cells);
  result.storage[0] = reaches->settle(inflow[0]);
  result.outflow.assign(n, 0.0);
  result.outflow[0] = inflow[0];
  for (std::size_t s = 1; s + 1 < n + cells; ++s) {
    const std::size_t first = s >= n ? s - (n - 1) : 0;
    const std::size_t last = std::min(cells, s) - 1;
    reaches->sweep(s, first, last, s < n ? inflow[s] : 0.0, result.storage, result.negativeOutflows);
    if (s >= cells) result.outflow[s - (cells - 1)] = reaches->lastOutflow(cells - 1);
  }
  for (double& storage : result.storage) storage /= 43560.0;
  return result;
}

}  // namespace velmora::hec1
