#include "app/editors/rules/junction_save.h"

#include "app/editors/rules/model_write.h"
#include "app/shared/rules/element_id_rule.h"
#include "model/element.h"

namespace velmora::editors {

const JunctionSave::Fields& JunctionSave::fields() {
  static const Fields table{
      Fields::elementId(&JunctionValues::id),
      Fields::comments(&JunctionValues::comment),
      Fields::outputSwitch(&JunctionValues::sendHydrograph),
  };
  return table;
}

JunctionValues JunctionSave::load(const model::Element& junction) {
  JunctionValues values;
  fields().load(junction, values);
  return values;
}

PageVerdict JunctionSave::save(JunctionValues& values, model::Element& junction, gui::Messages& messages,
                               QWidget* owner) {
  if (!shared::ElementIdRule::validate(values.id, junction, messages, owner)) {
    return PageVerdict::refused("txtElemID", PageVerdict::Mark::SelectAll);
  }
  return ModelWrite::guarded(messages, owner, junction, [&] {
    fields().store(values, junction);
    return PageVerdict::ok();
  });
}

}  // namespace velmora::editors
