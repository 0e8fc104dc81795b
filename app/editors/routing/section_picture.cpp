#include "app/editors/routing/section_picture.h"

#include <QPainter>
#include <algorithm>

namespace velmora::editors {
namespace {

// The points each segment joins: left overbank 1 to the left bank, the
// left bank to the right bank, the right bank to right overbank 2.
constexpr std::array<std::pair<int, int>, 3> kSegments{{{0, 2}, {2, 5}, {5, 7}}};

}  // namespace

SectionPicture::SectionPicture(QWidget* parent) : QWidget(parent) {
  setMinimumSize(sizeHint());
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(true);
}

void SectionPicture::setPoints(const std::array<double, 8>& stations, const std::array<double, 8>& elevations) {
  stations_ = stations;
  elevations_ = elevations;
  update();
}

void SectionPicture::setMarker(int point) {
  marker_ = point;
  update();
}

void SectionPicture::setRedSegment(int segment) {
  redSegment_ = segment;
  update();
}

void SectionPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = QRectF(rect()).adjusted(10, 10, -10, -10);
  const auto [lowStation, highStation] = std::minmax_element(stations_.begin(), stations_.end());
  const auto [lowElevation, highElevation] = std::minmax_element(elevations_.begin(), elevations_.end());
  const double xMin = *lowStation, xMax = *highStation, yMin = *lowElevation, yMax = *highElevation;
  auto point = [&](int i) {
    // A section without extent is drawn as a level line across the picture.
    const double x = xMax > xMin ? (stations_[i] - xMin) / (xMax - xMin) : i / 7.0;
    const double y = yMax > yMin ? (elevations_[i] - yMin) / (yMax - yMin) : 0.5;
    return QPointF(area.left() + x * area.width(), area.bottom() - y * area.height());
  };
  const QColor text = palette().color(QPalette::WindowText);
  for (int segment = 0; segment < 3; ++segment) {
    painter.setPen(QPen(segment == redSegment_ ? QColor(Qt::red) : text, segment == redSegment_ ? 2 : 1));
    for (int i = kSegments[segment].first; i < kSegments[segment].second; ++i) painter.drawLine(point(i), point(i + 1));
  }
  if (marker_ >= 0 && marker_ < 8) {
    painter.setPen(QPen(QColor(Qt::blue), 2));
    painter.drawEllipse(point(marker_), 4, 4);
  }
}

}  // namespace velmora::editors
