/*
 * Loads a detention element into the page's DetentionValues and saves them back. The fields()
 * table covers the plain boxes. load and save handle separately the pumped hydrograph name, the
 * two choice tags, the pond table, the two areas and the five pumps. save first refuses without
 * writing when a required choice is missing, the element id is invalid or the pumped hydrograph
 * name is taken. It then runs the table and relation checks inside ModelWrite::guarded and, only
 * when all of them pass, writes each value whose stored form no longer reads as the box.
 */
#include "app/editors/rules/detention_save.h"

#include "app/editors/rules/field_text.h"
#include "app/editors/rules/hydrograph_name_rule.h"
#include "app/editors/rules/init_condition_choices.h"
#include "app/editors/rules/model_write.h"
#include "app/editors/rules/pump_relation_check.h"
#include "app/editors/rules/run_choices.h"
#include "app/editors/rules/table_relation_check.h"
#include "app/shared/rules/element_id_rule.h"
#include "app/shared/rules/stored_value.h"
#include "model/detention.h"
#include "model/element.h"
#include "platform/qt/services/messages.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {
namespace {

// A stored tag not among the known tags shows as no choice, which save may then refuse.
QString tagOf(const std::string& stored, const QStringList& tags) {
  const QString tag = QString::fromStdString(stored);
  return tags.contains(tag) ? tag : QString();
}

// An area box: empty for a stored value of 0.
QString areaShown(const std::string& stored) {
  const QString shown = FieldText::shown(stored);
  const std::optional<double> value = gui::NumberText::read(shown);
  // A stored area that reads as 0 shows as an empty box; text that does not read as a number shows
  // as it is.
  return value && *value == 0 ? QString() : shown;
}

// The inverse of areaShown: an empty box stores "0", so clearing an area on screen stores 0.
core::Value areaStored(const QString& typed) { return typed.isEmpty() ? core::Value("0") : FieldText::stored(typed); }

// Whether a stored area already reads as the box: the box shows it so, or
// it is the number the box stores. A missing area shows as an empty box.
bool areaReadsAs(const std::optional<std::string>& held, const QString& typed) {
  // When the element holds no area, only an empty box matches; any typed text is then written.
  if (!held) return typed.isEmpty();
  // Either the held area shows exactly as the box, or the held text reads as the value the box
  // would store; held "0" with an empty box matches through the first test.
  return areaShown(*held) == typed || shared::StoredValue::readsAsText(*held, areaStored(typed).toText());
}

core::Value plain(const QString& text) { return core::Value(text.toStdString()); }

// Whether OK must have a choice of `member`: not when the Nolte method,
// which does not read it, runs the project and the file lacks it.
bool choiceRequired(const model::Detention& detention, const char* member) {
  // The choice is optional only when both hold: the element's node lacks the member and the
  // project runs the Nolte method.
  return !FieldText::lacks(detention.PartNode(), member) || !RunChoices::nolteMethod(*detention.Parent());
}

}  // namespace

QString DetentionSave::descriptionMessage() {
  return QStringLiteral(
      "Please select how you would like to define this detention by choosing a Detention Description option.");
}

QString DetentionSave::descriptionTitle() { return QStringLiteral("Detention properites"); }

const DetentionSave::Fields& DetentionSave::fields() {
  using model::Detention;
  // Each box entry gives the widget name, the DetentionValues member, the text form and the
  // element accessors used when loading and storing.
  static const Fields table{
      Fields::elementId(&DetentionValues::id),
      Fields::comments(&DetentionValues::comment),
      Fields::box("txtCommentPump", &DetentionValues::pumpComment, TextForm::Plain, &Detention::CommentPump,
                  &Detention::CommentPump),
      Fields::box("txtInitialCondition", &DetentionValues::initialCondition, TextForm::Number, &Detention::Init_Cond,
                  &Detention::Init_Cond),
      Fields::outputSwitch(&DetentionValues::sendHydrograph),
      Fields::box("txtO_elev", &DetentionValues::outletElevation, TextForm::Number, &Detention::O_elev,
                  &Detention::O_elev),
      Fields::box("txtO_qcoef", &DetentionValues::outletCoefficient, TextForm::Number, &Detention::O_Qcoeff,
                  &Detention::O_Qcoeff),
      Fields::box("txtO_exp", &DetentionValues::outletExponent, TextForm::Number, &Detention::O_exp, &Detention::O_exp),
      Fields::box("txtS_elev", &DetentionValues::spillwayElevation, TextForm::Number, &Detention::S_elev,
                  &Detention::S_elev),
      Fields::box("txtS_qcoef", &DetentionValues::spillwayCoefficient, TextForm::Number, &Detention::S_Qcoeff,
                  &Detention::S_Qcoeff),
      Fields::box("txtS_exp", &DetentionValues::spillwayExponent, TextForm::Number, &Detention::S_exp,
                  &Detention::S_exp),
  };
  return table;
}

TableNames DetentionSave::pondTable(const QString& method) {
  return {QStringLiteral("pond table"), InitConditionChoices::pondHeadings(method)};
}

DetentionValues DetentionSave::load(const model::Detention& detention) {
  DetentionValues values;
  fields().load(detention, values);
  values.pumpedName = FieldText::plain(FieldText::loaded([&] { return detention.Pumped_hydrograph_name(); }));
  values.method = tagOf(FieldText::loaded([&] { return detention.DType(); }), InitConditionChoices::descriptionTags());
  values.initialType =
      tagOf(FieldText::loaded([&] { return detention.Init_Cond_Type(); }), InitConditionChoices::typeTags());
  values.pond = TableRows::pondCells(detention);
  values.outletArea = areaShown(FieldText::loaded([&] { return detention.O_area(); }));
  values.spillwayArea = areaShown(FieldText::loaded([&] { return detention.S_area(); }));
  // Each of the five pump rows holds discharge, turn-on and turn-off in that order, and save reads
  // pump[0], pump[1] and pump[2] in the same order.
  for (std::int16_t k = 0; k < 5; ++k) {
    values.pumps[k] = {FieldText::shown(FieldText::loaded([&] { return detention.GetPumpDischarge(k); })),
                       FieldText::shown(FieldText::loaded([&] { return detention.GetPumpTurnOn(k); })),
                       FieldText::shown(FieldText::loaded([&] { return detention.GetPumpTurnOff(k); }))};
  }
  return values;
}

PageVerdict DetentionSave::save(DetentionValues& values, model::Detention& detention, gui::Messages& messages,
                                QWidget* owner) {
  // The initial condition type is checked first; its refusal only beeps and focuses
  // txtInitialCondition on the general tab, with no message.
  if (values.initialType.isEmpty() && choiceRequired(detention, "Init_Cond_Type")) {
    messages.beep();
    return PageVerdict::refused("txtInitialCondition", PageVerdict::Mark::None, kGeneralTab);
  }
  // A missing description method shows the exclamation message and refuses without naming a box to
  // focus.
  if (values.method.isEmpty() && choiceRequired(detention, "DType")) {
    messages.show(owner, gui::MessageIcon::Exclamation, descriptionTitle(), descriptionMessage());
    return PageVerdict::refused({}, PageVerdict::Mark::None, kGeneralTab);
  }
  // The id and hydrograph name checks run before the guarded block, so they refuse before any
  // table check or write.
  if (!shared::ElementIdRule::validate(values.id, *detention.Parent(), messages, owner)) {
    return PageVerdict::refused("txtElemID", PageVerdict::Mark::SelectAll);
  }
  if (!HydrographNameRule::checkFree(values.pumpedName, *detention.Parent(), messages, owner)) {
    return PageVerdict::refused("txtpump_hydrograph_name", PageVerdict::Mark::SelectAll, kPumpTab);
  }
  return ModelWrite::guarded(messages, owner, *detention.Parent(), [&] {
    // The pond check gets the cells as the element holds them and as typed, with headings chosen
    // by the description method.
    const PageVerdict skipped =
        SkippedRowCheck::check(pondTable(values.method), QStringLiteral("flexPondProps"),
                               TableRows::pondCells(detention), values.pond, messages, owner, kPondTab);
    // Each failed check returns its verdict at once, before fields().store, so nothing is written
    // when any check refuses.
    if (!skipped.saved) return skipped;
    const PageVerdict pumps = RelationRefusal::check(PumpRelationCheck::pumps(detention, values, kPumpTab), messages,
                                                     owner);
    if (!pumps.saved) return pumps;
    const PageVerdict related = RelationRefusal::check(
        TableRelationCheck::pond(detention, values.method, values.initialType, values.pond, values.initialCondition,
                                 kPondTab, kGeneralTab),
        messages, owner);
    if (!related.saved) return related;
    // Past this point all checks have passed; each value below is written only when the element's
    // held value does not already read as the box.
    fields().store(values, detention);
    const std::optional<std::string> pumpedName = FieldText::held([&] { return detention.Pumped_hydrograph_name(); });
    if (!FieldText::heldReadsAs(TextForm::Plain, pumpedName, values.pumpedName)) {
      // An empty name is written as null rather than as empty text.
      detention.Pumped_hydrograph_name(values.pumpedName.isEmpty() ? core::Value::null() : plain(values.pumpedName));
    }
    if (!FieldText::heldReadsAs(TextForm::Plain, FieldText::held([&] { return detention.DType(); }), values.method)) {
      detention.DType(plain(values.method));
    }
    if (!FieldText::heldReadsAs(TextForm::Plain, FieldText::held([&] { return detention.Init_Cond_Type(); }),
                                values.initialType)) {
      detention.Init_Cond_Type(plain(values.initialType));
    }
    TableRows::storePond(detention, values.pond);
    if (!areaReadsAs(FieldText::held([&] { return detention.O_area(); }), values.outletArea)) {
      // For an empty box, areaStored gives "0".
      detention.O_area(areaStored(values.outletArea));
    }
    if (!areaReadsAs(FieldText::held([&] { return detention.S_area(); }), values.spillwayArea)) {
      detention.S_area(areaStored(values.spillwayArea));
    }
    // The fifteen pump values are compared and written one by one, so changing a single turn-on
    // level writes only that value.
    for (std::int16_t k = 0; k < 5; ++k) {
      const std::array<QString, 3>& pump = values.pumps[k];
      if (!FieldText::heldReadsAs(FieldText::held([&] { return detention.GetPumpDischarge(k); }), pump[0])) {
        detention.SetPumpDischarge(FieldText::stored(pump[0]), k);
      }
      if (!FieldText::heldReadsAs(FieldText::held([&] { return detention.GetPumpTurnOn(k); }), pump[1])) {
        detention.SetPumpTurnOn(FieldText::stored(pump[1]), k);
      }
      if (!FieldText::heldReadsAs(FieldText::held([&] { return detention.GetPumpTurnOff(k); }), pump[2])) {
        detention.SetPumpTurnOff(FieldText::stored(pump[2]), k);
      }
    }
    // ok is returned only after every write above has run.
    return PageVerdict::ok();
  });
}

}  // namespace velmora::editors
