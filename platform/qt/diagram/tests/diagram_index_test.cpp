// The index of the diagram's places: what it finds near an area, lines by
// the cells they cross, and nothing once it is emptied.

#include "platform/qt/diagram/diagram_index.h"

#include <gtest/gtest.h>

#include <QGraphicsRectItem>
#include <algorithm>

namespace velmora::gui {
namespace {

bool finds(const DiagramIndex& index, const QRectF& area, const QGraphicsItem* item) {
  const std::vector<const QGraphicsItem*> near = index.itemsNear(area);
  return std::find(near.begin(), near.end(), item) != near.end();
}

TEST(DiagramIndex, FindsRectanglesAndLinesNearAnAreaAndNothingFar) {
  QGraphicsRectItem node, far, diagonal, huge;
  DiagramIndex index;
  index.insert(&node, QRectF(0, 0, 900, 900));  // not valid yet: not filed
  EXPECT_FALSE(index.isValid());
  EXPECT_TRUE(index.itemsNear(QRectF(0, 0, 10, 10)).empty());

  index.startOver();
  index.insert(&node, QRectF(3000, 3000, 900, 900));
  index.insert(&far, QRectF(90000, 90000, 900, 900));
  index.insert(&diagonal, QLineF(0, 0, 40000, 30000));
  index.insert(&huge, QLineF(0, 0, 1.0e9, 1.0e9));  // near everything
  struct Case {
    QRectF area;
    bool node, far, diagonal;
  } cases[] = {
      {QRectF(3500, 3500, 100, 100), true, false, true},   // the line crosses the node's cell
      {QRectF(20000, 15000, 50, 50), false, false, true},  // a cell on the line's way
      {QRectF(20000, 2000, 50, 50), false, false, false},  // well off the line
      {QRectF(90500, 90500, 10, 10), false, true, false},
      {QRectF(-1.0e7, -1.0e7, 2.0e7, 2.0e7), true, true, true},  // an area too large to walk: everything
  };
  for (const Case& c : cases) {
    EXPECT_EQ(finds(index, c.area, &node), c.node) << c.area.x();
    EXPECT_EQ(finds(index, c.area, &far), c.far) << c.area.x();
    EXPECT_EQ(finds(index, c.area, &diagonal), c.diagonal) << c.area.x();
    EXPECT_TRUE(finds(index, c.area, &huge)) << c.area.x();
  }
  const std::vector<const QGraphicsItem*> once = index.itemsNear(QRectF(0, 0, 10000, 10000));
  EXPECT_EQ(std::count(once.begin(), once.end(), &diagonal), 1) << "each item once";

  index.invalidate();
  EXPECT_FALSE(index.isValid());
  EXPECT_TRUE(index.itemsNear(QRectF(3500, 3500, 100, 100)).empty());
}

}  // namespace
}  // namespace velmora::gui
