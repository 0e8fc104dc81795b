/*
 * Refuses a basin project whose elements lack a member the run will read, before the run starts.
 * Each refusal names the owner, the member's label and tag, and where it was looked for, and is
 * raised with tqErrIncompleteSpec. CheckElementMembers first checks the raw Element nodes, then
 * walks the element collection: every element needs its downstream member, and its export choice
 * when the county run writes export files, then the members of its kind part for the county or
 * Nolte method. Codes and flags that pick options (storm, lag method, routing model, rating) are
 * read here only to choose which rules hold; one that can't be read leaves its dependent members
 * unchecked.
 */
#include "exec/member_checks.h"

#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "exec/element_cards.h"
#include "exec/executor_errors.h"
#include "exec/internal/member_rules.h"
#include "exec/value_checks.h"
#include "model/basin_project.h"
#include "model/diversion.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/retrieval.h"
#include "model/run_method.h"
#include "platform/core/component_error.h"
#include "platform/core/number_text.h"
#include "platform/core/value.h"
#include "platform/xml/node.h"

namespace velmora::exec {
namespace {

using namespace member_rules;
using value_rules::Options;
using value_rules::Pick;
using value_rules::ValueRule;

// Does not return: builds "owner: label (member) is missing from from", appends what after a
// semicolon when given (such as how the value must be held), and raises it as tqErrIncompleteSpec.
[[noreturn]] void refuseMissing(const std::string& owner, const std::string& label, const std::string& member,
                                const std::string& from, const char* what = nullptr) {
  std::string description = owner + ": " + label + " (" + member + ") is missing from " + from;
  if (what != nullptr) description += std::string("; ") + what;
  raiseExecutorError(tqErrIncompleteSpec, description);
}

// The node's child of that name; a node that lacks it is refused.
xml::Node require(const std::string& owner, const xml::Node& node, const char* member, const std::string& label,
                  const std::string& from, const char* what = nullptr) {
  xml::Node child = node.childElement(member);
  if (child.isNull()) refuseMissing(owner, label, member, from, what);
  return child;
}

void requireMembers(const std::string& owner, const xml::Node& node, std::span<const MemberRule> rules,
                    const Options& options, const std::string& from) {
  // Only rules whose option holds are required; When::Always holds under any options, so empty
  // options ({}) require just the Always rules.
  for (const MemberRule& rule : rules) {
    if (options.hold(rule.when)) require(owner, node, rule.member, rule.label, from);
  }
}

// The children that hold the values of the value rules.
void requireValues(const std::string& owner, const xml::Node& node, std::span<const ValueRule> rules,
                   const Options& options, const std::string& from) {
  for (const ValueRule& rule : rules) {
    // Rules on an attribute (RowID, blnuserating) or on a row's first or last child name no child
    // element to look up, so they are skipped here.
    const bool child = rule.child != nullptr && rule.attribute == nullptr && rule.pick == Pick::Named;
    if (child && options.hold(rule.when)) require(owner, node, rule.child, rule.label, from);
  }
}

// A stored code or flag that chooses what else the run reads; nothing for a
// text that reads as none, which the value checks refuse.
std::optional<double> codeOf(const std::string& text) {
  // Only a text that readCode takes as Whole yields a number; anything else gives nothing, and the
  // caller then leaves unset the option the code would choose.
  if (readCode(text) != CodeReading::Whole) return std::nullopt;
  return core::readNumber(text).value;
}

template <class Read>
std::optional<bool> flagOf(Read read) {
  // A reading that throws ComponentError counts as no flag; any other exception passes through.
  try {
    return read();
  } catch (const core::ComponentError&) {
    return std::nullopt;
  }
}

std::optional<bool> flagOf(const std::string& text) {
  return flagOf([&] { return core::Value(text).toBoolean(); });
}

// The rows of a subbasin's table that the run reads: each row is found by
// its land use, so one without a RowID is refused; a row with an empty one
// (the template's) and a later row of a land use already found are not
// read. `counts` says which of the others the run reads.
template <class Counts>
void requireKeyedRows(const std::string& owner, const xml::Node& part, const char* table, const char* keyLabel,
                      std::span<const ValueRule> rules, Counts counts) {
  // found records every non-empty RowID met, even for rows that counts rejects, so a later repeat
  // of any key is skipped.
  std::set<std::string> found;
  // Counts every row, skipped ones included, so a refusal for a missing RowID gives the row's
  // place from 1.
  int number = 0;
  for (const xml::Node& row : part.childElement(table).childElements()) {
    ++number;
    const std::optional<std::string> rowId = row.attribute("RowID");
    if (!rowId) {
      refuseMissing(owner + ", row " + std::to_string(number) + " of " + table, keyLabel, "RowID",
                    "the row's attributes");
    }
    // Example: rows keyed "A", "", "A" check only the first. Checked rows use empty options, so
    // only Always rules apply.
    if (rowId->empty() || !found.insert(*rowId).second || !counts(*rowId)) continue;
    requireValues(owner + ", row " + *rowId + " of " + table, row, rules, {}, "the row");
  }
}

// A table of land uses, every row of which the run reads.
void requireLandUseRows(const std::string& owner, const xml::Node& part, const char* table,
                        std::span<const ValueRule> rules) {
  requireKeyedRows(owner, part, table, kLandUseLabel, rules, [](const std::string&) { return true; });
}

// The rows of a table whose two values are a row's first and last child.
void requirePositionalRows(const std::string& owner, const xml::Node& part, const char* table,
                           const PositionalRow& values) {
  int number = 0;
  for (const xml::Node& row : part.childElement(table).childElements()) {
    ++number;
    const std::vector<xml::Node> children = row.childElements();
    // With two or more children the first and last child are different nodes, so both values are
    // there.
    if (children.size() >= 2) continue;
    // With no children the first value is reported; with one child named as the last value the
    // first is reported, and with one child of any other name the last is reported.
    const bool lastMissing = children.size() == 1 && children.front().name() != values.last;
    refuseMissing(owner + ", row " + std::to_string(number) + " of " + table,
                  lastMissing ? values.lastLabel : values.firstLabel, lastMissing ? values.last : values.first,
                  "the row", "a row holds its two values as its first and its last child");
  }
}

const char* partLabel(model::ElemTypes kind) {
  switch (kind) {
    case model::etDiversion: return "the diversion's data";
    case model::etDetention: return "the detention's data";
    case model::etChannelRouting: return "the routing's data";
    case model::etSubshed: return "the subbasin's data";
    case model::etRetrieval: return "the retrieval's data";
    default: return "the element's data";
  }
}

// Only these five kinds have a kind part; any other kind gets nullptr, and every call here passes
// one of the five.
const char* partName(model::ElemTypes kind) {
  switch (kind) {
    case model::etDiversion: return "Diversion";
    case model::etDetention: return "Det_Table";
    case model::etChannelRouting: return "Channel_Routing";
    case model::etSubshed: return "Subshed_Table";
    case model::etRetrieval: return "Retrieval";
    default: return nullptr;
  }
}

// The element's kind part; an element that lacks it is refused.
xml::Node requirePart(const std::string& owner, const model::Element& element) {
  return require(owner, element.ElementNode(), partName(element.ElementType()), partLabel(element.ElementType()),
                 "the element");
}

// Where a member of the kind part belongs, for the message.
std::string inPart(model::ElemTypes kind) { return std::string("its ") + partName(kind); }

// An input hydrograph is a retrieval whose isretrieval says false; nothing
// when its part is missing or the flag reads as none.
std::optional<bool> isInputHydrograph(const model::Element& element) {
  // The IsRetrievel reading goes through flagOf so that a value that can't be read gives nothing
  // instead of raising.
  if (element.ElementType() != model::etRetrieval || element.Retrieval()->PartNode().isNull()) return std::nullopt;
  const std::optional<bool> retrieval = flagOf([&] { return element.Retrieval()->IsRetrievel(); });
  if (!retrieval) return std::nullopt;
  return !*retrieval;
}

std::string ownerOf(const model::Element& element) {
  // A retrieval whose kind cannot be read is named as a retrieval.
  if (element.ElementType() == model::etRetrieval && !isInputHydrograph(element).has_value()) {
    return "Retrieval " + element.Elem_ID();
  }
  return elementKindAndId(element);
}

void checkCountySubbasin(const std::string& owner, const model::Element& element,
                         const std::optional<bool>& designStorm) {
  const xml::Node part = requirePart(owner, element);
  const std::string where = inPart(model::etSubshed);
  // Lag_switch is required first, since its code picks which other subbasin members are required.
  const xml::Node lagMethod =
      require(owner, part, value_rules::kLagMethodRule.child, value_rules::kLagMethodRule.label, where);
  Options options;
  // With the project's storm choice unreadable neither storm option is set, so Precip_Zone and
  // Elev go unchecked.
  if (designStorm) options.with(*designStorm ? When::DesignStorm : When::HistoricalStorm);
  if (const std::optional<double> method = codeOf(lagMethod.text())) {
    // lagMethodOption maps 1 and 2 to their own options and any other code, e.g. 3 or 7, to
    // GivenLag, which requires Lag.
    options.with(value_rules::lagMethodOption(*method));
  }
  requireValues(owner, part, value_rules::kSubbasinRules, options, where);
  requireMembers(owner, part, kSubbasinTables, options, where);
  requireLandUseRows(owner, part, "Loss_Rate", value_rules::kLossRateRowRules);
  requireLandUseRows(owner, part, "Basin_n", value_rules::kBasinNRowRules);
  // The Travel_Time rows are checked only under the lag from travel times.
  if (!options.hold(When::LagFromTravelTimes)) return;

  // A reach counts by the choice of its kind, as in the lag.
  const auto chosen = [&](const char* choice) { return flagOf(part.childElement(choice).text()).value_or(false); };
  requireKeyedRows(owner, part, "Travel_Time", kReachLabel, value_rules::kTravelRowRules,
                   [&](const std::string& rowId) {
                     // ROF rows follow UseOverland, RGUT rows UseGutter, and any other RowID
                     // UseChannelPipe.
                     return chosen(rowId == "ROF" ? "UseOverland" : rowId == "RGUT" ? "UseGutter" : "UseChannelPipe");
                   });
}

void checkCountyRouting(const std::string& owner, const model::Element& element) {
  const xml::Node part = requirePart(owner, element);
  const std::string where = inPart(model::etChannelRouting);
  const xml::Node model =
      require(owner, part, value_rules::kRoutingModelRule.child, value_rules::kRoutingModelRule.label, where);
  const std::optional<double> code = codeOf(model.text());
  // A code that can't be read, or one outside 0 to 4 such as 5, chooses nothing, and none of the
  // routing's other members are checked.
  const std::optional<When> chosen = code ? value_rules::routingModelOption(*code) : std::nullopt;
  if (!chosen) return;
  Options options;
  options.with(*chosen);
  requireValues(owner, part, value_rules::kRoutingRules, options, where);
  requireMembers(owner, part, kRoutingMembers, options, where);
  // Route_Arr storage rows matter only to modified Puls.
  if (*chosen == When::ModifiedPuls) requirePositionalRows(owner, part, "Route_Arr", kStorageRow);
}

void checkCountyDetention(const std::string& owner, const model::Element& element) {
  const xml::Node part = requirePart(owner, element);
  const std::string where = inPart(model::etDetention);
  // Every detention rule is Always, so empty options require all of them, and every Det row is
  // checked below.
  requireValues(owner, part, value_rules::kDetentionRules, {}, where);
  requireMembers(owner, part, kDetentionMembers, {}, where);
  requireMembers(owner, part, std::span(&kPumpedNameRule, 1), {}, where);
  requirePositionalRows(owner, part, "Det", kPondRow);
}

void checkCountyDiversion(const std::string& owner, const model::Element& element) {
  const xml::Node part = requirePart(owner, element);
  const std::string where = inPart(model::etDiversion);
  requireValues(owner, part, value_rules::kDiversionRules, {}, where);
  requireMembers(owner, part, std::span(&kDivertedNameRule, 1), {}, where);
  // Div rows are checked only when UseRating reads as true; an unreadable choice skips them.
  if (!flagOf([&] { return element.Diversion()->UseRating(); }).value_or(false)) return;
  int number = 0;
  // Rows are numbered from 1 in the message.
  for (const xml::Node& row : part.childElement("Div").childElements()) {
    requireValues(owner + ", row " + std::to_string(++number) + " of Div", row, value_rules::kRatingRowRules, {},
                  "the row");
  }
}

void checkRetrieval(const std::string& owner, const model::Element& element, bool county) {
  const xml::Node part = requirePart(owner, element);
  const std::string where = inPart(model::etRetrieval);
  requireMembers(owner, part, std::span(&kRetrievedNameRule, 1), {}, where);
  // Only county runs, and only retrievals known to be input hydrographs, need
  // HECDSSHydrographInput and its file member.
  if (!county || !isInputHydrograph(element).value_or(false)) return;
  const xml::Node input = require(owner, part, kInputHydrographRule.member, kInputHydrographRule.label, where);
  require(owner, input, kInputFileRule.member, kInputFileRule.label, "its HECDSSHydrographInput");
}

void checkCountyElement(const model::Element& element, const std::optional<bool>& designStorm) {
  const std::string owner = ownerOf(element);
  // Junctions and other kinds need nothing beyond what CheckElementMembers requires of every
  // element.
  switch (element.ElementType()) {
    case model::etSubshed: checkCountySubbasin(owner, element, designStorm); break;
    case model::etChannelRouting: checkCountyRouting(owner, element); break;
    case model::etDetention: checkCountyDetention(owner, element); break;
    case model::etDiversion: checkCountyDiversion(owner, element); break;
    case model::etRetrieval: checkRetrieval(owner, element, true); break;
    default: break;
  }
}

void checkNolteElement(const model::Element& element) {
  const std::string owner = ownerOf(element);
  switch (element.ElementType()) {
    // A Nolte subbasin needs its area, its share choice, the Nolte_Imper table and each distinct
    // land-use row's Area.
    case model::etSubshed: {
      const xml::Node part = requirePart(owner, element);
      const std::string where = inPart(model::etSubshed);
      requireValues(owner, part, value_rules::kNolteSubbasinRules, {}, where);
      requireMembers(owner, part, std::span(&kNolteImperTable, 1), {}, where);
      requireLandUseRows(owner, part, "Nolte_Imper", value_rules::kNolteImperRowRules);
      break;
    }
    // Under the Nolte method a detention or diversion needs only its name rule in its kind part.
    case model::etDetention:
      requireMembers(owner, requirePart(owner, element), std::span(&kPumpedNameRule, 1), {},
                     inPart(model::etDetention));
      break;
    case model::etDiversion:
      requireMembers(owner, requirePart(owner, element), std::span(&kDivertedNameRule, 1), {},
                     inPart(model::etDiversion));
      break;
    // Passing false skips the input hydrograph members, which only county runs require.
    case model::etRetrieval: checkRetrieval(owner, element, false); break;
    default: break;
  }
}

// What the element collection is built from: the attributes (an element
// without its ID is named by its place) and a diversion's part, which the
// model's binding reads.
void checkElementNodes(const model::BasinProject& project) {
  // Counts every child element so a node without Elem_ID can still be named by its place, from 1.
  int position = 0;
  for (const xml::Node& node : project.RootNode().childElement("Element").childElements()) {
    ++position;
    const std::optional<std::string> id = node.attribute("Elem_ID");
    if (!id) {
      refuseMissing("Element node " + std::to_string(position) + " under Element", "the element ID", "Elem_ID",
                    "its attributes");
    }
    const std::optional<std::string> kind = node.attribute("Elem_Type");
    if (!kind) {
      refuseMissing("Element " + *id, "the kind of element", "Elem_Type", "its attributes",
                    "it is 1 diversion, 2 detention, 3 channel routing, 4 subbasin, 5 junction or 6 retrieval");
    }
    // A kind that codeOf can't read compares unequal, so only a readable diversion code requires
    // the Diversion part here.
    if (codeOf(*kind) == model::etDiversion) {
      require("Diversion " + *id, node, partName(model::etDiversion), partLabel(model::etDiversion), "the element");
    }
  }
}

}  // namespace

void CheckElementMembers(model::BasinProject& project, const model::RunMethod& method) {
  // A project with no Element node has nothing to check.
  if (project.RootNode().childElement("Element").isNull()) return;
  // The raw nodes are checked before Elements() builds the collection from them.
  checkElementNodes(project);
  const std::shared_ptr<model::Elements> elements = project.Elements();
  // Export choices are required only of county HEC-1 runs that write export files.
  const bool exports = method.isCountyHec1() && method.writesExportFiles();
  // The storm choice is read once and shared by every subbasin; an unreadable one gives nothing.
  const std::optional<bool> designStorm = flagOf([&] { return project.UseDesignStorm(); });
  for (const std::shared_ptr<model::Element>& element : *elements) {
    const std::string owner = ownerOf(*element);
    // Every element, of any kind and method, needs its downstream member; kDownstreamWhat is added
    // to the message.
    require(owner, element->ElementNode(), kDownstreamRule.member, kDownstreamRule.label, "the element",
            kDownstreamWhat);
    if (exports) require(owner, element->ElementNode(), kExportRule.member, kExportRule.label, "the element");
    if (method.isNolte()) {
      checkNolteElement(*element);
    } else {
      checkCountyElement(*element, designStorm);
    }
  }
}

}  // namespace velmora::exec
