#include "platform/qt/diagram/diagram_geometry.h"

#include <algorithm>

namespace velmora::gui {

bool lineMeetsRect(const QLineF& line, const QRectF& rect) {
  const QRectF box = rect.normalized();
  // The part of the segment inside the box, as the range of its parameter
  // t (0 at the first point, 1 at the last) between the box's sides.
  double enter = 0.0, leave = 1.0;
  const auto clip = [&](double towards, double room) {
    if (towards == 0) return room >= 0;
    const double t = room / towards;
    if (towards < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    return enter <= leave;
  };
  const double dx = line.dx(), dy = line.dy();
  return clip(-dx, line.p1().x() - box.left()) && clip(dx, box.right() - line.p1().x()) &&
         clip(-dy, line.p1().y() - box.top()) && clip(dy, box.bottom() - line.p1().y());
}

}  // namespace velmora::gui
