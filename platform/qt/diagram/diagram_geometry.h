#pragma once

// Plane geometry of the diagram's scene (twips): whether a straight line
// meets a rectangle, and the cells of a square grid that a rectangle
// covers or a line runs through, which the indexes of places file items by.

#include <QLineF>
#include <QRectF>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace velmora::gui {

// Whether the line (a segment) meets the rectangle, its border included.
bool lineMeetsRect(const QLineF& line, const QRectF& rect);

namespace grid_cells {

// The cell of a coordinate, clamped far beyond any diagram so that the
// conversion cannot overflow.
inline std::int64_t cellOf(double twips, double cell) {
  const double index = std::floor(twips / cell);
  return static_cast<std::int64_t>(std::fmax(-1.0e9, std::fmin(1.0e9, index)));
}

// How many cells forEachCellOf visits.
inline std::int64_t cellsOf(const QRectF& rect, double cell) {
  const QRectF box = rect.normalized();
  return (cellOf(box.right(), cell) - cellOf(box.left(), cell) + 1) *
         (cellOf(box.bottom(), cell) - cellOf(box.top(), cell) + 1);
}

// Calls visit(column, row) for every cell the rectangle covers.
template <typename Visit>
void forEachCellOf(const QRectF& rect, double cell, Visit&& visit) {
  const QRectF box = rect.normalized();
  const std::int64_t left = cellOf(box.left(), cell), right = cellOf(box.right(), cell);
  const std::int64_t top = cellOf(box.top(), cell), bottom = cellOf(box.bottom(), cell);
  for (std::int64_t column = left; column <= right; ++column) {
    for (std::int64_t row = top; row <= bottom; ++row) visit(column, row);
  }
}

// How many cells forEachCellAlong visits.
inline std::int64_t cellsAlong(const QLineF& line, double cell) {
  return std::abs(cellOf(line.p2().x(), cell) - cellOf(line.p1().x(), cell)) +
         std::abs(cellOf(line.p2().y(), cell) - cellOf(line.p1().y(), cell)) + 1;
}

// Calls visit(column, row) for every cell the line runs through, from its
// first point's cell to its last point's, one step to a neighbouring cell
// at a time.
template <typename Visit>
void forEachCellAlong(const QLineF& line, double cell, Visit&& visit) {
  const double x0 = line.p1().x() / cell, y0 = line.p1().y() / cell;
  const double dx = line.dx() / cell, dy = line.dy() / cell;
  std::int64_t column = cellOf(line.p1().x(), cell), row = cellOf(line.p1().y(), cell);
  const std::int64_t lastColumn = cellOf(line.p2().x(), cell), lastRow = cellOf(line.p2().y(), cell);
  const std::int64_t cells = cellsAlong(line, cell);
  const std::int64_t stepColumn = dx > 0 ? 1 : -1, stepRow = dy > 0 ? 1 : -1;
  // The part of the line walked when it reaches the next column or row.
  double nextColumnAt = dx != 0 ? (static_cast<double>(column + (dx > 0 ? 1 : 0)) - x0) / dx : HUGE_VAL;
  double nextRowAt = dy != 0 ? (static_cast<double>(row + (dy > 0 ? 1 : 0)) - y0) / dy : HUGE_VAL;
  const double columnEvery = dx != 0 ? std::fabs(1 / dx) : HUGE_VAL;
  const double rowEvery = dy != 0 ? std::fabs(1 / dy) : HUGE_VAL;
  visit(column, row);
  for (std::int64_t walked = 1; walked < cells && (column != lastColumn || row != lastRow); ++walked) {
    if (nextColumnAt < nextRowAt) {
      column += stepColumn;
      nextColumnAt += columnEvery;
    } else {
      row += stepRow;
      nextRowAt += rowEvery;
    }
    visit(column, row);
  }
}

}  // namespace grid_cells

}  // namespace velmora::gui
