#include "app/editors/rules/diversion_save.h"

#include "app/editors/rules/field_text.h"
#include "app/editors/rules/model_write.h"
#include "app/shell/rules/element_id_rule.h"
#include "app/shell/rules/read_tolerant.h"
#include "app/shell/rules/value_text.h"
#include "model/diversion.h"
#include "model/element.h"

namespace velmora::editors {

DiversionValues DiversionSave::load(const model::Diversion& diversion) {
  const std::shared_ptr<model::Element> element = diversion.Parent();
  DiversionValues values;
  values.id = FieldText::plain(element->Elem_ID());
  values.volume = FieldText::shown(diversion.Constant());
  values.maximumFlow = FieldText::shown(diversion.Maximum());
  values.comment = FieldText::plain(element->Comments());
  values.sendHydrograph = FieldText::isTrue(element->SaveHydrograph());
  values.hydrographName = FieldText::plain(diversion.Diversion_hydro_name());
  values.useRating = shell::ReadTolerant::orNone([&] { return diversion.UseRating(); });
  values.rating = TableRows::ratingCells(diversion);
  return values;
}

PageVerdict DiversionSave::save(DiversionValues& values, model::Diversion& diversion, gui::Messages& messages,
                                QWidget* owner) {
  const std::shared_ptr<model::Element> element = diversion.Parent();
  if (!shell::ElementIdRule::validate(values.id, *element, messages, owner)) {
    return PageVerdict::refused("txtElemID", PageVerdict::Mark::SelectAll);
  }
  const bool written = ModelWrite::guarded(messages, owner, [&] {
    element->Elem_ID(values.id.toStdString());
    diversion.Maximum(FieldText::stored(values.maximumFlow));
    diversion.Constant(FieldText::stored(values.volume));
    element->Comments(shell::ValueText::TextToVariant(values.comment));
    element->SaveHydrograph(FieldText::flag(values.sendHydrograph));
    diversion.Diversion_hydro_name(core::Value(values.hydrographName.toStdString()));
    diversion.UseRating(values.useRating);
    TableRows::storeRating(diversion, values.rating);
  });
  return written ? PageVerdict::ok() : PageVerdict::refused({});
}

}  // namespace velmora::editors
