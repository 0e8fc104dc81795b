#pragma once

// One node of an XML document: element, text, comment, processing
// instruction, declaration or the document node itself.
//
// A Node is a small handle. It keeps its document alive (every handle shares
// ownership of the document's storage), so a handle never refers to freed
// memory. Nodes are never destroyed while their document lives: removing a
// node detaches it, and a detached node can still be read, written and
// inserted again. Like a pointer, a const handle still changes the node it
// names: constness is that of the handle, not of the document.
//
// A handle that was not found (a missing child, an empty selection) is a
// null node; every operation on a null node raises a "no such node" error
// that names what was looked for. For a child element looked for by name
// the error is a MissingChildError (xml_error.h), which also carries the
// node it was looked for under.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace velmora::xml {

class Document;
namespace internal {
struct DocumentState;
}

enum class NodeKind {
  Document,
  Element,
  Text,
  CData,
  Comment,
  ProcessingInstruction,
  Declaration,
  Doctype,
};

// String variables of an XPath expression, referred to as $name. Data is
// always passed this way, never spliced into the expression text.
using XPathVariables = std::vector<std::pair<std::string, std::string>>;

class Node {
 public:
  // A null node ("no such node").
  Node() = default;
  // A null node whose errors name what was looked for.
  static Node notFound(std::string what);

  bool isNull() const { return node_ == nullptr; }
  explicit operator bool() const { return node_ != nullptr; }

  // Same node of the same document.
  friend bool operator==(const Node& a, const Node& b) { return a.node_ == b.node_; }

  NodeKind kind() const;
  bool isElement() const;
  // Element name, or the target of a processing instruction; "" otherwise.
  std::string name() const;
  Document ownerDocument() const;
  // A readable location such as /Project/Element/Elem_Type, for messages.
  std::string path() const;

  // True when the node is not part of its document's tree (created and not
  // yet inserted, or removed).
  bool isDetached() const;

  // Navigation. Missing nodes come back as null nodes.
  Node parent() const;
  Node firstChild() const;
  Node lastChild() const;
  Node nextSibling() const;
  Node previousSibling() const;
  bool hasChildNodes() const;
  std::size_t childCount() const;
  // The child at a 0-based position among all child nodes.
  Node childAt(std::size_t index) const;
  std::vector<Node> childNodes() const;
  std::vector<Node> childElements() const;
  // The first child element of that name.
  Node childElement(std::string_view name) const;
  // How many child elements have that name; walks the children without
  // copying them.
  std::size_t childElementCount(std::string_view name) const;
  // Every descendant element of that name, in document order.
  std::vector<Node> descendantElements(std::string_view name) const;

  // Attributes of an element. An absent attribute is std::nullopt, which is
  // distinct from an empty value.
  std::optional<std::string> attribute(std::string_view name) const;
  bool hasAttribute(std::string_view name) const;
  void setAttribute(std::string_view name, std::string_view value) const;
  // Returns whether the attribute was there.
  bool removeAttribute(std::string_view name) const;
  std::vector<std::pair<std::string, std::string>> attributes() const;

  // The text of all descendant text nodes joined in document order (the
  // node's own value for a text node).
  std::string text() const;
  // Replaces all content of an element by one text node (none for "").
  void setText(std::string_view text) const;

  // The value of a text, comment, declaration-free processing instruction
  // (its data) or doctype node.
  std::string value() const;
  void setValue(std::string_view value) const;

  // XPath relative to this node. The first match in document order, or a
  // null node; all matches in document order. Only nodes are returned
  // (attribute results are skipped). A malformed expression raises.
  Node selectSingleNode(std::string_view xpath, const XPathVariables& variables = {}) const;
  std::vector<Node> selectNodes(std::string_view xpath, const XPathVariables& variables = {}) const;

  // Structure. A node of the same document is moved to its new place; a
  // node of another document is copied (deeply) and the source stays as it
  // was. Each returns the inserted node, which for a copy is the new one.
  Node appendChild(const Node& child) const;
  Node insertBefore(const Node& child, const Node& reference) const;
  // Puts newChild where oldChild is; oldChild becomes detached.
  Node replaceChild(const Node& newChild, const Node& oldChild) const;
  // Detaches a child of this node.
  void removeChild(const Node& child) const;
  // Detaches this node from its parent; nothing for a detached node.
  void remove() const;
  // A detached copy in the same document; deep copies the subtree.
  Node cloneNode(bool deep) const;

 private:
  friend class Document;
  friend struct internal::DocumentState;

  Node(std::shared_ptr<internal::DocumentState> state, pugi::xml_node_struct* node);
  // What a null node stands for: the text its errors name, and for a
  // child element looked for by name, where and under which name.
  struct Missing {
    std::string what;
    pugi::xml_node_struct* parent = nullptr;
    std::string childName;
  };

  static Node missing(std::shared_ptr<internal::DocumentState> state, std::string what);

  // Raises for a null node or a retired document.
  void requireUsable() const;
  void requireElement(const char* operation) const;
  Node wrap(pugi::xml_node_struct* node) const;
  Node missingHere(std::string what) const;
  Node missingChildHere(std::string_view name) const;
  // The node as it will be inserted under this node: moved or copied.
  pugi::xml_node_struct* prepareForInsertion(const Node& child) const;

  std::shared_ptr<internal::DocumentState> state_;
  pugi::xml_node_struct* node_ = nullptr;
  // For a null node: what was looked for, for the error.
  std::shared_ptr<const Missing> missing_;
};

}  // namespace velmora::xml
