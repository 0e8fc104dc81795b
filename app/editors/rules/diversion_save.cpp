#include "app/editors/rules/diversion_save.h"

#include "app/editors/rules/hydrograph_name_rule.h"
#include "app/editors/rules/model_write.h"
#include "app/editors/rules/table_relation_check.h"
#include "app/shared/rules/element_id_rule.h"
#include "app/shared/rules/read_tolerant.h"
#include "model/diversion.h"
#include "model/element.h"

namespace velmora::editors {

using model::Diversion;

const DiversionSave::Fields& DiversionSave::fields() {
  static const Fields table{
      Fields::elementId(&DiversionValues::id),
      Fields::box("txtMaxFlowBefore", &DiversionValues::maximumFlow, TextForm::Number, &Diversion::Maximum,
                  &Diversion::Maximum),
      Fields::box("txtConstant", &DiversionValues::volume, TextForm::Number, &Diversion::Constant,
                  &Diversion::Constant),
      Fields::comments(&DiversionValues::comment),
      Fields::outputSwitch(&DiversionValues::sendHydrograph),
      Fields::box("txtdiversion_hydro_name", &DiversionValues::hydrographName, TextForm::Plain,
                  &Diversion::Diversion_hydro_name, &Diversion::Diversion_hydro_name),
  };
  return table;
}

const TableNames& DiversionSave::ratingTable() {
  static const TableNames names{QStringLiteral("rating table"),
                                {QStringLiteral("Inflow, cfs"), QStringLiteral("Rate of flow, cfs")}};
  return names;
}

DiversionValues DiversionSave::load(const model::Diversion& diversion) {
  DiversionValues values;
  fields().load(diversion, values);
  values.useRating = shared::ReadTolerant::orNone([&] { return diversion.UseRating(); });
  values.rating = TableRows::ratingCells(diversion);
  return values;
}

PageVerdict DiversionSave::save(DiversionValues& values, model::Diversion& diversion, gui::Messages& messages,
                                QWidget* owner) {
  if (!shared::ElementIdRule::validate(values.id, *diversion.Parent(), messages, owner)) {
    return PageVerdict::refused("txtElemID", PageVerdict::Mark::SelectAll);
  }
  if (!HydrographNameRule::checkFree(values.hydrographName, *diversion.Parent(), messages, owner)) {
    return PageVerdict::refused("txtdiversion_hydro_name", PageVerdict::Mark::SelectAll);
  }
  return ModelWrite::guarded(messages, owner, *diversion.Parent(), [&] {
    const PageVerdict skipped =
        SkippedRowCheck::check(ratingTable(), QStringLiteral("flexInflowRateofFlow"), TableRows::ratingCells(diversion),
                               values.rating, messages, owner);
    if (!skipped.saved) return skipped;
    const PageVerdict related = RelationRefusal::check(
        TableRelationCheck::rating(diversion, values.useRating, values.rating, values.maximumFlow), messages, owner);
    if (!related.saved) return related;
    fields().store(values, diversion);
    if (!shared::ReadTolerant::readsAs([&] { return diversion.UseRating(); }, values.useRating)) {
      diversion.UseRating(values.useRating);
    }
    TableRows::storeRating(diversion, values.rating);
    return PageVerdict::ok();
  });
}

}  // namespace velmora::editors
