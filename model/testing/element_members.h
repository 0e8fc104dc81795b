#pragma once

// Test helper, header-only: the members of an element of a project file,
// for the tests that take them away one at a time (through the run, through
// the editors). A member is an attribute or a child element of the element
// node, and so on below it; the entries of a list (a table's rows, a
// group's positions) are no members, but the members of an entry are, those
// of the first entry standing for the others'.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "platform/xml/document.h"
#include "platform/xml/node.h"

namespace velmora::model::testing {

// The lists of an element's data.
inline const std::set<std::string>& elementLists() {
  static const std::set<std::string> lists = {"Loss_Rate", "Nolte_Imper", "Travel_Time", "Basin_n", "PumpDis",
                                              "PumpOn",    "PumpOff",     "Det",         "Left",    "Channel",
                                              "Right",     "Mannings",    "Route_Arr",   "Div"};
  return lists;
}

struct ElementMember {
  // The path below the element node: "Subshed_Table/Loss_Rate/*/Type_B",
  // "*" for a list's entry, "@" before an attribute.
  std::string path;
  // The positions among the child elements that lead to the member's node
  // (the node that holds the attribute).
  std::vector<std::size_t> steps;
  std::string attribute;  // empty for a child element

  std::string name() const { return attribute.empty() ? path.substr(path.rfind('/') + 1) : attribute; }

  xml::Node nodeIn(xml::Node element) const {
    for (const std::size_t step : steps) element = element.childElements().at(step);
    return element;
  }
  void removeFrom(const xml::Node& element) const {
    const xml::Node node = nodeIn(element);
    if (attribute.empty()) {
      node.remove();
    } else {
      node.removeAttribute(attribute);
    }
  }
};

namespace internal {

inline void collectMembers(const xml::Node& node, const std::string& prefix, const std::vector<std::size_t>& steps,
                           std::vector<ElementMember>& members) {
  for (const auto& [name, value] : node.attributes()) members.push_back({prefix + "@" + name, steps, name});
  const std::vector<xml::Node> children = node.childElements();
  const bool list = elementLists().contains(node.name());
  for (std::size_t i = 0; i < children.size() && !(list && i > 0); ++i) {
    std::vector<std::size_t> to = steps;
    to.push_back(i);
    if (list) {
      collectMembers(children[i], prefix + "*/", to, members);
    } else {
      members.push_back({prefix + children[i].name(), to, {}});
      collectMembers(children[i], prefix + children[i].name() + "/", to, members);
    }
  }
}

}  // namespace internal

// Every member of the element node, in document order.
inline std::vector<ElementMember> elementMembers(const xml::Node& element) {
  std::vector<ElementMember> members;
  internal::collectMembers(element, "", {}, members);
  return members;
}

// The node of the element with that ID in a project document; a null node
// when there is none.
inline xml::Node elementNode(const xml::Document& project, const std::string& id) {
  for (const xml::Node& node : project.documentElement().childElement("Element").childElements()) {
    if (node.attribute("Elem_ID") == id) return node;
  }
  return {};
}

}  // namespace velmora::model::testing
