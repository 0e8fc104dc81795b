#pragma once

// The fixed tables the engine takes, shaped from an element's rows: 18-row
// land-use tables, 20-row pond, rating and storage tables, five pumps. The
// engine reads them column-major (the row index varies fastest) through a
// pointer to the first cell.
//
// A row outside a table (a land use numbered outside 1 to 18, a 21st pond,
// rating or storage row) fails with 9 "Subscript out of range" before
// anything is written past the table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/detention.h"
#include "model/diversion.h"
#include "model/routing.h"

namespace velmora::model {
class BasinNs;
class LossRates;
}  // namespace velmora::model

namespace velmora::exec {

// A table of Rows × Columns 32-bit reals, zeros when made, addressed by
// 1-based row and column.
template <std::size_t Rows, std::size_t Columns>
class ColumnMajorTable {
 public:
  static constexpr std::size_t kRows = Rows;
  static constexpr std::size_t kColumns = Columns;

  // Fails with 9 outside the table.
  void set(std::size_t row, std::size_t column, float value) { cells_[indexOf(row, column)] = value; }
  float at(std::size_t row, std::size_t column) const { return cells_[indexOf(row, column)]; }

  // The first cell, for the engine.
  float* data() { return cells_.data(); }
  const float* data() const { return cells_.data(); }
  bool operator==(const ColumnMajorTable&) const = default;

 private:
  static std::size_t indexOf(std::size_t row, std::size_t column);
  std::array<float, Rows * Columns> cells_{};
};

// Raises 9 "Subscript out of range".
[[noreturn]] void raiseSubscriptOutOfRange();

template <std::size_t Rows, std::size_t Columns>
std::size_t ColumnMajorTable<Rows, Columns>::indexOf(std::size_t row, std::size_t column) {
  if (row < 1 || row > Rows || column < 1 || column > Columns) raiseSubscriptOutOfRange();
  return (row - 1) + Rows * (column - 1);
}

// Soil groups B, C, D of land uses R01 to R18.
using LossRateTable = ColumnMajorTable<18, 3>;
// Developed and undeveloped shares of land uses R01 to R18.
using BasinNTable = ColumnMajorTable<18, 2>;
// Pond rows: Q_Area_Vol, then Vol_or_Elev.
using PondTable = ColumnMajorTable<20, 2>;
// Rating rows: inflow, then diverted flow (cfs).
using DiversionTable = ColumnMajorTable<20, 2>;
// Pump p (1 to 5) in column p: discharge, turn-on and turn-off elevation.
using PumpTable = ColumnMajorTable<3, 5>;

// Outlet or spillway: elevation, area, discharge coefficient, exponent.
using OutletValues = std::array<float, 4>;

// The storage and discharge lists of a modified-Puls reach.
struct StorageDischargeLists {
  std::array<float, 20> storage{};
  std::array<float, 20> discharge{};
  std::int32_t rows = 0;
};

// The land-use row of a RowID: the number after its first character ("R01"
// gives 1); 9 when that is not a land use 1 to 18.
std::size_t landUseRowOf(const std::string& rowId);

// Each row of the collection, in its order, into its land-use row; a later
// row with the same number overwrites an earlier one. Values that are not
// numbers fail with 13.
LossRateTable GetLossRateTable(const model::LossRates& rows);
BasinNTable GetBasinNTable(const model::BasinNs& rows);

// Row i of the pond table from row i of the element's pond rows; an empty
// table or more than 20 rows fail with 9.
PondTable pondTableOf(const std::vector<model::Det_Arr>& rows);
// Pump p from the project's pump index p - 1; a value is the number at the
// start of its text, 0 when there is none.
PumpTable pumpTableOf(const model::Detention& detention);
// Elevation, area, coefficient and exponent of the outlet or the spillway.
OutletValues outletOf(const model::Detention& detention);
OutletValues spillwayOf(const model::Detention& detention);

// A rating whose first rows lie below the maximum is replaced, below it, by
// the two points (0, 0) and (maximum, 0); the rows from the first at or
// above the maximum follow, up to an inflow of 0. When no row reaches the
// maximum the table is (0, 0), (maximum, 0), (100000, 100000 - maximum).
DiversionTable& BuildDiversionTable(const model::Diversion& diversion, const std::vector<model::Div_Arr>& rating,
                                    DiversionTable& table);
// The same with the maximum given.
DiversionTable& buildDiversionTableBelow(float maximum, const std::vector<model::Div_Arr>& rating,
                                         DiversionTable& table);
// The table DIVERSION takes for a diversion: zeros without a rating; with
// one (which then may not be empty: 9), BuildDiversionTable when the
// maximum lies above 0 and above the first inflow, else the rating as it is.
DiversionTable diversionTableOf(const model::Diversion& diversion);

// The storage and discharge lists of the routing's storage-discharge rows;
// an empty table or more than 20 rows fail with 9.
StorageDischargeLists storageDischargeListsOf(const std::vector<model::Route_Arr>& rows);

}  // namespace velmora::exec
