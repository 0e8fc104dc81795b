#pragma once

// JunctionSave: the load and the OK sequence of the junction dialog over
// its page values. A junction has no kind data: its ID, comments and
// whether its hydrograph goes to the output file.

#include <QString>

#include "app/editors/rules/field_table.h"
#include "app/editors/rules/page_verdict.h"

class QWidget;

namespace velmora::gui {
class Messages;
}

namespace velmora::model {
class Element;
}

namespace velmora::editors {

struct JunctionValues {
  QString id;
  QString comment;
  bool sendHydrograph = false;
};

class JunctionSave {
 public:
  using Fields = FieldTable<JunctionValues, model::Element>;

  // txtElemID, txtComment, chkSend_to_hydrograph.
  static const Fields& fields();

  static JunctionValues load(const model::Element& junction);
  // The ID check (on failure nothing is written, and the ID box takes the
  // focus with its text selected); then Elem_ID (the upper-cased text,
  // also written back into `values`), Comments and SaveHydrograph. A write
  // the model refuses shows the ModelWrite box and the save is refused.
  static PageVerdict save(JunctionValues& values, model::Element& junction, gui::Messages& messages, QWidget* owner);
};

}  // namespace velmora::editors
