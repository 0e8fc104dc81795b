#pragma once

// TableRows: the two-column tables of the editors (the detention's pond
// table, the routing's storage-discharge table, the diversion's rating)
// between the grid's cells and the model's records.
//
// To the model: a grid row whose two cells are both numbers (the user's
// locale reading) that a 32-bit real holds gives one record; a row with an
// empty or non-numeric cell is skipped, never written as zeros. No record
// empties the stored table; the model stores the records sorted. A stored
// table that already holds these records, in this order, is left as it
// is, so that a table shown and stored unchanged keeps its texts.
//
// From the model: one row of cells per stored row, in stored order, each
// cell the text the model writes for its 32-bit value ("0.0004", not a
// rounded display) in the user's locale. A stored table whose cells do
// not all read as numbers (a file written by hand) is shown with its
// texts as stored, so that the editor still opens and the user sees them.
// A row that lacks one of its two values (a rating row without its Inflow
// or Rate_of_flow, a pond or storage row with a single child) shows an
// empty cell for it, never the other value. Such a table is left as
// stored while the grid shows what loading showed; an edit writes the
// complete rows, which is why a save first refuses a row of the file that
// would be skipped (SkippedRowCheck).

#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "model/detention.h"
#include "model/diversion.h"
#include "model/routing.h"

namespace velmora::editors {

// Column 0 and column 1 of one grid row.
using CellRow = std::array<QString, 2>;
using CellRows = std::vector<CellRow>;

class TableRows {
 public:
  // The cell's value as a 32-bit real; nothing for an empty or non-numeric
  // text, or a number no 32-bit real holds.
  static std::optional<float> cellValue(const QString& text);
  // The two values of a complete row, or nothing.
  static std::optional<std::pair<float, float>> completeRow(const CellRow& row);
  // Whether the grid's rows are the rows loading showed, the grid's empty
  // rows below the last value aside: a save then leaves a table the model
  // cannot read as numbers as stored.
  static bool showsAsLoaded(const CellRows& rows, const CellRows& loaded);

  // Column 0 Vol_or_Elev, column 1 Q_Area_Vol.
  static std::vector<model::Det_Arr> pondRecords(const CellRows& rows);
  // Column 0 Volume, column 1 Discharge.
  static std::vector<model::Route_Arr> storageRecords(const CellRows& rows);
  // Column 0 Inflow, column 1 Rate_of_Flow.
  static std::vector<model::Div_Arr> ratingRecords(const CellRows& rows);

  // Writes the records of the complete rows, or empties the stored table
  // when there is none.
  static void storePond(model::Detention& detention, const CellRows& rows);
  static void storeStorage(model::Routing& routing, const CellRows& rows);
  static void storeRating(model::Diversion& diversion, const CellRows& rows);

  // A complete grid row, with the grid's row number (1 for the first).
  struct StoredRow {
    int gridRow;
    std::pair<float, float> values;  // column 0, column 1
  };
  // The complete rows as the stored table holds them after storePond
  // (storeStorage): in the grid's order where the store leaves the table
  // as it is, else in the order the model sorts them into (on Q_Area_Vol,
  // column 1, of a pond; on Volume, column 0, of a storage table). Nothing
  // when the store leaves a table that cannot be read as numbers.
  static std::optional<std::vector<StoredRow>> pondAsStored(const model::Detention& detention, const CellRows& rows);
  static std::optional<std::vector<StoredRow>> storageAsStored(const model::Routing& routing, const CellRows& rows);
  // The same of storeRating, which sorts on Inflow (column 0).
  static std::optional<std::vector<StoredRow>> ratingAsStored(const model::Diversion& diversion, const CellRows& rows);

  // Whether storePond (storeStorage, storeRating) writes the table: it
  // does not leave it as it is.
  static bool writesPond(const model::Detention& detention, const CellRows& rows);
  static bool writesStorage(const model::Routing& routing, const CellRows& rows);
  static bool writesRating(const model::Diversion& diversion, const CellRows& rows);

  // The stored tables as grid cells; none for an empty table.
  static CellRows pondCells(const model::Detention& detention);
  static CellRows storageCells(const model::Routing& routing);
  static CellRows ratingCells(const model::Diversion& diversion);
};

}  // namespace velmora::editors
