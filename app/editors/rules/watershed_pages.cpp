// The General and Lag pages of the watershed wizard; the table pages are in
// watershed_pages_tables.cpp, the travel-time pages in
// watershed_pages_travel.cpp.

#include "app/editors/rules/watershed_pages.h"

#include "app/editors/rules/area_field.h"
#include "app/editors/rules/field_text.h"
#include "app/editors/rules/zone_check.h"
#include "app/shell/rules/element_id_rule.h"
#include "app/shell/rules/read_tolerant.h"
#include "app/shell/rules/value_text.h"
#include "model/element.h"
#include "model/subshed.h"
#include "platform/qt/services/messages.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {

using gui::NumberText;
using shell::ReadTolerant;

WatershedPages::WatershedPages(std::shared_ptr<model::Subshed> subshed, gui::Messages& messages, QWidget* owner)
    : subshed_(std::move(subshed)), messages_(messages), owner_(owner) {}

WatershedFlags WatershedPages::flags() const { return WatershedFlow::flagsOf(*subshed_); }

bool WatershedPages::isImperviousPercent(const QString& text) {
  const std::optional<double> value = NumberText::read(text);
  return value && *value >= 0 && *value <= 100;
}

GeneralPageValues WatershedPages::loadGeneral() const {
  const model::Subshed& shed = *subshed_;
  const std::shared_ptr<model::Element> element = shed.Parent();
  GeneralPageValues values;
  values.id = QString::fromStdString(element->Elem_ID());
  values.selectWholeId = values.id.startsWith(QStringLiteral("WS"));
  values.comment = shell::ValueText::NullToEmpty(core::Value(element->Comments()));
  values.sendToHydrograph = FieldText::isTrue(element->SaveHydrograph());

  const AreaField::OnScreen area = AreaField::load(shed.Area());
  values.area = area.text;
  values.areaInSquareMiles = area.squareMiles;

  values.elevation = FieldText::shown(shed.Elev());
  values.zone = FieldText::shown(shed.Precip_Zone());
  values.lag = FieldText::shown(shed.Lag());
  const int lagSwitch = ReadTolerant::orNone([&] { return core::Value(shed.Lag_switch()).toLong(); });
  values.lagMethod = lagSwitch >= 1 && lagSwitch <= 3 ? lagSwitch : 0;

  values.lossRate = FieldText::shown(shed.Inf_Rate());
  values.lossRateGiven = ReadTolerant::orNone([&] { return shed.Inf_Rate_bol(); });
  values.impervious = FieldText::shown(shed.Pct_Imp());
  values.imperviousGiven = ReadTolerant::orNone([&] { return shed.Pct_Imp_bol(); });
  return values;
}

PageVerdict WatershedPages::saveGeneral(GeneralPageValues& values) {
  model::Subshed& shed = *subshed_;
  const std::shared_ptr<model::Element> element = shed.Parent();

  if (!shell::ElementIdRule::validate(values.id, *element, messages_, owner_)) {
    return PageVerdict::refused(QStringLiteral("txtElemID"), PageVerdict::Mark::SelectAll);
  }
  if (!ZoneCheck::passes(values.zone)) {
    messages_.beep();
    return PageVerdict::refused(QStringLiteral("cboPrecipZone"), PageVerdict::Mark::RedBackground);
  }
  if (!NumberText::isNumeric(values.area)) {
    messages_.beep();
    return PageVerdict::refused(QStringLiteral("txtArea"));
  }
  if (!NumberText::isNumeric(values.elevation)) {
    messages_.beep();
    return PageVerdict::refused(QStringLiteral("txtElevation"));
  }

  element->Elem_ID(values.id.toStdString());
  element->Comments(shell::ValueText::TextToVariant(values.comment));
  element->SaveHydrograph(FieldText::flag(values.sendToHydrograph));
  shed.Area(AreaField::store(values.area, values.areaInSquareMiles));
  shed.Elev(FieldText::stored(values.elevation));
  shed.Precip_Zone(FieldText::stored(values.zone));

  const std::optional<double> elevation = FieldText::number(shed.Elev());
  const std::optional<double> zone = FieldText::number(shed.Precip_Zone());
  if (elevation && *elevation < 100 && zone && *zone == 3) {
    const gui::MessageAnswer answer =
        messages_.show(owner_, gui::MessageIcon::Question, {},
                       QStringLiteral("Warning: Are the elevation and precipitation zone are correct?"),
                       gui::MessageButtons::YesNo, kWarningHelpContext);
    if (answer != gui::MessageAnswer::Yes) {
      return PageVerdict::refused(QStringLiteral("cboPrecipZone"), PageVerdict::Mark::SelectFirstCharacter);
    }
  }

  shed.Lag_switch(values.lagMethod == 1 || values.lagMethod == 2 ? values.lagMethod : 3);
  shed.Lag(FieldText::stored(values.lag));
  shed.Inf_Rate_bol(values.lossRateGiven);
  shed.Inf_Rate(FieldText::stored(values.lossRate));
  shed.Pct_Imp_bol(values.imperviousGiven);
  shed.Pct_Imp(FieldText::stored(values.impervious));
  return PageVerdict::ok();
}

LagPageValues WatershedPages::loadLag() const {
  const model::Subshed& shed = *subshed_;
  LagPageValues values;
  values.units.reset(LengthUnits::Unit::Feet);
  values.watercourseLength = FieldText::shown(shed.Length());
  values.centroidLength = FieldText::shown(shed.Lca());
  values.slope = FieldText::shown(shed.Slope());
  values.basinN = FieldText::shown(shed.basin_n());
  values.basinNGiven = ReadTolerant::orNone([&] { return shed.basin_n_bol(); });
  return values;
}

PageVerdict WatershedPages::saveLag(LagPageValues& values) {
  // Both lengths are compared in the unit on screen.
  const std::optional<double> centroid = NumberText::read(values.centroidLength);
  if (!centroid || *centroid == 0) {
    messages_.beep();
    return PageVerdict::refused(QStringLiteral("txtCentroidLength"));
  }
  const std::optional<double> watercourse = NumberText::read(values.watercourseLength);
  if (!watercourse || *watercourse == 0 ||
      *values.units.value(LengthUnits::kWatercourse, values.watercourseLength) <
          *values.units.value(LengthUnits::kCentroid, values.centroidLength)) {
    messages_.show(owner_, gui::MessageIcon::Exclamation, QStringLiteral("Invalid Watercourse Value"),
                   QStringLiteral("The longest watercourse to centroid must be less than length of the longest "
                                  "watercourse."));
    messages_.beep();
    return PageVerdict::refused(QStringLiteral("txtChannelLength"));
  }

  values.units.switchTo(LengthUnits::Unit::Feet, values.watercourseLength, values.centroidLength);
  model::Subshed& shed = *subshed_;
  shed.Length(FieldText::stored(values.watercourseLength));
  shed.Lca(FieldText::stored(values.centroidLength));
  shed.Slope(FieldText::stored(values.slope));
  shed.basin_n_bol(values.basinNGiven);
  shed.basin_n(FieldText::stored(values.basinN));
  return PageVerdict::ok();
}

}  // namespace velmora::editors
