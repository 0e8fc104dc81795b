#include "app/editors/rules/nolte_save.h"

#include "app/editors/rules/field_text.h"
#include "app/editors/rules/land_use_list.h"
#include "app/editors/rules/model_write.h"
#include "app/editors/rules/run_bound_rule.h"
#include "app/editors/rules/stored_rows.h"
#include "app/editors/rules/totals_check.h"
#include "app/shared/rules/element_id_rule.h"
#include "app/shared/rules/read_tolerant.h"
#include "app/shared/rules/stored_value.h"
#include "app/shared/rules/value_text.h"
#include "engine/nolte_bounds.h"
#include "model/area_sign.h"
#include "model/element.h"
#include "model/subshed.h"
#include "platform/qt/services/messages.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {
namespace {

// The reads of a Nolte area and of a land use's area: any number a 32-bit
// real holds.
const RunBound kAreaRead{{}, "acres"};
const RunBound kLandUseAreaRead{{}, "acres, or shares of the subbasin"};

}  // namespace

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

QString NolteSave::areaRefusal(const QString& text) {
  const std::optional<double> area = FieldText::leadingNumber(text);
  if (text.trimmed().isEmpty() || !area || *area == 0) return {};
  const QString label = RunBoundRule::label("Subshed_Table", "AreaNolte");
  if (!RunBoundRule::fault(kAreaRead, *area).isEmpty()) return RunBoundRule::message(label, text, *area, kAreaRead);
  // As the run takes it, a 32-bit real.
  const auto acres = static_cast<float>(*area);
  if (acres < 0.0f) {
    return RunBoundRule::sentence(label, text, "is below 0; " + QString::fromLatin1(model::kNolteAreaRule));
  }
  if (acres > engine::kNolteLargestArea) {
    return RunBoundRule::sentence(label, text,
                                  "is more than the " + gui::NumberText::screenText(engine::kNolteLargestArea) + " " +
                                      QString::fromLatin1(engine::kNolteLargestAreaWords));
  }
  return {};
}

PageVerdict NolteSave::save(NoltePageValues& values) {
  if (!shared::ElementIdRule::validate(values.id, *subshed_->Parent(), messages_, owner_)) {
    return PageVerdict::refused(QStringLiteral("txtElemID"), PageVerdict::Mark::SelectAll);
  }
  if (const std::optional<PageVerdict> refused = runRefusal(values)) return *refused;
  return ModelWrite::guarded(messages_, owner_, *subshed_->Parent(), [&] { return writeChecked(values); });
}

std::optional<PageVerdict> NolteSave::runRefusal(const NoltePageValues& values) const {
  const model::Subshed& shed = *subshed_;
  const double area = FieldText::leadingNumber(values.area).value_or(0.0);
  if (!shared::StoredValue::readsAsNumber(FieldText::loaded([&] { return shed.AreaNolte(); }), area)) {
    const QString refusal = areaRefusal(values.area);
    if (!refusal.isEmpty()) {
      messages_.show(owner_, gui::MessageIcon::Exclamation, RunBoundRule::title(), refusal);
      return PageVerdict::refused(QStringLiteral("txtArea"), PageVerdict::Mark::SelectAll);
    }
  }
  for (int row = 0; row < values.landUseValues.size(); ++row) {
    const QString& cell = values.landUseValues[row];
    const double value = FieldText::cellValue(cell);
    if (!writesRow(row, cell) || RunBoundRule::fault(kLandUseAreaRead, value).isEmpty()) continue;
    const QString label = QStringLiteral("Row %1 of %2: %3")
                              .arg(QString::number(row + 1), RunBoundRule::label("Subshed_Table", "Nolte_Imper"),
                                   RunBoundRule::label("Nolte_Imper", "Area"));
    messages_.show(owner_, gui::MessageIcon::Exclamation, RunBoundRule::title(),
                   RunBoundRule::message(label, cell, value, kLandUseAreaRead));
    return PageVerdict::refusedAtCell(QStringLiteral("fgNolteProps"), row + 1, 2);
  }
  return std::nullopt;
}

bool NolteSave::writesRow(int row, const QString& cell) const {
  const std::shared_ptr<model::NolteImper> stored =
      StoredRows::item([&] { return subshed_->NolteImpersAsStored(); }, LandUseList::rowKey(row + 1));
  // A land use without a row reads as none: it gains a row only for a
  // value.
  return stored ? !FieldText::heldReadsAs(FieldText::held([&] { return stored->Area(); }), cell,
                                          FieldText::Shown::EmptyWhenZero)
                : FieldText::cellValue(cell) != 0;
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
    if (!writesRow(row, cell)) continue;
    std::shared_ptr<model::NolteImper> stored = StoredRows::item([&] { return shed.NolteImpersAsStored(); }, key);
    if (!stored) stored = shed.NolteImpers()->Add(key);
    if (value == 0) {
      stored->Area("");
    } else {
      stored->Area(value);
    }
  }

  // Every stored row counts, those the grid does not show included.
  float total = 0;
  long double shares = 0;
  for (const std::shared_ptr<model::NolteImper>& stored : StoredRows::of([&] { return shed.NolteImpersAsStored(); })) {
    const std::string text = FieldText::loaded([&] { return stored->Area(); });
    TotalsCheck::add(total, text);
    TotalsCheck::addShare(shares, text);
  }
  if (values.fractionOrPercent) {
    if (!TotalsCheck::nolteSharesPass(shares)) {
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
