#pragma once

// TableRelationCheck: the detention dialog's OK, the save of the routing
// wizard's modified Puls page and the diversion dialog's OK refuse, before
// anything is written, a table the run would refuse for its rows or how
// its values follow each other: a value below 0 (an elevation at -900 or
// below), a storage or elevation not above the row's before it, a
// discharge or an inflow below it, two pond areas of 0 in a row, a start
// of the routing outside its table, and a rating against the flow above
// which it diverts. The verdict and its words are the run's own judgement
// (model/table_relations.h); the message names the grid's row and column,
// or the start's box, which takes the focus:
//
//   Row 3 of the pond table: the elevation "101" is not above row 2's
//   "102"; HEC-1 takes the elevations (SE card) each above the one in the
//   row before it: raise it, or lower row 2's.
//   The initial condition "90" is outside the elevations (Elevation, ft)
//   of the pond table, 100 to 114; HEC-1 starts the routing within its
//   table: make it 100 to 114.
//
// A table is judged as the save leaves it stored (TableRows::pondAsStored,
// storageAsStored, ratingAsStored): the model sorts the rows it writes, so
// a row typed out of order is judged where it will stand, and the message
// then says in which order the rows are stored. A table of fewer rows than
// HEC-1 takes or more than 20 is refused first, as the run refuses it:
//
//   The pond table holds 1 row; HEC-1 takes 2 to 20: add rows.
//
// Each relation is judged when the save writes one of the values it is
// between (RelationRefusal): the number of rows and the columns' courses
// when the table is written, a pond's columns also when its description
// (DType) is and a rating's when its use is; the start when the table,
// the description, the start's kind or the start is; the rating against
// the flow above which it diverts also when that flow is. What the run
// refuses of stored values the save leaves as they are is the run's, and
// so is what the run refuses before it judges the values' relations: a
// description or start kind it does not know or that do not go together.
// Under the Nolte method, which reads no pond table, storage table or
// rating, none is judged.
//
// A diversion's rating, when it is used, is judged as the run judges it:
// the diverted flows and the inflows not below 0, the inflows not falling
// up to the rating's end, and against the flow above which it diverts
// (Max) a rating HEC-1 takes as it is that spans no range of inflows, or
// one that the deck's (0, 0) and (Max, 0) make more than 20 rows:
//
//   The rating table reaches the HEC-1 input file as 21 rows: (0, 0) and
//   (the maximum, 0) in place of its rows below the flow above which it
//   diverts "150", then its rows from the first at or above it; the run
//   takes at most 20: remove a row.

#include <QString>
#include <optional>

#include "app/editors/rules/relation_refusal.h"
#include "app/editors/rules/table_rows.h"

namespace velmora::model {
class Detention;
class Diversion;
class Routing;
}  // namespace velmora::model

namespace velmora::editors {

class TableRelationCheck {
 public:
  using Refusal = RelationRefusal;

  // The pond table's rows (the grid's, column 0 Vol_or_Elev) and the
  // initial condition's box under the description method ("V-D", "E-A",
  // "E-V") and the type ("V", "E", "Q") chosen: the first refusal, the
  // verdict putting the focus on the pond tab's cell or the general tab's
  // box; nothing when the run takes them.
  static std::optional<Refusal> pond(const model::Detention& detention, const QString& method, const QString& type,
                                     const CellRows& rows, const QString& initialCondition, int pondTab,
                                     int generalTab);
  // The storage-discharge table's rows (column 0 Volume) and the initial
  // outflow's box.
  static std::optional<Refusal> storage(const model::Routing& routing, const CellRows& rows,
                                        const QString& initialOutflow);
  // The rating's rows (column 0 Inflow) with the rating's use ticked or
  // not and the maximum flow's box.
  static std::optional<Refusal> rating(const model::Diversion& diversion, bool useRating, const CellRows& rows,
                                       const QString& maximumFlow);
};

}  // namespace velmora::editors
