// The General and Lag pages of the watershed wizard; the table pages are in
// watershed_wizard_tables.cpp, the travel-time pages in
// watershed_wizard_travel.cpp.

#include "app/editors/rules/watershed_wizard_pages.h"

#include "app/editors/rules/area_field.h"
#include "app/editors/rules/field_text.h"
#include "app/editors/rules/run_choices.h"
#include "app/editors/rules/subbasin_area_rule.h"
#include "app/editors/rules/watershed_wizard_bounds.h"
#include "app/editors/rules/zone_check.h"
#include "app/shared/rules/element_id_rule.h"
#include "app/shared/rules/read_tolerant.h"
#include "app/shared/rules/stored_value.h"
#include "model/element.h"
#include "model/subshed.h"
#include "platform/qt/services/messages.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {

using gui::NumberText;
using shared::ReadTolerant;

namespace {

// Whether a page writes a number box's text over the member `get` reads.
template <class Read>
bool writesNumber(Read&& get, const QString& onScreen) {
  // True when the member's stored text does not read as the number on screen, so a box left as
  // stored is not judged.
  return !FieldText::heldReadsAs(TextForm::Number, FieldText::held(get), onScreen);
}

}  // namespace

// messages_ is kept by reference, so the Messages object must outlive these pages.
WatershedWizardPages::WatershedWizardPages(std::shared_ptr<model::Subshed> subshed, gui::Messages& messages,
                                           QWidget* owner)
    : subshed_(std::move(subshed)), messages_(messages), owner_(owner) {}

WatershedFlags WatershedWizardPages::flags() const { return WatershedFlow::flagsOf(*subshed_); }

// Example: "50" passes, while "101", "-1" and "" fail.
bool WatershedWizardPages::isImperviousPercent(const QString& text) {
  const std::optional<double> value = NumberText::read(text);
  return value && *value >= 0 && *value <= 100;
}

const FieldTable<GeneralPageValues, model::Subshed>& WatershedWizardPages::generalFields() {
  using Fields = FieldTable<GeneralPageValues, model::Subshed>;
  using model::Subshed;
  // The table is a function-local static, built once on first use and shared by every instance.
  static const Fields table{
      Fields::elementId(&GeneralPageValues::id),
      Fields::comments(&GeneralPageValues::comment),
      Fields::outputSwitch(&GeneralPageValues::sendToHydrograph),
      Fields::box("txtElevation", &GeneralPageValues::elevation, TextForm::Number, &Subshed::Elev, &Subshed::Elev),
      Fields::box("cboPrecipZone", &GeneralPageValues::zone, TextForm::Number, &Subshed::Precip_Zone,
                  &Subshed::Precip_Zone),
  };
  return table;
}

const FieldTable<GeneralPageValues, model::Subshed>& WatershedWizardPages::methodFields() {
  using Fields = FieldTable<GeneralPageValues, model::Subshed>;
  using model::Subshed;
  // saveGeneral stores this table at the end, after the elevation warning has passed, whereas
  // generalFields is stored before the warning.
  static const Fields table{
      Fields::box("txtLag", &GeneralPageValues::lag, TextForm::Number, &Subshed::Lag, &Subshed::Lag),
      Fields::box("txtLoss", &GeneralPageValues::lossRate, TextForm::Number, &Subshed::Inf_Rate, &Subshed::Inf_Rate),
      Fields::box("txtImpervious", &GeneralPageValues::impervious, TextForm::Number, &Subshed::Pct_Imp,
                  &Subshed::Pct_Imp),
  };
  return table;
}

const FieldTable<LagPageValues, model::Subshed>& WatershedWizardPages::lagFields() {
  using Fields = FieldTable<LagPageValues, model::Subshed>;
  using model::Subshed;
  static const Fields table{
      Fields::box("txtChannelLength", &LagPageValues::watercourseLength, TextForm::Number, &Subshed::Length,
                  &Subshed::Length),
      Fields::box("txtCentroidLength", &LagPageValues::centroidLength, TextForm::Number, &Subshed::Lca, &Subshed::Lca),
      Fields::box("txtSlope", &LagPageValues::slope, TextForm::Number, &Subshed::Slope, &Subshed::Slope),
      Fields::box("txtBasinN", &LagPageValues::basinN, TextForm::Number, &Subshed::basin_n, &Subshed::basin_n),
  };
  return table;
}

GeneralPageValues WatershedWizardPages::loadGeneral() const {
  const model::Subshed& shed = *subshed_;
  GeneralPageValues values;
  generalFields().load(shed, values);
  methodFields().load(shed, values);
  // Only IDs that begin with "WS" set the flag for selecting the whole ID.
  values.selectWholeId = values.id.startsWith(QStringLiteral("WS"));

  const AreaField::OnScreen area = AreaField::load(FieldText::loaded([&] { return shed.Area(); }));
  values.area = area.text;
  values.areaInSquareMiles = area.squareMiles;

  const int lagSwitch = ReadTolerant::orNone([&] { return core::Value(shed.Lag_switch()).toLong(); });
  // Any switch outside 1 to 3 shows as 0, no method chosen; e.g. 4 loads as 0.
  values.lagMethod = lagSwitch >= 1 && lagSwitch <= 3 ? lagSwitch : 0;
  values.lossRateGiven = ReadTolerant::orNone([&] { return shed.Inf_Rate_bol(); });
  values.imperviousGiven = ReadTolerant::orNone([&] { return shed.Pct_Imp_bol(); });
  return values;
}

bool WatershedWizardPages::mayStayMissing(const char* member, const QString& onScreen) const {
  // True only when the box is empty, the file lacks the member, and the run's choices hold no
  // design storm.
  return onScreen.isEmpty() && FieldText::lacks(subshed_->PartNode(), member) &&
         !RunChoices::designStorms(*subshed_->Parent());
}

PageVerdict WatershedWizardPages::saveGeneral(GeneralPageValues& values) {
  model::Subshed& shed = *subshed_;
  // The ID is checked first; a refusal selects its whole text.
  if (!shared::ElementIdRule::validate(values.id, *shed.Parent(), messages_, owner_)) {
    return PageVerdict::refused(QStringLiteral("txtElemID"), PageVerdict::Mark::SelectAll);
  }
  // An empty zone may pass here only through mayStayMissing; any other zone that fails ZoneCheck
  // is marked with a red background.
  if (!ZoneCheck::passes(values.zone) && !mayStayMissing("Precip_Zone", values.zone)) {
    messages_.beep();
    return PageVerdict::refused(QStringLiteral("cboPrecipZone"), PageVerdict::Mark::RedBackground);
  }
  // The area has no missing-value exception: it must always be numeric.
  if (!NumberText::isNumeric(values.area)) {
    messages_.beep();
    return PageVerdict::refused(QStringLiteral("txtArea"));
  }
  if (!NumberText::isNumeric(values.elevation) && !mayStayMissing("Elev", values.elevation)) {
    messages_.beep();
    return PageVerdict::refused(QStringLiteral("txtElevation"));
  }

  // An area the page writes is one the run takes; a stored one it leaves
  // as it is is the run's to judge.
  const std::optional<std::string> storedArea = FieldText::held([&] { return shed.Area(); });
  // The area is checked by SubbasinAreaRule, and written, only when no area is stored or the
  // stored one does not read as the area on screen.
  const bool writesArea = !storedArea || !AreaField::readsAs(*storedArea, {values.area, values.areaInSquareMiles});
  if (writesArea && !SubbasinAreaRule::check(values.area, values.areaInSquareMiles, messages_, owner_)) {
    return PageVerdict::refused(QStringLiteral("txtArea"));
  }
  // So is every other number it writes, or whose choice it writes, before
  // anything is written.
  // A lag method the file lacks shows as none chosen.
  const int lagSwitch = values.lagMethod == 1 || values.lagMethod == 2 ? values.lagMethod : 3;
  // When the file lacks Lag_switch it is written only for a chosen method; otherwise only when the
  // stored switch does not read as lagSwitch.
  const bool writesLagSwitch = FieldText::lacks(shed.PartNode(), "Lag_switch")
                                   ? values.lagMethod != 0
                                   : !shared::StoredValue::readsAsNumber(shed.Lag_switch(), lagSwitch);
  const bool writesLossRateChoice = !ReadTolerant::readsAs([&] { return shed.Inf_Rate_bol(); }, values.lossRateGiven);
  const bool writesImperviousChoice =
      !ReadTolerant::readsAs([&] { return shed.Pct_Imp_bol(); }, values.imperviousGiven);
  // A given number is judged when its choice is on and either the choice or the number changes;
  // e.g. moving from method 1 to 3 with the lag unchanged still judges the lag, because the run
  // will now read it.
  const WatershedWizardBounds::Judged numbers[] = {
      {writesNumber([&] { return shed.Elev(); }, values.elevation), WatershedWizardBounds::elevation(values.elevation),
       "txtElevation"},
      {writesNumber([&] { return shed.Precip_Zone(); }, values.zone), WatershedWizardBounds::zone(values.zone),
       "cboPrecipZone"},
      {lagSwitch == 3 && (writesLagSwitch || writesNumber([&] { return shed.Lag(); }, values.lag)),
       WatershedWizardBounds::givenLag(values.lag), "txtLag"},
      {values.lossRateGiven && (writesLossRateChoice || writesNumber([&] { return shed.Inf_Rate(); }, values.lossRate)),
       WatershedWizardBounds::givenLossRate(values.lossRate), "txtLoss"},
      {values.imperviousGiven &&
           (writesImperviousChoice || writesNumber([&] { return shed.Pct_Imp(); }, values.impervious)),
       WatershedWizardBounds::givenImpervious(values.impervious), "txtImpervious"},
  };
  // Every number is judged before anything is written, so a refusal here leaves the subbasin
  // untouched.
  if (const std::optional<PageVerdict> refused = WatershedWizardBounds::firstRefusal(numbers, messages_, owner_)) {
    return *refused;
  }

  generalFields().store(values, shed);
  if (writesArea) shed.Area(*AreaField::store(values.area, values.areaInSquareMiles));

  // Elevation and zone are read back from the subbasin after the store, so the warning sees the
  // values as stored.
  const std::optional<double> elevation = FieldText::number(FieldText::loaded([&] { return shed.Elev(); }));
  const std::optional<double> zone = FieldText::number(FieldText::loaded([&] { return shed.Precip_Zone(); }));
  // Example: an elevation of 80 in zone 3 asks the question, while 150 in zone 3 or 80 in zone 2
  // does not.
  if (elevation && *elevation < 100 && zone && *zone == 3) {
    const gui::MessageAnswer answer =
        messages_.show(owner_, gui::MessageIcon::Question, {},
                       QStringLiteral("Warning: Are the elevation and precipitation zone are correct?"),
                       gui::MessageButtons::YesNo, kWarningHelpContext);
    if (answer != gui::MessageAnswer::Yes) {
      // Declining leaves the choices and method values unwritten and puts the caret at the start
      // of the zone box.
      return PageVerdict::refused(QStringLiteral("cboPrecipZone"), PageVerdict::Mark::SelectFirstCharacter);
    }
  }

  // Each choice is written only when it changed, and always before the method values.
  if (writesLagSwitch) shed.Lag_switch(lagSwitch);
  if (writesLossRateChoice) shed.Inf_Rate_bol(values.lossRateGiven);
  if (writesImperviousChoice) shed.Pct_Imp_bol(values.imperviousGiven);
  methodFields().store(values, shed);
  return PageVerdict::ok();
}

LagPageValues WatershedWizardPages::loadLag() const {
  const model::Subshed& shed = *subshed_;
  LagPageValues values;
  // The unit is reset to feet before loading because the lengths are stored in feet.
  values.units.reset(LengthUnits::Unit::Feet);
  lagFields().load(shed, values);
  values.basinNGiven = ReadTolerant::orNone([&] { return shed.basin_n_bol(); });
  return values;
}

PageVerdict WatershedWizardPages::saveLag(LagPageValues& values) {
  // Both lengths are compared in the unit on screen.
  const std::optional<double> centroid = NumberText::read(values.centroidLength);
  // A centroid length that is empty, no number or 0 is refused with only a beep.
  if (!centroid || *centroid == 0) {
    messages_.beep();
    return PageVerdict::refused(QStringLiteral("txtCentroidLength"));
  }
  const std::optional<double> watercourse = NumberText::read(values.watercourseLength);
  // Example: a watercourse of "1000" with a centroid length of "1200" in the same unit is refused.
  if (!watercourse || *watercourse == 0 ||
      *values.units.value(LengthUnits::kWatercourse, values.watercourseLength) <
          *values.units.value(LengthUnits::kCentroid, values.centroidLength)) {
    messages_.show(owner_, gui::MessageIcon::Exclamation, QStringLiteral("Invalid Watercourse Value"),
                   QStringLiteral("The longest watercourse to centroid must be less than length of the longest "
                                  "watercourse."));
    messages_.beep();
    return PageVerdict::refused(QStringLiteral("txtChannelLength"));
  }

  // The lag from basin "n" is computed from each number the page writes,
  // or whose choice it writes: the run takes them, or nothing is written.
  model::Subshed& shed = *subshed_;
  // The checks and writes use a copy converted to feet, so a refusal leaves `values` in the unit
  // on screen.
  LagPageValues inFeet = values;
  inFeet.units.switchTo(LengthUnits::Unit::Feet, inFeet.watercourseLength, inFeet.centroidLength);
  const bool writesBasinNChoice = !ReadTolerant::readsAs([&] { return shed.basin_n_bol(); }, values.basinNGiven);
  // Each length is compared with its stored member in feet, while its refusal quotes the text in
  // the unit on screen.
  const WatershedWizardBounds::Judged numbers[] = {
      {writesNumber([&] { return shed.Length(); }, inFeet.watercourseLength),
       WatershedWizardBounds::basinNLagLength("Length", values.watercourseLength, inFeet.watercourseLength),
       "txtChannelLength"},
      {writesNumber([&] { return shed.Lca(); }, inFeet.centroidLength),
       WatershedWizardBounds::basinNLagLength("Lca", values.centroidLength, inFeet.centroidLength),
       "txtCentroidLength"},
      {writesNumber([&] { return shed.Slope(); }, values.slope), WatershedWizardBounds::basinNLagSlope(values.slope),
       "txtSlope"},
      {values.basinNGiven && (writesBasinNChoice || writesNumber([&] { return shed.basin_n(); }, values.basinN)),
       WatershedWizardBounds::givenBasinN(values.basinN), "txtBasinN"},
  };
  if (const std::optional<PageVerdict> refused = WatershedWizardBounds::firstRefusal(numbers, messages_, owner_)) {
    return *refused;
  }
  // `values` becomes the feet copy only once every check has passed.
  values = inFeet;
  if (writesBasinNChoice) shed.basin_n_bol(values.basinNGiven);
  lagFields().store(values, shed);
  return PageVerdict::ok();
}

}  // namespace velmora::editors
