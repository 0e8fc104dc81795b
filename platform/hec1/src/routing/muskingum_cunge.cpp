#include "platform/hec1/src/routing/muskingum_cunge.h"

#include <algorithm>
#include <cmath>

namespace velmora::hec1 {
namespace {

// A sub-reach whose flows are at most this (cfs) is dry; below it as a
// reference flow, C and D take their limits at no flow.
constexpr double kDryFlow = 0.001;

// The Courant and cell Reynolds numbers at a reference flow q, where the
// table gives the flow area A, top width B and dA/dQ = 1/c (Todini's
// equations 49-51, correcting factor beta = c A / q):
//     C = c dt / (beta dx) = q dt / (A dx)
//     D = q / (beta B S c dx) = q^2 (dA/dQ)^2 / (A B S dx)
// Both are kept multiplied by A B, which lets a step end in one division.
struct Numbers {
  double scale = 1.0;     // A B
  double courant = 0.0;   // C A B
  double reynolds = 0.0;  // D A B
};

// A sub-reach between two ordinates: its last inflow and outflow, and
// C and D of its last step as the products the next step needs.
struct SubReach {
  double lastInflow = 0.0;
  double lastOutflow = 0.0;
  double courant = 1.0;        // C A B
  double inflowWeight = 1.0;   // (1 + C - D) A B
  double outflowWeight = 1.0;  // (1 - C + D) A B
  // Where the last outflow came out negative and was set to 0, the water
  // that 0 did not release stays in the sub-reach: (1 + C + D) A B times
  // the negative outflow, added to the next step's terms.
  double shortfall = 0.0;
  SectionTable::Cursor reference;  // segment of the reference flow

  void keep(const Numbers& numbers) {
    courant = numbers.courant;
    inflowWeight = numbers.scale + numbers.courant - numbers.reynolds;
    outflowWeight = numbers.scale - numbers.courant + numbers.reynolds;
  }
  // The terms of the next step's start.
  double carried() const { return inflowWeight * lastInflow + outflowWeight * lastOutflow + shortfall; }
  // A sub-reach whose inflow and outflow are at most the dry flow and that
  // owes no water to a clamped outflow holds next to nothing.
  bool dry() const { return lastInflow <= kDryFlow && lastOutflow <= kDryFlow && shortfall == 0.0; }
  // The water the sub-reach holds (ft3): the Muskingum storage of its last
  // step, K (e I + (1 - e) O) with K = dt / C and e = (1 - D) / 2, less what
  // a clamped outflow owes. It is the storage whose balance the step keeps,
  // so the inflow less the outflow is its change at every ordinate.
  double storage() const { return 0.5 * kRoutingStep * (carried() / courant - lastInflow + lastOutflow); }
};

class TodiniStep {
 public:
  TodiniStep(const SectionTable& table, double slope, double dx)
      : table_(table), timePerLength_(kRoutingStep / dx), reynoldsFactor_(1.0 / (slope * dx)) {
    // A dry sub-reach carries the limits of C and D as the flow goes to 0:
    // beta = 1, so C = c dt / dx with the celerity of the lowest segment, and D = 0.
    SectionTable::Cursor lowest;
    const double areaPerFlow = table.flowSegment(0.0, lowest).areaPerFlow;
    dry_.courant = areaPerFlow > 0 ? timePerLength_ / areaPerFlow : 1.0;
  }

  Numbers at(double q, SectionTable::Cursor& cursor) const {
    // The products that do not need the table first, so that they are ready
    // when the segment is.
    const double courantPerWidth = q * timePerLength_;
    const double reynoldsPerSlope2 = q * q * reynoldsFactor_;
    const SectionTable::FlowSegment& segment = table_.flowSegment(q, cursor);
    const double above = q - segment.flow;
    const double area = segment.area + above * segment.areaPerFlow;
    const double width = segment.width + above * segment.widthPerFlow;
    Numbers numbers;
    numbers.scale = area * width;
    numbers.courant = courantPerWidth * width;
    numbers.reynolds = reynoldsPerSlope2 * segment.areaPerFlow * segment.areaPerFlow;
    return numbers;
  }

  // The state of a sub-reach in steady flow q.
  void settle(SubReach& reach, double q) const {
    reach.lastInflow = q;
    reach.lastOutflow = q;
    reach.shortfall = 0.0;
    reach.keep(numbersAt(q, reach.reference));
  }

  // Routes one ordinate through the sub-reach, given its new inflow; returns
  // the new outflow. A negative outflow (the scheme's dip ahead of a wave
  // entering a nearly dry channel, where C + D < 1) is set to 0 and counted.
  double route(SubReach& reach, double inflow, int& negatives) const {
    if (inflow <= kDryFlow && reach.dry()) return passThrough(reach, inflow);
    // The terms of the step's start, the same in both passes.
    const double carried = reach.carried();
    const double inflowTerm = reach.courant * inflow;
    // Todini's first estimate of the outflow (equation 46), then one
    // refinement with the outflow that estimate gives.
    const double estimate = reach.lastOutflow + (inflow - reach.lastInflow);
    Numbers numbers = numbersAt(referenceOf(inflow, estimate), reach.reference);
    const double refined = outflowOf(reach, inflowTerm, carried, numbers);
    numbers = numbersAt(referenceOf(inflow, refined), reach.reference);
    return finish(reach, inflow, outflowOf(reach, inflowTerm, carried, numbers), numbers, negatives);
  }

 private:
  // At a reference flow of at most the dry flow (an estimate that came out
  // at or below 0 in a sub-reach that still holds water) C and D take their
  // limits as the flow goes to 0, and the step keeps the volume as at any
  // other flow.
  Numbers numbersAt(double q, SectionTable::Cursor& cursor) const { return q > kDryFlow ? at(q, cursor) : dry_; }
  // The reference flow: the mean of the new inflow and outflow (equation 45).
  static double referenceOf(double inflow, double outflow) { return 0.5 * (inflow + std::max(0.0, outflow)); }
  // Equation 52, numerator and denominator multiplied by A* B* and by
  // C A B of the step's start (inflowTerm is C A B times the new inflow).
  static double outflowOf(const SubReach& reach, double inflowTerm, double carried, const Numbers& numbers) {
    const double courantAndReynolds = numbers.courant + numbers.reynolds;
    return ((courantAndReynolds - numbers.scale) * inflowTerm + numbers.courant * carried) /
           ((courantAndReynolds + numbers.scale) * reach.courant);
  }
  double passThrough(SubReach& reach, double inflow) const {
    reach.lastInflow = inflow;
    reach.lastOutflow = inflow;
    reach.shortfall = 0.0;
    reach.keep(dry_);
    return inflow;
  }
  static double finish(SubReach& reach, double inflow, double outflow, const Numbers& numbers, int& negatives) {
    if (outflow < 0) {
      // The volume balance of equation 52 then holds with an outflow of 0.
      reach.shortfall = (numbers.scale + numbers.courant + numbers.reynolds) * outflow;
      outflow = 0.0;
      ++negatives;
    } else {
      reach.shortfall = 0.0;
    }
    reach.lastInflow = inflow;
    reach.lastOutflow = outflow;
    reach.keep(numbers);
    return outflow;
  }

  const SectionTable& table_;
  double timePerLength_;   // dt / dx
  double reynoldsFactor_;  // 1 / (S dx)
  Numbers dry_;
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
  result.cells = static_cast<int>(std::min(100.0, std::max(1.0, std::ceil(lengthFt / dxStar))));
  result.cellLength = lengthFt / result.cells;
  const double dx = result.cellLength;

  const TodiniStep step(table, slope, dx);
  const std::size_t cells = static_cast<std::size_t>(result.cells);
  std::vector<SubReach> reaches(cells);
  for (SubReach& reach : reaches) step.settle(reach, inflow[0]);
  // node[j] is the latest flow at the upstream end of sub-reach j.
  std::vector<double> node(cells + 1, inflow[0]);
  result.outflow.assign(n, 0.0);
  result.outflow[0] = inflow[0];
  for (const SubReach& reach : reaches) result.storage[0] += reach.storage();

  // Sub-reach j routes ordinate i in sweep s = i + j, from the flow that
  // sub-reach j - 1 routed to ordinate i in the sweep before. Taken from
  // the downstream end, the sub-reaches of one sweep do not wait for each
  // other, and every flow is the one a reach-by-reach pass would give.
  for (std::size_t s = 1; s + 1 < n + cells; ++s) {
    if (s < n) node[0] = inflow[s];
    const std::size_t first = s >= n ? s - (n - 1) : 0;
    const std::size_t last = std::min(cells, s) - 1;
    for (std::size_t j = last + 1; j-- > first;) {
      SubReach& reach = reaches[j];
      node[j + 1] = step.route(reach, node[j], result.negativeOutflows);
      result.storage[s - j] += reach.storage();
    }
    if (s >= cells) result.outflow[s - (cells - 1)] = node[cells];
  }
  for (double& storage : result.storage) storage /= 43560.0;
  return result;
}

}  // namespace velmora::hec1
