/*
 * Shapes an element's stored rows and values into the fixed tables and value groups that the
 * engine's element functions take, with each number converted for the engine. Land-use tables
 * place a row by the number in its row ID; the pond, diversion and storage-discharge tables place
 * rows by position from row 1. A bad row ID, or an empty list that must have rows, raises
 * SubscriptOutOfRange. A used diversion rating goes through the engine's rating rules when
 * divertsAboveMaximum holds for its maximum and first inflow.
 */
#include "exec/element_tables.h"

#include <string>

#include "engine/deck_table_rules.h"
#include "exec/deck_arguments.h"
#include "model/subshed_tables.h"
#include "platform/core/number_text.h"
#include "platform/core/runtime_errors.h"
#include "platform/core/value.h"

namespace velmora::exec {

// Both land-use tables have one row per county land use, so landUseRowOf's bound, taken from the
// loss-rate table, fits basin n rows too.
static_assert(LossRateTable::kRows == model::kCountyLandUses && BasinNTable::kRows == model::kCountyLandUses,
              "a row for each county land use");

void raiseSubscriptOutOfRange() { core::raiseRuntimeError(core::RuntimeError::SubscriptOutOfRange); }

std::size_t landUseRowOf(const std::string& rowId) {
  // The row is the number after the ID's first character, so 'R3' gives 3. An empty ID gives 0,
  // which fails the range test.
  const double number = rowId.empty() ? 0.0 : core::leadingNumber(std::string_view(rowId).substr(1));
  // An array index takes the nearest whole number.
  const double row = core::roundHalfEven(number);
  // The negated test rejects a NaN as well as rows outside 1 to kRows.
  if (!(row >= 1.0 && row <= static_cast<double>(LossRateTable::kRows))) raiseSubscriptOutOfRange();
  return static_cast<std::size_t>(row);
}

LossRateTable GetLossRateTable(const model::LossRates& rows) {
  LossRateTable table;
  // Rows missing from the list keep the table's initial values, and a repeated row ID overwrites
  // the earlier one.
  for (const auto& row : rows) {
    const std::size_t r = landUseRowOf(row->RowID());
    table.set(r, 1, realArgument(row->TypeB()));
    table.set(r, 2, realArgument(row->TypeC()));
    table.set(r, 3, realArgument(row->TypeD()));
  }
  return table;
}

BasinNTable GetBasinNTable(const model::BasinNs& rows) {
  BasinNTable table;
  for (const auto& row : rows) {
    const std::size_t r = landUseRowOf(row->RowID());
    table.set(r, 1, realArgument(row->Developed()));
    table.set(r, 2, realArgument(row->Undeveloped()));
  }
  return table;
}

PondTable pondTableOf(const std::vector<model::Det_Arr>& rows) {
  // An empty pond list fails; rows are placed from row 1 in list order.
  if (rows.empty()) raiseSubscriptOutOfRange();
  PondTable table;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    table.set(i + 1, 1, rows[i].Q_Area_Vol);
    table.set(i + 1, 2, rows[i].Vol_or_Elev);
  }
  return table;
}

PumpTable pumpTableOf(const model::Detention& detention) {
  PumpTable table;
  // Pump index i fills column i + 1: row 1 holds its discharge, row 2 its turn-on and row 3 its
  // turn-off.
  for (std::int16_t index = 0; index < static_cast<std::int16_t>(PumpTable::kColumns); ++index) {
    const std::size_t pump = static_cast<std::size_t>(index) + 1;
    table.set(1, pump, static_cast<float>(core::leadingNumber(detention.GetPumpDischarge(index))));
    table.set(2, pump, static_cast<float>(core::leadingNumber(detention.GetPumpTurnOn(index))));
    table.set(3, pump, static_cast<float>(core::leadingNumber(detention.GetPumpTurnOff(index))));
  }
  return table;
}

OutletValues outletOf(const model::Detention& detention) {
  return {realArgument(detention.O_elev()), realArgument(detention.O_area()), realArgument(detention.O_Qcoeff()),
          realArgument(detention.O_exp())};
}

OutletValues spillwayOf(const model::Detention& detention) {
  return {realArgument(detention.S_elev()), realArgument(detention.S_area()), realArgument(detention.S_Qcoeff()),
          realArgument(detention.S_exp())};
}

DiversionTable& buildDiversionTableBelow(float maximum, const std::vector<model::Div_Arr>& rating,
                                         DiversionTable& table) {
  std::vector<engine::RatingRow> rows;
  for (const model::Div_Arr& point : rating) rows.push_back({point.Inflow, point.Rate_of_Flow});
  const std::vector<engine::RatingRow> onCards = engine::ratingAboveMaximum(maximum, rows);
  // The rows that ratingAboveMaximum returns are placed from row 1; any rows of `table` past them
  // keep what they held.
  for (std::size_t row = 1; row <= onCards.size(); ++row) {
    table.set(row, 1, onCards[row - 1].inflow);
    table.set(row, 2, onCards[row - 1].diverted);
  }
  return table;
}

DiversionTable& BuildDiversionTable(const model::Diversion& diversion, const std::vector<model::Div_Arr>& rating,
                                    DiversionTable& table) {
  return buildDiversionTableBelow(realArgument(diversion.Maximum()), rating, table);
}

DiversionTable diversionTableOf(const model::Diversion& diversion) {
  DiversionTable table;
  // A rating the diversion does not use is not read.
  if (!diversion.UseRating()) return table;
  const std::vector<model::Div_Arr> rating = diversion.DivRating();
  // A rating in use must have a row, since its first inflow picks the branch below.
  if (rating.empty()) raiseSubscriptOutOfRange();
  const float maximum = realArgument(diversion.Maximum());
  if (engine::divertsAboveMaximum(maximum, rating.front().Inflow)) return BuildDiversionTable(diversion, rating, table);
  for (std::size_t i = 0; i < rating.size(); ++i) {
    table.set(i + 1, 1, rating[i].Inflow);
    table.set(i + 1, 2, rating[i].Rate_of_Flow);
  }
  return table;
}

StorageDischargeLists storageDischargeListsOf(const std::vector<model::Route_Arr>& rows) {
  if (rows.empty()) raiseSubscriptOutOfRange();
  // At most 20 rows are taken; `rows` tells SVSQ how many entries of the lists to read.
  if (rows.size() > 20) raiseSubscriptOutOfRange();
  StorageDischargeLists lists;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    lists.storage[i] = rows[i].Volume;
    lists.discharge[i] = rows[i].Discharge;
  }
  lists.rows = static_cast<std::int32_t>(rows.size());
  return lists;
}

}  // namespace velmora::exec
