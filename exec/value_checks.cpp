#include "exec/value_checks.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "exec/element_cards.h"
#include "exec/executor_errors.h"
#include "exec/internal/value_rules.h"
#include "exec/shown_text.h"
#include "model/basin_project.h"
#include "model/detention.h"
#include "model/diversion.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/retrieval.h"
#include "model/routing.h"
#include "model/subshed.h"
#include "model/subshed_tables.h"
#include "platform/base/ascii_text.h"
#include "platform/core/number_text.h"
#include "platform/xml/node.h"

namespace velmora::exec {
namespace {

using namespace value_rules;

// A failure of the form.
enum class Fault { None, NotANumber, NotWhole, OutOfRange, Zero, TooSmall, NotALandUse, NotARatio, NotAFlag };

struct Reading {
  Fault fault = Fault::None;
  double value = 0.0;
};

Reading readReal(std::string_view text) {
  const core::NumberReading reading = core::readNumber(text);
  if (reading.status == core::NumberStatus::NotANumber) return {Fault::NotANumber};
  if (reading.status == core::NumberStatus::OutOfRange ||
      std::fabs(reading.value) > static_cast<double>(std::numeric_limits<float>::max())) {
    return {Fault::OutOfRange};
  }
  return {Fault::None, reading.value};
}

Reading readWhole(std::string_view text, double lowest, double highest) {
  const core::NumberReading reading = core::readNumber(text);
  switch (readCode(text, lowest, highest)) {
    case CodeReading::Whole: return {Fault::None, reading.value};
    case CodeReading::NotANumber: return {Fault::NotANumber};
    case CodeReading::NotWhole: return {Fault::NotWhole};
    case CodeReading::OutOfRange: return {Fault::OutOfRange};
  }
  return {Fault::NotANumber};
}

// The model removes the blanks of a ratio before it reads its parts.
Reading readRatio(std::string_view text) {
  std::string compact;
  for (const char ch : text) {
    if (ch != ' ') compact += ch;
  }
  const std::size_t colon = compact.find(':');
  if (colon == std::string::npos) {
    const Reading single = readReal(compact);
    return single.fault == Fault::None ? single : Reading{Fault::NotARatio};
  }
  const Reading horizontal = readReal(std::string_view(compact).substr(0, colon));
  const Reading vertical = readReal(std::string_view(compact).substr(colon + 1));
  if (horizontal.fault != Fault::None || vertical.fault != Fault::None || horizontal.value == 0.0) {
    return {Fault::NotARatio};
  }
  return {Fault::None, vertical.value / horizontal.value};
}

Reading readFlag(std::string_view text) {
  const std::string_view trimmed = base::trimmed(text, base::kSpacesAndTabs);
  if (base::equalsIgnoringCase(trimmed, "true")) return {Fault::None, 1.0};
  if (base::equalsIgnoringCase(trimmed, "false")) return {Fault::None, 0.0};
  const core::NumberReading number = core::readNumber(text);
  return number.status == core::NumberStatus::Ok ? Reading{Fault::None, number.value} : Reading{Fault::NotAFlag};
}

// The run takes the square miles (minus the acres over 640) as a 32-bit
// real: a text that is not 0 can still be 0 there, or beyond its range.
Reading readSubbasinArea(std::string_view text) {
  // Any text that readNumber refuses is no number here.
  const core::NumberReading area = core::readNumber(text);
  if (area.status == core::NumberStatus::NotANumber) return {Fault::NotANumber};
  if (area.status == core::NumberStatus::OutOfRange) return {Fault::OutOfRange};
  if (area.value == 0.0) return {Fault::Zero};
  const double squareMiles = area.value >= 0 ? area.value : -area.value / 640.0;
  if (std::fabs(squareMiles) > static_cast<double>(std::numeric_limits<float>::max())) return {Fault::OutOfRange};
  if (static_cast<float>(squareMiles) == 0.0f) return {Fault::TooSmall};
  return {Fault::None, area.value};
}

Reading readAs(Form form, std::string_view text) {
  switch (form) {
    case Form::NumberOrEmpty:
      if (text.empty()) return {};
      [[fallthrough]];
    case Form::Number: return readReal(text);
    case Form::SubbasinArea: return readSubbasinArea(text);
    case Form::CodeOrEmpty:
      if (text.empty()) return {};
      [[fallthrough]];
    case Form::Code:
      return readWhole(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    case Form::ShortCode:
      return readWhole(text, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
    case Form::LandUseKey: {
      const Reading row = text.empty() ? Reading{Fault::NotANumber} : readWhole(text.substr(1), 1, 18);
      return row.fault == Fault::None ? row : Reading{Fault::NotALandUse};
    }
    case Form::Ratio: return text.empty() ? Reading{} : readRatio(text);
    case Form::Flag: return readFlag(text);
  }
  return {Fault::NotANumber};
}

// What the member holds, after the fault.
std::string whatItHolds(const ValueRule& rule) {
  const std::string what = rule.what;
  switch (rule.form) {
    case Form::Number:
    case Form::NumberOrEmpty:
      return std::string(rule.form == Form::NumberOrEmpty ? "it is empty for none, or a number" : "it is a number") +
             " with a point as the decimal separator" + (what.empty() ? "" : ": " + what);
    case Form::SubbasinArea:
      return "a subbasin's area is a number with a point as the decimal separator: square miles, or minus the acres";
    case Form::CodeOrEmpty: return "it is empty for none, or " + what;
    case Form::Code:
    case Form::ShortCode: return "it is " + what;
    case Form::LandUseKey: return "it is R01 to R18";
    case Form::Ratio:
      return "it is empty for none, or horizontal:vertical (2:1) or one number, with a point as the decimal "
             "separator and a horizontal part other than 0";
    case Form::Flag: return "it is true or false";
  }
  return what;
}

std::string faultText(Fault fault, const ValueRule& rule) {
  switch (fault) {
    case Fault::None: break;
    case Fault::NotANumber: return "is not a number; " + whatItHolds(rule);
    case Fault::NotWhole: return "is not a whole number; " + whatItHolds(rule);
    case Fault::OutOfRange: return "is out of range; " + whatItHolds(rule);
    case Fault::Zero: return "is 0; a subbasin's area is in square miles, or minus the acres, and not 0";
    case Fault::TooSmall:
      return "is too small: the run reads it as 0 square miles; a subbasin's area is in square miles, or minus the "
             "acres, and not 0";
    case Fault::NotALandUse: return "is none of the county's land uses; " + whatItHolds(rule);
    case Fault::NotARatio: return "is not a ratio; " + whatItHolds(rule);
    case Fault::NotAFlag: return "is neither true nor false; " + whatItHolds(rule);
  }
  return {};
}

[[noreturn]] void refuse(const std::string& owner, const std::string& label, const std::string& member,
                         std::string_view text, Fault fault, const ValueRule& rule) {
  std::string stated = owner.empty() ? label : owner + ": " + label;
  if (owner.empty() && !stated.empty()) stated[0] = base::upperAscii(stated[0]);
  std::string description = stated + " (" + member + ") " + shownText(text) + " " + faultText(fault, rule);
  if (rule.lead != nullptr) description = withDetail(rule.lead, description);
  raiseExecutorError(rule.code, description);
}

// The value's text checked against its form; its reading, or nothing for an
// attribute that is not there. A missing element fails as the run's own read
// of it would, naming it.
std::optional<double> checkValue(const std::string& owner, const xml::Node& node, const ValueRule& rule) {
  xml::Node at = rule.child != nullptr ? node.childElement(rule.child) : node;
  if (rule.pick == Pick::First) at = node.firstChild();
  if (rule.pick == Pick::Last) at = node.lastChild();
  std::string text;
  std::string member;
  if (rule.attribute != nullptr) {
    if (at.isNull()) return std::nullopt;
    const std::optional<std::string> value = at.attribute(rule.attribute);
    if (!value) return std::nullopt;
    text = *value;
    member = rule.attribute;
  } else {
    text = at.text();
    member = rule.child != nullptr ? rule.child : at.name();
  }
  const Reading reading = readAs(rule.form, text);
  if (reading.fault != Fault::None) refuse(owner, rule.label, member, text, reading.fault, rule);
  return reading.value;
}

void checkValues(const std::string& owner, const xml::Node& node, std::span<const ValueRule> rules,
                 const Options& options = {}) {
  for (const ValueRule& rule : rules) {
    if (options.hold(rule.when)) checkValue(owner, node, rule);
  }
}

void checkLists(const std::string& owner, const xml::Node& node, std::span<const ListRule> lists,
                const Options& options) {
  for (const ListRule& list : lists) {
    if (!options.hold(list.when)) continue;
    const xml::Node values = node.childElement(list.list);
    for (int position = 0; position < list.count; ++position) {
      const std::string label = list.label(position);
      const ValueRule rule{list.when, nullptr, nullptr, label.c_str(), list.form, list.what};
      // A position the list lacks reads as empty, as the model reads it.
      const auto at = static_cast<std::size_t>(position);
      const std::string text = !values.isNull() && at >= values.childCount() ? "" : values.childAt(at).text();
      const Reading reading = readAs(list.form, text);
      if (reading.fault != Fault::None) refuse(owner, label, list.list, text, reading.fault, rule);
    }
  }
}

// Every row of a two-column table, as the model reads them: each child node.
void checkTableRows(const std::string& owner, const xml::Node& part, const char* table,
                    std::span<const ValueRule> rules) {
  int number = 0;
  for (const xml::Node& row : part.childElement(table).childNodes()) {
    checkValues(owner + ", row " + std::to_string(++number) + " of " + table, row, rules);
  }
}

template <class Rows>
void checkSubbasinRows(const std::string& owner, const Rows& rows, const char* table,
                       std::span<const ValueRule> rules) {
  for (const auto& row : rows) checkValues(owner + ", row " + row->RowID() + " of " + table, row->RowNode(), rules);
}

void checkSubbasin(const model::Element& element, bool designStorm) {
  const std::string owner = elementKindAndId(element);
  const model::Subshed& subshed = *element.Subshed();
  const xml::Node& node = subshed.PartNode();
  const double lagMethod = *checkValue(owner, node, kLagMethodRule);
  Options options;
  options.with(designStorm ? When::DesignStorm : When::HistoricalStorm);
  options.with(lagMethodOption(lagMethod));
  checkValues(owner, node, kSubbasinRules, options);
  checkSubbasinRows(owner, *subshed.LossRatesAsStored(), "Loss_Rate", kLossRateRowRules);
  checkSubbasinRows(owner, *subshed.BasinNsAsStored(), "Basin_n", kBasinNRowRules);
  if (!options.hold(When::LagFromTravelTimes)) return;

  // Each row counts by the choice of its kind, as in the lag.
  const std::shared_ptr<const model::Travelers> reaches = subshed.TravelersAsStored();
  for (const std::shared_ptr<model::Traveler>& reach : *reaches) {
    const std::string rowId = reach->RowID();
    const bool counts = rowId == "ROF"    ? subshed.UseOverland()
                        : rowId == "RGUT" ? subshed.UseGutter()
                                          : subshed.UseChannelPipe();
    if (counts) checkValues(owner + ", row " + rowId + " of Travel_Time", reach->RowNode(), kTravelRowRules);
  }
}

void checkRouting(const model::Element& element) {
  const std::string owner = elementKindAndId(element);
  const xml::Node& node = element.Routing()->PartNode();
  const std::optional<When> model = routingModelOption(*checkValue(owner, node, kRoutingModelRule));
  if (!model) return;
  Options options;
  options.with(*model);
  checkValues(owner, node, kRoutingRules, options);
  checkLists(owner, node, kRoutingLists, options);
  if (*model == When::ModifiedPuls) checkTableRows(owner, node, "Route_Arr", kStorageRowRules);
}

void checkDetention(const model::Element& element) {
  const std::string owner = elementKindAndId(element);
  const xml::Node& node = element.Detention()->PartNode();
  checkValues(owner, node, kDetentionRules);
  checkLists(owner, node, kDetentionLists, {});
  checkTableRows(owner, node, "Det", kPondRowRules);
}

void checkDiversion(const model::Element& element) {
  const std::string owner = elementKindAndId(element);
  const model::Diversion& diversion = *element.Diversion();
  const xml::Node& node = diversion.PartNode();
  checkValues(owner, node, kRatingChoiceRules);
  checkValues(owner, node, kDiversionRules);
  if (diversion.UseRating()) checkTableRows(owner, node, "Div", kRatingRowRules);
}

void checkInputHydrograph(const model::Element& element) {
  const model::Retrieval& retrieval = *element.Retrieval();
  if (!retrieval.IsRetrievel()) checkValues(elementKindAndId(element), retrieval.PartNode(), kInputHydrographRules);
}

}  // namespace

CodeReading readCode(std::string_view text, double lowest, double highest) {
  const core::NumberReading reading = core::readNumber(text);
  if (reading.status == core::NumberStatus::NotANumber) return CodeReading::NotANumber;
  if (reading.status == core::NumberStatus::OutOfRange) return CodeReading::OutOfRange;
  if (reading.value != std::trunc(reading.value)) return CodeReading::NotWhole;
  if (reading.value < lowest || reading.value > highest) return CodeReading::OutOfRange;
  return CodeReading::Whole;
}

void CheckStormValues(model::BasinProject& project) {
  const xml::Node& root = project.RootNode();
  checkValues("", root, kProjectRules);
  if (!project.UseDesignStorm()) {
    checkValues("Historical storm", root.childElement("Precip_Historical"), kHistoricalStormRules);
    return;
  }
  const xml::Node design = root.childElement("Precip_Design");
  checkValues("Design storms", design, kDesignStormSettingRules);
  int number = 0;
  for (const xml::Node& storm : design.childElement("DesignStormSelection").childElements()) {
    checkValues("Design storm " + std::to_string(++number), storm, kDesignStormRules);
  }
}

void CheckElementValues(model::BasinProject& project) {
  const bool designStorm = project.UseDesignStorm();
  for (const std::shared_ptr<model::Element>& element : *project.Elements()) {
    switch (element->ElementType()) {
      case model::etSubshed: checkSubbasin(*element, designStorm); break;
      case model::etChannelRouting: checkRouting(*element); break;
      case model::etDetention: checkDetention(*element); break;
      case model::etDiversion: checkDiversion(*element); break;
      case model::etRetrieval: checkInputHydrograph(*element); break;
      default: break;
    }
  }
}

void CheckExportChoices(model::BasinProject& project, model::RunMethod method) {
  if (!method.isCountyHec1() || !method.writesExportFiles()) return;
  for (const std::shared_ptr<model::Element>& element : *project.Elements()) {
    checkValues(elementKindAndId(*element), element->ElementNode(), kExportChoiceRules);
  }
}

void CheckNolteValues(model::BasinProject& project) {
  const xml::Node& root = project.RootNode();
  checkValues("", root, kNolteProjectRules);
  for (const xml::Node& landUse : root.childElement("NolteShedProps").childElements()) {
    checkValues("Nolte land use " + landUse.attribute("RowID").value_or(""), landUse, kNolteLandUseRules);
  }
  for (const std::shared_ptr<model::Element>& element : *project.Elements()) {
    const std::string owner = elementKindAndId(*element);
    if (element->ElementType() == model::etSubshed) {
      const model::Subshed& subshed = *element->Subshed();
      checkValues(owner, subshed.PartNode(), kNolteSubbasinRules);
      checkSubbasinRows(owner, *subshed.NolteImpersAsStored(), "Nolte_Imper", kNolteImperRowRules);
    } else if (element->ElementType() == model::etRetrieval) {
      checkInputHydrograph(*element);
    }
  }
}

}  // namespace velmora::exec
