#include "model/missing_member.h"

#include <vector>

#include "model/internal/node_values.h"
#include "model/member_names.h"
#include "platform/core/component_error.h"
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

std::optional<std::string> describe(const xml::MissingChildError& failure) {
  const std::string& member = failure.childName();
  const xml::Node& holder = failure.parent();
  const std::vector<xml::Node> chain =
      holder.isNull() || holder.isDetached() ? std::vector<xml::Node>{} : chainToElement(holder);
  if (chain.empty()) return std::nullopt;

  std::string owner = ElementNodeName(chain.back());
  std::string from;
  std::string labelHolder;
  std::string_view note;
  if (chain.size() == 1) {
    from = kFromTheElement;
  } else if (chain.size() == 2) {
    labelHolder = holder.name();
    from = FromNode(labelHolder);
  } else {
    const xml::Node table = holder.parent();
    const std::optional<std::string> rowId = holder.attribute("RowID");
    if (rowId || isPositionalTable(table.name())) {
      const std::string row = rowId && !rowId->empty() ? *rowId : std::to_string(internal::placeAmongSiblings(holder));
      owner = RowName(owner, row, table.name());
      labelHolder = table.name();
      from = kFromTheRow;
      if (!rowId && table.name() != "Div") note = kTwoValuesNote;
    } else {
      labelHolder = holder.name();
      from = FromNode(labelHolder);
    }
  }
  return MemberMissingFrom(owner, MemberLabel(labelHolder, member), member, from, note) + ". Add <" + member +
         "> to it in the project file, then open the project again.";
}

}  // namespace

std::string FromNode(std::string_view name) { return "its " + std::string(name); }

std::string MemberMissingFrom(std::string_view owner, std::string_view label, std::string_view member,
                              std::string_view from, std::string_view note) {
  std::string text = MemberNamed(owner, label, member) + " is missing from " + std::string(from);
  if (!note.empty()) text += "; " + std::string(note);
  return text;
}

std::optional<std::string> MissingMemberText(const xml::MissingChildError& failure) {
  try {
    return describe(failure);
  } catch (const core::ComponentError&) {
    // A document its owner has replaced since: nothing to tell.
    return std::nullopt;
  }
}

}  // namespace velmora::model
