#pragma once

// DiagramIndex: where the diagram's items lie, so that what is near a
// rectangle is found without a walk over every item. A grid of square
// cells, each listing the items that meet it: a rectangle (a node, a
// link's text) under every cell it covers, a line under the cells it runs
// through, as they were when they were put in. It holds plain pointers and
// knows nothing of the items: its owner (DiagramView) empties it whenever
// an item goes or moves and fills it again before the next question.

#include <QGraphicsItem>
#include <QHash>
#include <QLineF>
#include <QRectF>
#include <cstdint>
#include <vector>

namespace velmora::gui {

class DiagramIndex {
 public:
  // False until filled, and again after invalidate().
  bool isValid() const { return valid_; }
  void invalidate();
  // Empties the grid and marks it valid, to be filled with the inserts.
  void startOver();
  // Files an item. Ignored while the grid is not valid: the next fill
  // takes the item.
  void insert(const QGraphicsItem* item, const QRectF& area);
  void insert(const QGraphicsItem* item, const QLineF& line);
  // The items filed under a cell that `area` meets, each once, in no
  // particular order. They may lie near the area rather than on it:
  // callers test the exact geometry.
  std::vector<const QGraphicsItem*> itemsNear(const QRectF& area) const;

 private:
  void file(const QGraphicsItem* item, std::int64_t column, std::int64_t row);

  QHash<std::int64_t, std::vector<const QGraphicsItem*>> cells_;
  // Items too large to file cell by cell, near every area.
  std::vector<const QGraphicsItem*> everywhere_;
  bool valid_ = false;
};

}  // namespace velmora::gui
