#include "platform/qt/diagram/diagram_index.h"

#include <algorithm>

#include "platform/qt/diagram/diagram_geometry.h"

namespace velmora::gui {

namespace {

// The cell's side, twips: about a node and its gap to the next.
constexpr double kCell = 2000.0;
// Larger rectangles or longer lines go to the list of items near every
// area, which keeps a far-flung item from filling the grid.
constexpr std::int64_t kMostCells = 4096;

std::int64_t keyOf(std::int64_t column, std::int64_t row) { return column * 4000000007LL + row; }

}  // namespace

void DiagramIndex::invalidate() {
  valid_ = false;
  cells_.clear();
  everywhere_.clear();
}

void DiagramIndex::startOver() {
  invalidate();
  valid_ = true;
}

void DiagramIndex::file(const QGraphicsItem* item, std::int64_t column, std::int64_t row) {
  std::vector<const QGraphicsItem*>& cell = cells_[keyOf(column, row)];
  if (cell.empty() || cell.back() != item) cell.push_back(item);
}

void DiagramIndex::insert(const QGraphicsItem* item, const QRectF& area) {
  if (!valid_ || item == nullptr) return;
  if (grid_cells::cellsOf(area, kCell) > kMostCells) {
    everywhere_.push_back(item);
    return;
  }
  grid_cells::forEachCellOf(area, kCell, [&](std::int64_t column, std::int64_t row) { file(item, column, row); });
}

void DiagramIndex::insert(const QGraphicsItem* item, const QLineF& line) {
  if (!valid_ || item == nullptr) return;
  if (grid_cells::cellsAlong(line, kCell) > kMostCells) {
    everywhere_.push_back(item);
    return;
  }
  grid_cells::forEachCellAlong(line, kCell, [&](std::int64_t column, std::int64_t row) { file(item, column, row); });
}

std::vector<const QGraphicsItem*> DiagramIndex::itemsNear(const QRectF& area) const {
  std::vector<const QGraphicsItem*> near(everywhere_);
  if (grid_cells::cellsOf(area, kCell) > kMostCells) {
    // An area this large: every item filed.
    for (const std::vector<const QGraphicsItem*>& cell : cells_) near.insert(near.end(), cell.begin(), cell.end());
  } else {
    grid_cells::forEachCellOf(area, kCell, [&](std::int64_t column, std::int64_t row) {
      const auto found = cells_.constFind(keyOf(column, row));
      if (found != cells_.constEnd()) near.insert(near.end(), found->begin(), found->end());
    });
  }
  std::sort(near.begin(), near.end());
  near.erase(std::unique(near.begin(), near.end()), near.end());
  return near;
}

}  // namespace velmora::gui
