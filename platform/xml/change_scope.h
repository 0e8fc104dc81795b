#pragma once

// ChangeScope: the changes made to one document while the scope is open,
// kept so that they can be taken back whole. A write that fails part way
// rolls back, and the document is what it was: every node in its place
// with its texts and its attributes in their order, so that it saves to
// the same bytes. Handles stay valid and name the same nodes as before;
// nodes made inside the scope end detached.
//
// The layers above record the changes of the state they keep beside the
// tree (collections, keys) with Document::recordUndo, which the rollback
// runs in its turn among the tree's changes, newest first.
//
// Scopes of one document nest: an inner scope that keeps its changes
// hands them to the outer one, whose rollback still takes them back. A
// scope that ends neither kept nor rolled back rolls back, so a write left
// by an exception takes its changes with it.
//
//   xml::ChangeScope scope(document);
//   write();        // may raise
//   scope.keep();

#include <cstddef>
#include <memory>

#include "platform/xml/document.h"

namespace velmora::xml {

class ChangeScope {
 public:
  explicit ChangeScope(const Document& document);
  ~ChangeScope();
  ChangeScope(const ChangeScope&) = delete;
  ChangeScope& operator=(const ChangeScope&) = delete;

  // The changes stay; nothing more is recorded for this scope.
  void keep();
  // Takes back every change made since the scope opened.
  void rollBack();

 private:
  std::shared_ptr<internal::DocumentState> state_;
  std::size_t mark_;
  bool open_ = true;
};

}  // namespace velmora::xml
