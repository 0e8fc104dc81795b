#include "platform/qt/diagram/diagram_index.h"

#include <algorithm>
#include <cmath>

namespace velmora::gui {

namespace {

// The cell's side, twips: about a node and its gap to the next.
constexpr double kCell = 2000.0;
// Larger rectangles or longer lines go to the list of items near every
// area, which keeps a far-flung item from filling the grid.
constexpr std::int64_t kMostCells = 4096;

std::int64_t cellOf(double twips) {
  const double index = std::floor(twips / kCell);
  // Far beyond any diagram; clamped so that the conversion cannot overflow.
  return static_cast<std::int64_t>(std::fmax(-1.0e9, std::fmin(1.0e9, index)));
}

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
  const QRectF box = area.normalized();
  const std::int64_t left = cellOf(box.left()), right = cellOf(box.right());
  const std::int64_t top = cellOf(box.top()), bottom = cellOf(box.bottom());
  if ((right - left + 1) * (bottom - top + 1) > kMostCells) {
    everywhere_.push_back(item);
    return;
  }
  for (std::int64_t column = left; column <= right; ++column) {
    for (std::int64_t row = top; row <= bottom; ++row) file(item, column, row);
  }
}

void DiagramIndex::insert(const QGraphicsItem* item, const QLineF& line) {
  if (!valid_ || item == nullptr) return;
  // A walk from cell to cell along the line, through every cell it crosses.
  const double x0 = line.p1().x() / kCell, y0 = line.p1().y() / kCell;
  const double dx = line.dx() / kCell, dy = line.dy() / kCell;
  std::int64_t column = cellOf(line.p1().x()), row = cellOf(line.p1().y());
  const std::int64_t lastColumn = cellOf(line.p2().x()), lastRow = cellOf(line.p2().y());
  const std::int64_t cells = std::abs(lastColumn - column) + std::abs(lastRow - row) + 1;
  if (cells > kMostCells) {
    everywhere_.push_back(item);
    return;
  }
  const std::int64_t stepColumn = dx > 0 ? 1 : -1, stepRow = dy > 0 ? 1 : -1;
  // The part of the line walked when it reaches the next column or row.
  double nextColumnAt = dx != 0 ? (static_cast<double>(column + (dx > 0 ? 1 : 0)) - x0) / dx : HUGE_VAL;
  double nextRowAt = dy != 0 ? (static_cast<double>(row + (dy > 0 ? 1 : 0)) - y0) / dy : HUGE_VAL;
  const double columnEvery = dx != 0 ? std::fabs(1 / dx) : HUGE_VAL;
  const double rowEvery = dy != 0 ? std::fabs(1 / dy) : HUGE_VAL;
  file(item, column, row);
  for (std::int64_t walked = 1; walked < cells && (column != lastColumn || row != lastRow); ++walked) {
    if (nextColumnAt < nextRowAt) {
      column += stepColumn;
      nextColumnAt += columnEvery;
    } else {
      row += stepRow;
      nextRowAt += rowEvery;
    }
    file(item, column, row);
  }
}

std::vector<const QGraphicsItem*> DiagramIndex::itemsNear(const QRectF& area) const {
  std::vector<const QGraphicsItem*> near(everywhere_);
  const QRectF box = area.normalized();
  const std::int64_t left = cellOf(box.left()), right = cellOf(box.right());
  const std::int64_t top = cellOf(box.top()), bottom = cellOf(box.bottom());
  if ((right - left + 1) * (bottom - top + 1) > kMostCells) {
    // An area this large: every item filed.
    for (const std::vector<const QGraphicsItem*>& cell : cells_) near.insert(near.end(), cell.begin(), cell.end());
  } else {
    for (std::int64_t column = left; column <= right; ++column) {
      for (std::int64_t row = top; row <= bottom; ++row) {
        const auto found = cells_.constFind(keyOf(column, row));
        if (found != cells_.constEnd()) near.insert(near.end(), found->begin(), found->end());
      }
    }
  }
  std::sort(near.begin(), near.end());
  near.erase(std::unique(near.begin(), near.end()), near.end());
  return near;
}

}  // namespace velmora::gui
