#pragma once

// An XML document in memory, loaded from a file or a text, and saved back
// with every top-level node (declaration, comments, processing
// instructions, root) in UTF-8.
//
// Document is a shared handle: copies refer to the same document, and the
// document lives as long as any Document or Node handle refers to it.
// Loading keeps the declaration, comments, processing instructions and the
// doctype; text nodes made only of whitespace are dropped, as is usual for
// data files. No DTD is read and no entity is expanded.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/node.h"

namespace velmora::core {
class FileChanges;
}

namespace velmora::xml {

class Document {
 public:
  // A new empty document: no root element, no top-level nodes.
  Document();

  // Parses a file. Raises when the file cannot be read or does not parse
  // (the message names the file, the fault and its line and column).
  static Document loadFile(const std::filesystem::path& path);
  // Parses a text (UTF-8).
  static Document loadText(std::string_view text);

  // The document node: its children are the top-level nodes.
  Node node() const;
  // The root element, or a null node when there is none.
  Node documentElement() const;
  std::vector<Node> topLevelNodes() const;
  // Every element of that name in document order.
  std::vector<Node> elementsByTagName(std::string_view name) const;
  // XPath from the document node.
  Node selectSingleNode(std::string_view xpath, const XPathVariables& variables = {}) const;
  std::vector<Node> selectNodes(std::string_view xpath, const XPathVariables& variables = {}) const;

  // New detached nodes of this document, to be inserted with appendChild
  // or insertBefore.
  Node createElement(std::string_view name) const;
  Node createTextElement(std::string_view name, std::string_view text) const;
  Node createComment(std::string_view text) const;
  Node createProcessingInstruction(std::string_view target, std::string_view data) const;
  // A detached copy in this document of a node of any document.
  Node importNode(const Node& node, bool deep) const;

  // The whole document as UTF-8 text, indented. A declaration that names
  // another encoding is written naming UTF-8, since that is what is written.
  std::string saveToText() const;
  // Writes saveToText() to the file by atomic replacement: the old file
  // stays whole when anything fails, and a read-only file is not replaced.
  // The file is noted in `changes` (platform/core/file_changes.h) once it
  // is in place.
  void saveFile(const std::filesystem::path& path, core::FileChanges& changes) const;

  // After retire, every operation on a node of this document raises an
  // error with this reason; used when an owner replaces its document and
  // views over the old one must not go on editing a document nobody saves.
  void retire(std::string reason) const;
  bool isRetired() const;

  // For the layers whose objects keep state beside the tree: while a
  // change scope is open on this document (platform/xml/change_scope.h),
  // `undo` runs when the scope rolls back, in its turn among the tree's
  // changes; with none open it is dropped. It must not raise, nor change
  // the document.
  void recordUndo(std::function<void()> undo) const;
  // True while a change scope records this document's changes.
  bool recordsChanges() const;

  friend bool operator==(const Document& a, const Document& b) { return a.state_ == b.state_; }

 private:
  friend class ChangeScope;
  friend class Node;
  explicit Document(std::shared_ptr<internal::DocumentState> state);

  std::shared_ptr<internal::DocumentState> state_;
};

}  // namespace velmora::xml
