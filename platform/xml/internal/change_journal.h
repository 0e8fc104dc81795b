#pragma once

// The record of one document's changes while a change scope is open
// (platform/xml/change_scope.h). Each entry keeps what one change replaced:
// undone newest first, the entries put every node back where it stood,
// with its value and its attributes in their order. Nodes are never freed
// while the document lives, so the nodes named here are always there to be
// put back, and every handle names the same node afterwards.

#include <cstddef>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <variant>
#include <vector>

namespace velmora::xml::internal {

// A node inserted, moved or detached: where it stood before.
struct NodeMoved {
  pugi::xml_node node;
  pugi::xml_node parent;
  // The sibling it stood before; empty when it was the last child.
  pugi::xml_node before;
};

// The value of a text, comment, instruction or doctype before it was set.
struct ValueSet {
  pugi::xml_node node;
  std::string value;
};

struct AttributeSet {
  pugi::xml_node element;
  std::string name;
  std::string value;
};

struct AttributeAdded {
  pugi::xml_node element;
  std::string name;
};

struct AttributeRemoved {
  pugi::xml_node element;
  std::string name;
  std::string value;
  // Its place among the element's attributes, from 0.
  std::size_t position = 0;
};

// A change of the state that a layer above keeps beside the tree.
struct OwnUndo {
  std::function<void()> undo;
};

using Change = std::variant<NodeMoved, ValueSet, AttributeSet, AttributeAdded, AttributeRemoved, OwnUndo>;

class ChangeJournal {
 public:
  bool recording() const { return openScopes_ > 0 && !undoing_; }
  void record(Change change) {
    if (recording()) entries_.push_back(std::move(change));
  }

  // A scope opens: the mark its rollback undoes back to.
  std::size_t open();
  // A scope ends keeping its changes; they stay in the journal while an
  // outer scope is open, which may still undo them.
  void keep();
  // A scope ends undoing every change recorded since its mark.
  void rollBack(std::size_t mark);

 private:
  void close();
  static void undo(Change& change);

  std::vector<Change> entries_;
  std::size_t openScopes_ = 0;
  bool undoing_ = false;
};

}  // namespace velmora::xml::internal
