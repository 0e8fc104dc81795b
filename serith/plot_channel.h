#pragma once

// PlotChannel: one line of a chart, as the series transfer draws a series
// into it. x is a date-time as its day count (core::DateTime::serial), y
// the value. An empty point is a gap: the line is broken at x.
//
// The caller owns the channel and keeps it alive for the length of the call
// that draws into it; a failure the channel raises ends that call.

namespace velmora::serith {

class PlotChannel {
 public:
  virtual ~PlotChannel() = default;

  // Removes every point.
  virtual void clear() = 0;
  virtual void addPoint(double x, double y) = 0;
  virtual void addEmptyPoint(double x) = 0;
};

}  // namespace velmora::serith
