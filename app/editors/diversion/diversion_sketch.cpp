/*
 * Draws a small hydrograph picture in fractions of its area and lays the line groups chosen by
 * DiversionSketchState over it. setState repaints only when the state changes, and paintEvent
 * finds where the curve crosses the maximum flow before it draws the groups that depend on those
 * crossings.
 */
#include "app/editors/diversion/diversion_sketch.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace velmora::editors {
namespace {

// The hydrograph as fractions of the picture: time 0 to 1, flow 0 to its
// peak 1 at kPeakTime.
constexpr double kPeakTime = 0.35;
// Both factors equal 1 at t = kPeakTime, so the curve peaks at exactly 1 there; at t = 0 it gives
// 0.
double flowAt(double t) { return std::pow(t / kPeakTime, 3.0) * std::exp(3.0 * (1.0 - t / kPeakTime)); }

constexpr double kMaximum = 0.55;  // the maximum flow before diverting

}  // namespace

DiversionSketch::DiversionSketch(QWidget* parent) : QWidget(parent) {
  setMinimumSize(sizeHint());
  setFocusPolicy(Qt::NoFocus);
}

void DiversionSketch::setState(const DiversionSketchState& state) {
  if (state == state_) return;
  state_ = state;
  update();
}

void DiversionSketch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The margins leave room for the axes and for the pointer's arrowhead, which reaches 6 pixels
  // past the right edge.
  const QRectF area = QRectF(rect()).adjusted(12, 8, -8, -12);
  auto point = [&](double t, double flow) {
    return QPointF(area.left() + t * area.width(), area.bottom() - flow * area.height());
  };
  const double maximum = kMaximum;

  painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
  painter.drawLine(area.bottomLeft(), area.topLeft());
  painter.drawLine(area.bottomLeft(), area.bottomRight());

  QPainterPath curve(point(0, 0));
  for (int i = 1; i <= 60; ++i) curve.lineTo(point(i / 60.0, flowAt(i / 60.0)));
  painter.drawPath(curve);

  // Where the hydrograph rises through and falls back below the maximum.
  double rise = kPeakTime, fall = kPeakTime;
  // The backward scan leaves rise at the smallest sampled t whose flow reaches the maximum, and
  // the forward scan leaves fall at the largest. If no sample reaches it, both stay at kPeakTime.
  for (int i = 600; i >= 0; --i) {
    const double t = i / 600.0;
    if (flowAt(t) >= maximum) rise = t;
  }
  for (int i = 0; i <= 600; ++i) {
    const double t = i / 600.0;
    if (flowAt(t) >= maximum) fall = t;
  }

  if (state_.constantDiversion) {
    painter.setPen(QPen(QColor(0, 0, 192), 1));
    // 24 vertical strokes sit at the centres of equal slices between rise and fall, each running
    // from the maximum up to the curve.
    for (int i = 0; i < 24; ++i) {
      const double t = rise + (fall - rise) * (i + 0.5) / 24.0;
      painter.drawLine(point(t, maximum), point(t, flowAt(t)));
    }
  }
  if (state_.noAction) {
    painter.setPen(QPen(QColor(0, 0, 192), 2));
    painter.drawLine(point(rise, maximum), point(fall, maximum));
    painter.setPen(QPen(QColor(192, 0, 0), 1, Qt::DashLine));
    painter.drawLine(point(rise, 0), point(rise, maximum));
  }
  if (state_.action) {
    painter.setPen(QPen(QColor(0, 0, 192), 2));
    painter.drawLine(point(fall, 0), point(fall, maximum));
  }
  if (state_.maxFlowPointer) {
    painter.setPen(QPen(QColor(192, 0, 0), 1));
    const QPointF from = point(0, maximum);
    const QPointF to(area.right() + 6, from.y());
    painter.drawLine(from, to);
    painter.drawLine(to, to + QPointF(-5, -4));
    painter.drawLine(to, to + QPointF(-5, 4));
    painter.drawLine(from + QPointF(0, -4), from + QPointF(0, 4));
    painter.drawLine(point(kPeakTime, maximum), point(kPeakTime, 1.0));
  }
}

}  // namespace velmora::editors
