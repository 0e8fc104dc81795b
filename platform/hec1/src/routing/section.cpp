#include "platform/hec1/src/routing/section.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/fortran_format.h"
#include "platform/hec1/src/diagnostics/diagnostics.h"

namespace velmora::hec1 {
namespace {

constexpr double kManning = 1.486;

double manningFlow(double n, double area, double perimeter, double slope) {
  if (area <= 0 || perimeter <= 0) return 0.0;
  return kManning / n * area * std::pow(area / perimeter, 2.0 / 3.0) * std::sqrt(slope);
}

struct Wetted {
  double area = 0.0, perimeter = 0.0, width = 0.0;
};

// The part of the ground segment from a to b that lies below the water
// surface ws.
void addSegment(double xa, double ya, double xb, double yb, double ws, Wetted& wetted) {
  if (ya >= ws && yb >= ws) return;
  if (ya < ws && yb < ws) {
    wetted.area += (xb - xa) * (ws - 0.5 * (ya + yb));
    wetted.perimeter += std::hypot(xb - xa, yb - ya);
    wetted.width += xb - xa;
    return;
  }
  // One end is below: the submerged part is a triangle up to the crossing.
  const double xc = xa + (ws - ya) / (yb - ya) * (xb - xa);
  const double xLow = ya < ws ? xa : xb;
  const double yLow = std::min(ya, yb);
  const double width = std::fabs(xc - xLow);
  const double depth = ws - yLow;
  wetted.area += 0.5 * width * depth;
  wetted.perimeter += std::hypot(width, depth);
  wetted.width += width;
}

}  // namespace

ChannelGeometry::ChannelGeometry(const ChannelSpec& spec) : spec_(spec) {
  if (spec_.shape == ChannelShape::EightPoint) {
    minElevation_ = *std::min_element(spec_.section.y.begin(), spec_.section.y.end());
  }
  if (spec_.shape == ChannelShape::Circular) {
    // Q(y) of a pipe rises to a maximum just below full and falls after it;
    // a golden-section search over the upper half finds it.
    const double d = spec_.widthFt;
    double a = 0.5 * d, b = d;
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double c = b - ratio * (b - a), e = a + ratio * (b - a);
    for (int k = 0; k < 200 && b - a > 1e-12 * d; ++k) {
      if (atDepth(c).flow > atDepth(e).flow) {
        b = e;
      } else {
        a = c;
      }
      c = b - ratio * (b - a);
      e = a + ratio * (b - a);
    }
    capacityDepth_ = 0.5 * (a + b);
    capacityFlow_ = atDepth(capacityDepth_).flow;
  }
}

double ChannelGeometry::lowerEndDepth() const {
  return std::min(spec_.section.y.front(), spec_.section.y.back()) - minElevation_;
}

SectionState ChannelGeometry::atDepth(double y) const {
  SectionState state;
  if (y <= 0) return state;
  const double s = spec_.slope;
  switch (spec_.shape) {
    case ChannelShape::Trapezoid: {
      const double w = spec_.widthFt, z = spec_.sideSlope;
      state.area = (w + z * y) * y;
      state.topWidth = w + 2 * z * y;
      state.flow = manningFlow(spec_.manningN, state.area, w + 2 * y * std::sqrt(1 + z * z), s);
      break;
    }
    case ChannelShape::Deep: {
      const double w = spec_.widthFt;
      state.area = w * y;
      state.topWidth = w;
      state.flow = manningFlow(spec_.manningN, state.area, w + 2 * y, s);
      break;
    }
    case ChannelShape::Circular: {
      const double d = spec_.widthFt;
      const double depth = std::min(y, d);
      const double theta = 2 * std::acos(std::clamp(1 - 2 * depth / d, -1.0, 1.0));
      state.area = d * d / 8 * (theta - std::sin(theta));
      state.topWidth = d * std::sin(theta / 2);
      state.flow = manningFlow(spec_.manningN, state.area, d * theta / 2, s);
      break;
    }
    case ChannelShape::EightPoint: {
      const EightPointSection& section = spec_.section;
      const double ws = minElevation_ + y;
      Wetted parts[3];
      for (int k = 0; k < 7; ++k) {
        const int part = k < 2 ? 0 : k < 5 ? 1 : 2;
        addSegment(section.x[static_cast<std::size_t>(k)], section.y[static_cast<std::size_t>(k)],
                   section.x[static_cast<std::size_t>(k + 1)], section.y[static_cast<std::size_t>(k + 1)], ws,
                   parts[part]);
      }
      // Vertical walls at the end points above the ground there.
      if (ws > section.y.front()) parts[0].perimeter += ws - section.y.front();
      if (ws > section.y.back()) parts[2].perimeter += ws - section.y.back();
      const double n[3] = {section.nLeft, section.nChannel, section.nRight};
      for (int part = 0; part < 3; ++part) {
        state.area += parts[part].area;
        state.topWidth += parts[part].width;
        state.flow += manningFlow(n[part], parts[part].area, parts[part].perimeter, s);
      }
      break;
    }
  }
  return state;
}

double ChannelGeometry::depthForFlow(double q) const {
  if (q <= 0) return 0.0;
  double low = 0.0;
  double high = isPipe() ? capacityDepth_ : 1.0;
  if (!isPipe()) {
    for (int k = 0; k < 80 && atDepth(high).flow < q; ++k) high *= 2;
  }
  for (int k = 0; k < 200 && high - low > 1e-9 * high; ++k) {
    const double mid = 0.5 * (low + high);
    if (atDepth(mid).flow < q) {
      low = mid;
    } else {
      high = mid;
    }
  }
  return 0.5 * (low + high);
}

SectionTable::SectionTable(const ChannelGeometry& geometry, double peakFlow, std::vector<std::string>& warnings,
                           const std::string& station) {
  double target = 1.5 * peakFlow;
  if (geometry.isPipe()) {
    if (peakFlow > geometry.pipeCapacity()) {
      warnings.push_back(stationMessage(station, "PEAK INFLOW " + base::formatDecimals(peakFlow, 1) +
                                                     " CFS EXCEEDS THE PIPE CAPACITY " +
                                                     base::formatDecimals(geometry.pipeCapacity(), 1) + " CFS"));
    }
    target = std::min(target, geometry.pipeCapacity());
  }
  const double top = geometry.isPipe() && target >= geometry.pipeCapacity() ? geometry.pipeCapacityDepth()
                                                                            : geometry.depthForFlow(target);
  for (int k = 0; k <= kIntervals; ++k) {
    const double y = top * k / kIntervals;
    const SectionState state = geometry.atDepth(y);
    depth_.push_back(y);
    area_.push_back(state.area);
    width_.push_back(state.topWidth);
    flow_.push_back(state.flow);
  }
  // Top width at depth 0 is the limit from above (a flat bottom has width).
  width_[0] = geometry.atDepth(top * 1e-9).topWidth;
  for (std::size_t k = 0; k + 1 < flow_.size(); ++k) {
    const double da = area_[k + 1] - area_[k];
    celerity_.push_back(da > 0 ? (flow_[k + 1] - flow_[k]) / da : 0.0);
  }
  for (std::size_t k = 0; k + 1 < flow_.size(); ++k) {
    const double dq = flow_[k + 1] - flow_[k];
    FlowSegment segment;
    segment.flow = flow_[k];
    segment.upperFlow = k + 2 < flow_.size() ? flow_[k + 1] : std::numeric_limits<double>::infinity();
    segment.area = area_[k];
    segment.width = width_[k];
    segment.areaPerFlow = dq > 0 ? (area_[k + 1] - area_[k]) / dq : 0.0;
    segment.widthPerFlow = dq > 0 ? (width_[k + 1] - width_[k]) / dq : 0.0;
    segments_.push_back(segment);
  }
  segmentCount_ = segments_.size();
  areaOfFlow_ = PiecewiseLinear(flow_, area_, PiecewiseLinear::Outside::Extend, PiecewiseLinear::Outside::Extend);
  widthOfFlow_ = PiecewiseLinear(flow_, width_, PiecewiseLinear::Outside::Hold, PiecewiseLinear::Outside::Extend);
  flowOfArea_ = PiecewiseLinear(area_, flow_, PiecewiseLinear::Outside::Extend, PiecewiseLinear::Outside::Extend);
}

std::size_t SectionTable::segmentNear(double q, std::size_t k) const {
  auto holds = [&](std::size_t m) { return segments_[m].flow <= q && q < segments_[m].upperFlow; };
  if (k + 1 < segments_.size() && holds(k + 1)) return k + 1;
  if (k > 0 && holds(k - 1)) return k - 1;
  // The last segment whose start is at or below q; the first one below the table.
  const auto above = std::upper_bound(segments_.begin(), segments_.end(), q,
                                      [](double value, const FlowSegment& segment) { return value < segment.flow; });
  return above == segments_.begin() ? 0 : static_cast<std::size_t>(above - segments_.begin()) - 1;
}

double SectionTable::celerityAtFlow(double q, Cursor& cursor) const {
  return celerity_[areaOfFlow_.segmentAt(q, cursor)];
}

double SectionTable::largestCelerityUpTo(double q) const {
  double largest = 0.0;
  for (std::size_t k = 0; k + 1 < flow_.size(); ++k) {
    if (k > 0 && flow_[k] >= q) break;
    const double da = area_[k + 1] - area_[k];
    if (da > 0) largest = std::max(largest, (flow_[k + 1] - flow_[k]) / da);
  }
  return largest;
}

}  // namespace velmora::hec1
