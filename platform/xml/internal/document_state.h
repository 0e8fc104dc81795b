#pragma once

// The storage shared by a Document and all its Node handles.

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "platform/xml/internal/change_journal.h"

namespace velmora::xml {
class Node;
}

namespace velmora::xml::internal {

struct DocumentState {
  DocumentState();

  pugi::xml_document document;
  // Detached nodes live under this element, the last child of the document
  // node, so that pugixml never frees a node that a handle still names.
  // It is invisible: it is skipped by every walk, by XPath from outside it
  // and by saving.
  pugi::xml_node detachedHolder;
  bool retired = false;
  std::string retiredReason;
  // The changes made while a change scope is open.
  ChangeJournal journal;

  // Re-creates the holder after pugixml has replaced the content on load.
  void addDetachedHolder();
  bool isHolder(const pugi::xml_node& node) const { return node == detachedHolder; }
  // True when the node is the holder or lies under it.
  bool isInsideHolder(pugi::xml_node node) const;
  // The node's parent, or an empty node when it is detached.
  pugi::xml_node visibleParent(const pugi::xml_node& node) const;

  // Every change of the tree goes through these, so that an open change
  // scope records what it replaced. moveNode puts `node` under `parent`
  // before `before` (last for an empty one) and returns it, or an empty
  // node when pugixml refuses the place; detach moves it into the holder.
  pugi::xml_node moveNode(pugi::xml_node node, pugi::xml_node parent, pugi::xml_node before);
  void detach(pugi::xml_node node) { moveNode(node, detachedHolder, pugi::xml_node()); }
  // A new child of that type at the end of `parent`.
  pugi::xml_node appendNew(pugi::xml_node parent, pugi::xml_node_type type);
  void setValue(pugi::xml_node node, std::string_view value);
  void setAttribute(pugi::xml_node element, const std::string& name, std::string_view value);
  bool removeAttribute(pugi::xml_node element, const std::string& name);

  static Node makeNode(const std::shared_ptr<DocumentState>& state, pugi::xml_node node);
};

}  // namespace velmora::xml::internal
