#pragma once

// DetentionSave: the load and the OK sequence of the detention dialog over
// its page values.
//
// OK, in this order:
//   1. no initial-condition type chosen: the General tab, the focus in the
//      initial-condition box, a beep; nothing written;
//   2. no description method chosen: the General tab and the box "Please
//      select how you would like to define this detention by choosing a
//      Detention Description option." (exclamation, "Detention properites");
//   3. the element ID check;
//   3a. a pumped hydrograph name that another element holds
//      (HydrographNameRule): the pump tab, its message and the name
//      selected; nothing written;
//   3b. a row of the file that the pond table's write would skip: the pond
//      tab, the message of SkippedRowCheck and the focus on its cell;
//      nothing written;
//   3c. a pump the run would refuse for the pond or the pumped
//      hydrograph's name (PumpRelationCheck): its message, the pump tab
//      and the focus on the pump's discharge or the name; nothing written;
//   3d. a pond table or initial condition the run would refuse for its
//      rows or the relation of its values (too few rows, a storage or
//      elevation out of order, a start outside the table):
//      TableRelationCheck's message and the focus on the cell (the pond
//      tab) or the initial-condition box (the General tab); nothing
//      written;
//   4. the fields of the table: Elem_ID, Comments, CommentPump, Init_Cond,
//      SaveHydrograph, and of outlet and spillway the elevation, the
//      coefficient and the exponent;
//   5. Pumped_hydrograph_name, DType, Init_Cond_Type;
//   6. the pond table (complete rows only; none empties it);
//   7. the outlet and spillway areas, an empty one stored "0";
//   8. the five pumps.
// Each member is written only when its stored text does not already read
// as the dialog's value, so that OK with nothing changed leaves the
// element as it was. A type the method does not allow is still stored
// when it is chosen (it is loaded that way too). Under the Nolte method,
// which reads only the pumped hydrograph name, steps 1 and 2 do not refuse
// a type or a description method that the file lacks, and OK then writes
// none (RunChoices).

#include <QString>
#include <array>

#include "app/editors/rules/field_table.h"
#include "app/editors/rules/page_verdict.h"
#include "app/editors/rules/skipped_row_check.h"
#include "app/editors/rules/table_rows.h"

class QWidget;

namespace velmora::gui {
class Messages;
}

namespace velmora::model {
class Detention;
}

namespace velmora::editors {

struct DetentionValues {
  // General tab
  QString id, comment;
  QString method;  // "V-D", "E-A", "E-V"; "" when no option is chosen
  bool sendHydrograph = true;
  QString initialCondition;
  QString initialType;  // "V", "E", "Q"; "" when no option is chosen
  // Pond and outlets tab
  CellRows pond;
  QString outletElevation, outletArea, outletCoefficient, outletExponent;
  QString spillwayElevation, spillwayArea, spillwayCoefficient, spillwayExponent;
  // Pump tab: pumps 1 to 5, each discharge, turn-on and turn-off elevation
  QString pumpedName, pumpComment;
  std::array<std::array<QString, 3>, 5> pumps;
};

class DetentionSave {
 public:
  static constexpr int kGeneralTab = 0;
  static constexpr int kPondTab = 1;
  static constexpr int kPumpTab = 2;

  using Fields = FieldTable<DetentionValues, model::Detention>;
  // The boxes of the table; the options, the pumped hydrograph name, the
  // pond grid, the two areas and the pumps are beside.
  static const Fields& fields();

  // The pond table as messages name it, with the grid's headings under the
  // method ("V-D", "E-A", "E-V").
  static TableNames pondTable(const QString& method);

  static QString descriptionMessage();
  static QString descriptionTitle();

  // A stored method or type that matches no option chooses none. An area
  // whose stored value is 0 is shown empty; any other stored text is shown.
  static DetentionValues load(const model::Detention& detention);
  // `values.id` takes the upper-cased ID.
  static PageVerdict save(DetentionValues& values, model::Detention& detention, gui::Messages& messages,
                          QWidget* owner);
};

}  // namespace velmora::editors
