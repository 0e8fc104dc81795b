#pragma once
// Channel sections of kinematic-wave and Muskingum-Cunge routing: the
// standard shapes (TRAP, DEEP as a rectangle, CIRC) and the eight-point
// section, described by their exact geometry and Manning's equation
//     Q = 1.486/n * A * (A/P)^(2/3) * sqrt(S),
// and tabulated at 201 depths from 0 to the depth carrying 1.5 times the
// peak inflow.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/hec1/src/model/piecewise_linear.h"
#include "platform/hec1/src/model/routing_spec.h"

namespace velmora::hec1 {

struct SectionState {
  double area = 0.0;      // ft2
  double topWidth = 0.0;  // ft
  double flow = 0.0;      // cfs
};

// The geometry of one channel; depth measured from the lowest point.
class ChannelGeometry {
 public:
  explicit ChannelGeometry(const ChannelSpec& spec);

  SectionState atDepth(double depth) const;
  // The depth at which the flow is q, by bisection to 1e-6 relative
  // (q must be reachable: for a pipe at most its capacity).
  double depthForFlow(double q) const;

  bool isPipe() const { return spec_.shape == ChannelShape::Circular; }
  // A pipe's largest flow and the depth where it occurs (near 0.938 D).
  double pipeCapacity() const { return capacityFlow_; }
  double pipeCapacityDepth() const { return capacityDepth_; }
  // Eight-point section: depth of the lower end point above the lowest point.
  double lowerEndDepth() const;

 private:
  ChannelSpec spec_;
  double minElevation_ = 0.0;
  double capacityDepth_ = 0.0;
  double capacityFlow_ = 0.0;
};

class SectionTable {
 public:
  static constexpr int kIntervals = 200;

  // Tabulates the section up to the depth of 1.5 * peak (a pipe: at most to
  // its capacity). Notes for the listing are appended to `warnings`.
  SectionTable(const ChannelGeometry& geometry, double peakFlow, std::vector<std::string>& warnings,
               const std::string& station);

  using Cursor = PiecewiseLinear::Cursor;
  double areaAtFlow(double q, Cursor& cursor) const { return areaOfFlow_.at(q, cursor); }
  double widthAtFlow(double q, Cursor& cursor) const { return widthOfFlow_.at(q, cursor); }
  double flowAtArea(double a, Cursor& cursor) const { return flowOfArea_.at(a, cursor); }

  // One segment of the table between two levels, in the form the routing
  // steps evaluate: for flow <= q < upperFlow, A(q) = area + (q - flow) *
  // areaPerFlow and B(q) = width + (q - flow) * widthPerFlow; areaPerFlow
  // is dA/dQ, the reciprocal of the segment celerity. The last segment's
  // upperFlow is infinite: above the top it extends.
  struct FlowSegment {
    double flow = 0.0;
    double upperFlow = 0.0;
    double area = 0.0;
    double width = 0.0;
    double areaPerFlow = 0.0;
    double widthPerFlow = 0.0;
  };
  // The segment that holds q >= 0. The cursor's segment is tried first,
  // inline: a caller's flow seldom leaves it between two lookups.
  const FlowSegment& flowSegment(double q, Cursor& cursor) const {
    if (cursor.segment < segmentCount_) {
      const FlowSegment& hinted = segments_[cursor.segment];
      if (hinted.flow <= q && q < hinted.upperFlow) return hinted;
    }
    cursor.segment = segmentNear(q, std::min(cursor.segment, segmentCount_ - 1));
    return segments_[cursor.segment];
  }

  // dQ/dA of the table segment that holds q.
  double celerityAtFlow(double q, Cursor& cursor) const;
  // The largest segment celerity for flows up to q.
  double largestCelerityUpTo(double q) const;
  double topDepth() const { return depth_.back(); }

 private:
  // The segment that holds q, searched from segment k outwards.
  std::size_t segmentNear(double q, std::size_t k) const;

  std::vector<FlowSegment> segments_;
  std::size_t segmentCount_ = 0;
  std::vector<double> depth_, area_, width_, flow_;
  std::vector<double> celerity_;  // per segment
  PiecewiseLinear areaOfFlow_, widthOfFlow_, flowOfArea_;
};

}  // namespace velmora::hec1
