#include "app/editors/rules/junction_save.h"

#include "app/editors/rules/field_text.h"
#include "app/editors/rules/model_write.h"
#include "app/shell/rules/element_id_rule.h"
#include "app/shell/rules/value_text.h"
#include "model/element.h"

namespace velmora::editors {

JunctionValues JunctionSave::load(const model::Element& junction) {
  return {FieldText::plain(junction.Elem_ID()), FieldText::plain(junction.Comments()),
          FieldText::isTrue(junction.SaveHydrograph())};
}

PageVerdict JunctionSave::save(JunctionValues& values, model::Element& junction, gui::Messages& messages,
                               QWidget* owner) {
  if (!shell::ElementIdRule::validate(values.id, junction, messages, owner)) {
    return PageVerdict::refused("txtElemID", PageVerdict::Mark::SelectAll);
  }
  const bool written = ModelWrite::guarded(messages, owner, [&] {
    junction.Elem_ID(values.id.toStdString());
    junction.Comments(shell::ValueText::TextToVariant(values.comment));
    junction.SaveHydrograph(FieldText::flag(values.sendHydrograph));
  });
  return written ? PageVerdict::ok() : PageVerdict::refused({});
}

}  // namespace velmora::editors
