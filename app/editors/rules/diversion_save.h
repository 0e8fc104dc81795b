#pragma once

// DiversionSave: the load and the OK sequence of the diversion dialog over
// its page values. OK checks the element ID, then that no other element
// holds the diverted hydrograph's name (HydrographNameRule; nothing is
// written when either fails), then writes Elem_ID, Maximum, Constant, Comments, SaveHydrograph,
// Diversion_hydro_name and UseRating, then the rating table, whether or
// not the rating is used (complete rows only; none empties it); each only
// when its stored value does not already read as the dialog's. Before any
// write, a row of the file that the rating's write would skip refuses the
// save (SkippedRowCheck), and so does a rating in use that the run would
// refuse for its rows, their values or the maximum flow
// (TableRelationCheck), with the focus on its cell.

#include <QString>

#include "app/editors/rules/field_table.h"
#include "app/editors/rules/page_verdict.h"
#include "app/editors/rules/skipped_row_check.h"
#include "app/editors/rules/table_rows.h"

class QWidget;

namespace velmora::gui {
class Messages;
}

namespace velmora::model {
class Diversion;
}

namespace velmora::editors {

struct DiversionValues {
  QString id;
  QString hydrographName;
  QString maximumFlow;  // before diverting, cfs
  QString volume;       // that can be diverted, ac-ft
  bool useRating = false;
  CellRows rating;  // the grid's data rows, column 0 inflow, column 1 rate of flow
  bool sendHydrograph = true;
  QString comment;
};

class DiversionSave {
 public:
  using Fields = FieldTable<DiversionValues, model::Diversion>;

  // txtElemID, txtMaxFlowBefore, txtConstant, txtComment,
  // chkSend_to_hydrograph, txtdiversion_hydro_name; the rating switch and
  // the rating grid are beside.
  static const Fields& fields();
  // The rating as messages name it, with the grid's headings.
  static const TableNames& ratingTable();

  static DiversionValues load(const model::Diversion& diversion);
  // `values.id` takes the upper-cased ID.
  static PageVerdict save(DiversionValues& values, model::Diversion& diversion, gui::Messages& messages,
                          QWidget* owner);
};

}  // namespace velmora::editors
