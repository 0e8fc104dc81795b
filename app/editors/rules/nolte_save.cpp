#include "app/editors/rules/nolte_save.h"

#include "app/editors/rules/field_text.h"
#include "app/editors/rules/land_use_list.h"
#include "app/editors/rules/model_write.h"
#include "app/editors/rules/stored_rows.h"
#include "app/editors/rules/totals_check.h"
#include "app/shared/rules/element_id_rule.h"
#include "app/shared/rules/read_tolerant.h"
#include "app/shared/rules/stored_value.h"
#include "app/shared/rules/value_text.h"
#include "model/element.h"
#include "model/subshed.h"
#include "platform/qt/services/messages.h"

namespace velmora::editors {

NolteSave::NolteSave(std::shared_ptr<model::Subshed> subshed, gui::Messages& messages, QWidget* owner)
    : subshed_(std::move(subshed)), messages_(messages), owner_(owner) {}

NoltePageValues NolteSave::load(int dataRows) const {
  const model::Subshed& shed = *subshed_;
  const std::shared_ptr<model::Element> element = shed.Parent();
  NoltePageValues values;
  values.id = QString::fromStdString(element->Elem_ID());
  values.selectWholeId = values.id.startsWith(QStringLiteral("WS"));
  // An area that is no number shows as stored; OK refuses it unless it
  // begins with a number.
  values.area = FieldText::shownOrEmptyWhenZero(FieldText::loaded([&] { return shed.AreaNolte(); }));
  values.comment = shared::ValueText::NullToEmpty(core::Value(element->Comments()));
  values.fractionOrPercent = shared::ReadTolerant::orNone([&] { return shed.SpecFractionNolteimper(); });
  for (int row = 1; row <= dataRows; ++row) {
    const std::shared_ptr<model::NolteImper> stored =
        StoredRows::item([&] { return shed.NolteImpersAsStored(); }, LandUseList::rowKey(row));
    values.landUseValues << (stored ? FieldText::shownOrEmptyWhenZero(FieldText::loaded([&] { return stored->Area(); }))
                                    : QString());
  }
  return values;
}

PageVerdict NolteSave::save(NoltePageValues& values) {
  if (!shared::ElementIdRule::validate(values.id, *subshed_->Parent(), messages_, owner_)) {
    return PageVerdict::refused(QStringLiteral("txtElemID"), PageVerdict::Mark::SelectAll);
  }
  return ModelWrite::guarded(messages_, owner_, *subshed_->Parent(), [&] { return writeChecked(values); });
}

PageVerdict NolteSave::writeChecked(NoltePageValues& values) {
  model::Subshed& shed = *subshed_;
  const std::shared_ptr<model::Element> element = shed.Parent();
  if (element->Elem_ID() != values.id.toStdString()) element->Elem_ID(values.id.toStdString());

  // A number beyond every range is refused like a text without a number,
  // and so is one that would be cut at a separator.
  const double area = FieldText::leadingNumber(values.area).value_or(0.0);
  if (values.area.isEmpty() || area == 0) {
    messages_.show(owner_, gui::MessageIcon::Exclamation, {}, QStringLiteral("Correct the entry for basin area."));
    return PageVerdict::refused(QStringLiteral("txtArea"));
  }
  if (!shared::StoredValue::readsAsNumber(FieldText::loaded([&] { return shed.AreaNolte(); }), area)) {
    shed.AreaNolte(area);
  }
  if (element->Comments() != values.comment.toStdString()) {
    element->Comments(shared::ValueText::TextToVariant(values.comment));
  }

  for (int row = 0; row < values.landUseValues.size(); ++row) {
    const std::string key = LandUseList::rowKey(row + 1);
    const QString& cell = values.landUseValues[row];
    const double value = FieldText::cellValue(cell);
    std::shared_ptr<model::NolteImper> stored = StoredRows::item([&] { return shed.NolteImpersAsStored(); }, key);
    // A land use without a row reads as none: it gains a row only for a
    // value.
    if (stored ? FieldText::heldReadsAs(FieldText::held([&] { return stored->Area(); }), cell,
                                        FieldText::Shown::EmptyWhenZero)
               : value == 0) {
      continue;
    }
    if (!stored) stored = shed.NolteImpers()->Add(key);
    if (value == 0) {
      stored->Area("");
    } else {
      stored->Area(value);
    }
  }

  // Every stored row counts, those the grid does not show included.
  float total = 0;
  for (const std::shared_ptr<model::NolteImper>& stored : StoredRows::of([&] { return shed.NolteImpersAsStored(); })) {
    TotalsCheck::add(total, FieldText::loaded([&] { return stored->Area(); }));
  }
  if (values.fractionOrPercent) {
    if (!TotalsCheck::fractionOrPercentPasses(total)) {
      messages_.beep();
      messages_.show(owner_, gui::MessageIcon::Exclamation, {},
                     QStringLiteral("The land use percentage or fraction should total 1 or 100 respectively. Please "
                                    "adjust."));
      return PageVerdict::refused();
    }
  } else {
    const double stored = FieldText::number(FieldText::loaded([&] { return shed.AreaNolte(); })).value_or(area);
    if (!TotalsCheck::areaPasses(total, stored)) {
      messages_.beep();
      messages_.show(owner_, gui::MessageIcon::Exclamation, {},
                     QStringLiteral("The land use areas should total to the watershed area entered; please adjust."));
      return PageVerdict::refused();
    }
  }
  if (!shared::ReadTolerant::readsAs([&] { return shed.SpecFractionNolteimper(); }, values.fractionOrPercent)) {
    shed.SpecFractionNolteimper(values.fractionOrPercent);
  }
  return PageVerdict::ok();
}

}  // namespace velmora::editors
