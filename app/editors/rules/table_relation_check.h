#pragma once

// TableRelationCheck: the detention dialog's OK and the save of the
// routing wizard's modified Puls page refuse, before anything is written,
// a table the run would refuse for how its values follow each other: a
// value below 0 (an elevation at -900 or below), a storage or elevation
// not above the row's before it, a discharge below it, two pond areas of 0
// in a row, and a start of the routing outside its table. The verdict and
// its words are the run's own judgement (model/table_relations.h); the
// message names the grid's row and column, or the start's box, which takes
// the focus:
//
//   Row 3 of the pond table: the elevation "101" is not above row 2's
//   "102"; HEC-1 takes the elevations (SE card) each above the one in the
//   row before it: raise it, or lower row 2's.
//   The initial condition "90" is outside the elevations (Elevation, ft)
//   of the pond table, 100 to 114; HEC-1 starts the routing within its
//   table: make it 100 to 114.
//
// A table is judged as the save leaves it stored (TableRows::pondAsStored,
// storageAsStored): the model sorts the rows it writes, so a row typed out
// of order is judged where it will stand, and the message then says in
// which order the rows are stored. What the run refuses before it judges
// the values' relations is left to it and its words: a table of fewer rows
// than HEC-1 takes or more than 20, a description or start kind it does not
// know or that do not go together. Under the Nolte method, which reads no
// pond table, the pond is not judged.

#include <QString>
#include <optional>

#include "app/editors/rules/page_verdict.h"
#include "app/editors/rules/table_rows.h"

class QWidget;

namespace velmora::gui {
class Messages;
}

namespace velmora::model {
class Detention;
class Routing;
}  // namespace velmora::model

namespace velmora::editors {

class TableRelationCheck {
 public:
  struct Refusal {
    QString message;
    PageVerdict verdict;
  };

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

  // Saved when there is no refusal; else its message and verdict.
  static PageVerdict check(const std::optional<Refusal>& refusal, gui::Messages& messages, QWidget* owner);
};

}  // namespace velmora::editors
