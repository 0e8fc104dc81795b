#include "model/missing_member.h"

#include <string_view>
#include <vector>

#include "model/element.h"
#include "model/internal/node_values.h"
#include "model/member_names.h"
#include "platform/core/component_error.h"
#include "platform/core/number_text.h"
#include "platform/xml/node.h"
#include "platform/xml/xml_error.h"

namespace velmora::model {
namespace {

// The tables whose rows are found by their place, not by a key.
bool isPositionalTable(std::string_view name) { return name == "Route_Arr" || name == "Det" || name == "Div"; }

bool isElementNode(const xml::Node& node) {
  if (!node.isElement() || node.name() != "Elem_Type") return false;
  const xml::Node list = node.parent();
  return !list.isNull() && list.isElement() && list.name() == "Element";
}

// 1 for the first child element of its parent.
int placeAmongElements(const xml::Node& node) {
  int place = 0;
  for (const xml::Node& sibling : node.parent().childElements()) {
    ++place;
    if (sibling == node) return place;
  }
  return place;
}

// The node and its ancestors up to the element node that holds it, the
// element node last; none when no element node holds it.
std::vector<xml::Node> chainToElement(const xml::Node& node) {
  std::vector<xml::Node> chain;
  for (xml::Node at = node; !at.isNull() && at.kind() != xml::NodeKind::Document; at = at.parent()) {
    chain.push_back(at);
    if (isElementNode(at)) return chain;
  }
  return {};
}

// The kind an Elem_Type attribute gives: a whole number 1 to 6.
ElemTypes kindOf(const std::optional<std::string>& code) {
  const core::NumberReading reading = core::readNumber(code.value_or(""));
  if (reading.status != core::NumberStatus::Ok) return etUndefined;
  for (ElemTypes kind : {etDiversion, etDetention, etChannelRouting, etSubshed, etJunction, etRetrieval}) {
    if (reading.value == static_cast<double>(kind)) return kind;
  }
  return etUndefined;
}

// Whether a retrieval's part says it is an input hydrograph (isretrieval
// false); a flag that reads as none names it a retrieval.
bool isInputHydrograph(const xml::Node& element) {
  const xml::Node part = element.childElement("Retrieval");
  const std::optional<std::string> flag = part.isNull() ? std::nullopt : part.attribute("isretrieval");
  if (!flag) return false;
  try {
    return !internal::readBoolean(*flag);
  } catch (const core::ComponentError&) {
    return false;
  }
}

// "Subbasin WS003", as the run names an element; an element without its ID
// by its place.
std::string ownerOf(const xml::Node& element) {
  const std::optional<std::string> id = element.attribute("Elem_ID");
  if (!id) return "Element node " + std::to_string(placeAmongElements(element)) + " under Element";
  const ElemTypes kind = kindOf(element.attribute("Elem_Type"));
  return ElementKindName(kind, kind == etRetrieval && isInputHydrograph(element)) + " " + *id;
}

std::optional<std::string> describe(const xml::MissingChildError& failure) {
  const std::string& member = failure.childName();
  const xml::Node& holder = failure.parent();
  const std::vector<xml::Node> chain =
      holder.isNull() || holder.isDetached() ? std::vector<xml::Node>{} : chainToElement(holder);
  if (chain.empty()) return std::nullopt;

  std::string owner = ownerOf(chain.back());
  std::string from;
  std::string labelHolder;
  std::string rowNote;
  if (chain.size() == 1) {
    from = "the element";
  } else if (chain.size() == 2) {
    labelHolder = holder.name();
    from = "its " + labelHolder;
  } else {
    const xml::Node table = holder.parent();
    const std::optional<std::string> rowId = holder.attribute("RowID");
    if (rowId && !rowId->empty()) {
      owner += ", row " + *rowId + " of " + table.name();
    } else if (rowId || isPositionalTable(table.name())) {
      owner += ", row " + std::to_string(placeAmongElements(holder)) + " of " + table.name();
    }
    if (rowId || isPositionalTable(table.name())) {
      labelHolder = table.name();
      from = "the row";
      if (!rowId && table.name() != "Div") rowNote = "; a row holds its two values as its first and its last child";
    } else {
      labelHolder = holder.name();
      from = "its " + labelHolder;
    }
  }
  const std::string_view label = MemberLabel(labelHolder, member);
  const std::string named = label.empty() ? member : std::string(label) + " (" + member + ")";
  return owner + ": " + named + " is missing from " + from + rowNote + ". Add <" + member +
         "> to it in the project file, then open the project again.";
}

}  // namespace

std::optional<std::string> MissingMemberText(const xml::MissingChildError& failure) {
  try {
    return describe(failure);
  } catch (const core::ComponentError&) {
    // A document its owner has replaced since: nothing to tell.
    return std::nullopt;
  }
}

}  // namespace velmora::model
