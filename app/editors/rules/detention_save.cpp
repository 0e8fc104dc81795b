#include "app/editors/rules/detention_save.h"

#include "app/editors/rules/field_text.h"
#include "app/editors/rules/init_condition_choices.h"
#include "app/editors/rules/model_write.h"
#include "app/shell/rules/element_id_rule.h"
#include "app/shell/rules/value_text.h"
#include "model/detention.h"
#include "model/element.h"
#include "platform/qt/services/messages.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {
namespace {

QString tagOf(const std::string& stored, const QStringList& tags) {
  const QString tag = QString::fromStdString(stored);
  return tags.contains(tag) ? tag : QString();
}

// An area box: empty for a stored value of 0.
QString areaShown(const std::string& stored) {
  const QString shown = FieldText::shown(stored);
  const std::optional<double> value = gui::NumberText::read(shown);
  return value && *value == 0 ? QString() : shown;
}

core::Value areaStored(const QString& typed) { return typed.isEmpty() ? core::Value("0") : FieldText::stored(typed); }

core::Value plain(const QString& text) { return core::Value(text.toStdString()); }

}  // namespace

QString DetentionSave::descriptionMessage() {
  return QStringLiteral(
      "Please select how you would like to define this detention by choosing a Detention Description option.");
}

QString DetentionSave::descriptionTitle() { return QStringLiteral("Detention properites"); }

DetentionValues DetentionSave::load(const model::Detention& detention) {
  const std::shared_ptr<model::Element> element = detention.Parent();
  DetentionValues values;
  values.id = FieldText::plain(element->Elem_ID());
  values.comment = FieldText::plain(element->Comments());
  values.sendHydrograph = FieldText::isTrue(element->SaveHydrograph());
  values.pumpComment = FieldText::plain(detention.CommentPump());
  values.pumpedName = FieldText::plain(detention.Pumped_hydrograph_name());
  values.method = tagOf(detention.DType(), InitConditionChoices::descriptionTags());
  values.initialCondition = FieldText::shown(detention.Init_Cond());
  values.initialType = tagOf(detention.Init_Cond_Type(), InitConditionChoices::typeTags());
  values.pond = TableRows::pondCells(detention);
  values.outletElevation = FieldText::shown(detention.O_elev());
  values.outletArea = areaShown(detention.O_area());
  values.outletCoefficient = FieldText::shown(detention.O_Qcoeff());
  values.outletExponent = FieldText::shown(detention.O_exp());
  values.spillwayElevation = FieldText::shown(detention.S_elev());
  values.spillwayArea = areaShown(detention.S_area());
  values.spillwayCoefficient = FieldText::shown(detention.S_Qcoeff());
  values.spillwayExponent = FieldText::shown(detention.S_exp());
  for (std::int16_t k = 0; k < 5; ++k) {
    values.pumps[k] = {FieldText::shown(detention.GetPumpDischarge(k)), FieldText::shown(detention.GetPumpTurnOn(k)),
                       FieldText::shown(detention.GetPumpTurnOff(k))};
  }
  return values;
}

PageVerdict DetentionSave::save(DetentionValues& values, model::Detention& detention, gui::Messages& messages,
                                QWidget* owner) {
  if (values.initialType.isEmpty()) {
    messages.beep();
    return PageVerdict::refused("txtInitialCondition", PageVerdict::Mark::None, kGeneralTab);
  }
  if (values.method.isEmpty()) {
    messages.show(owner, gui::MessageIcon::Exclamation, descriptionTitle(), descriptionMessage());
    return PageVerdict::refused({}, PageVerdict::Mark::None, kGeneralTab);
  }
  const std::shared_ptr<model::Element> element = detention.Parent();
  if (!shell::ElementIdRule::validate(values.id, *element, messages, owner)) {
    return PageVerdict::refused("txtElemID", PageVerdict::Mark::SelectAll);
  }
  const bool written = ModelWrite::guarded(messages, owner, [&] {
    element->Elem_ID(values.id.toStdString());
    element->Comments(shell::ValueText::TextToVariant(values.comment));
    detention.CommentPump(plain(values.pumpComment));
    detention.Pumped_hydrograph_name(values.pumpedName.isEmpty() ? core::Value::null() : plain(values.pumpedName));
    detention.DType(plain(values.method));
    detention.Init_Cond(FieldText::stored(values.initialCondition));
    detention.Init_Cond_Type(plain(values.initialType));
    element->SaveHydrograph(FieldText::flag(values.sendHydrograph));
    TableRows::storePond(detention, values.pond);
    detention.O_elev(FieldText::stored(values.outletElevation));
    detention.O_area(areaStored(values.outletArea));
    detention.O_Qcoeff(FieldText::stored(values.outletCoefficient));
    detention.O_exp(FieldText::stored(values.outletExponent));
    detention.S_elev(FieldText::stored(values.spillwayElevation));
    detention.S_area(areaStored(values.spillwayArea));
    detention.S_Qcoeff(FieldText::stored(values.spillwayCoefficient));
    detention.S_exp(FieldText::stored(values.spillwayExponent));
    for (std::int16_t k = 0; k < 5; ++k) {
      detention.SetPumpDischarge(FieldText::stored(values.pumps[k][0]), k);
      detention.SetPumpTurnOn(FieldText::stored(values.pumps[k][1]), k);
      detention.SetPumpTurnOff(FieldText::stored(values.pumps[k][2]), k);
    }
  });
  return written ? PageVerdict::ok() : PageVerdict::refused({});
}

}  // namespace velmora::editors
