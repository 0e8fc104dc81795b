#include "platform/xml/node.h"

#include <pugixml.hpp>

#include "platform/xml/document.h"
#include "platform/xml/internal/document_state.h"
#include "platform/xml/internal/xml_text.h"
#include "platform/xml/xml_error.h"
#include "platform/xml/xml_escape.h"

namespace velmora::xml {

namespace {

pugi::xml_node raw(pugi::xml_node_struct* node) { return pugi::xml_node(node); }

const char* kindName(pugi::xml_node_type type) {
  switch (type) {
    case pugi::node_document: return "document";
    case pugi::node_element: return "element";
    case pugi::node_pcdata: return "text";
    case pugi::node_cdata: return "CDATA section";
    case pugi::node_comment: return "comment";
    case pugi::node_pi: return "processing instruction";
    case pugi::node_declaration: return "declaration";
    case pugi::node_doctype: return "doctype";
    default: return "node";
  }
}

void appendDescendantText(const internal::DocumentState& state, pugi::xml_node node, std::string& out) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (state.isHolder(child)) continue;
    switch (child.type()) {
      case pugi::node_pcdata:
      case pugi::node_cdata: out += child.value(); break;
      case pugi::node_element: appendDescendantText(state, child, out); break;
      default: break;
    }
  }
}

void collectDescendantElements(const std::shared_ptr<internal::DocumentState>& state, pugi::xml_node node,
                               std::string_view name, std::vector<Node>& out) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element || state->isHolder(child)) continue;
    if (name == child.name()) out.push_back(internal::DocumentState::makeNode(state, child));
    collectDescendantElements(state, child, name, out);
  }
}

}  // namespace

Node::Node(std::shared_ptr<internal::DocumentState> state, pugi::xml_node_struct* node)
    : state_(std::move(state)), node_(node) {}

Node Node::notFound(std::string what) { return missing(nullptr, std::move(what)); }

Node Node::missing(std::shared_ptr<internal::DocumentState> state, std::string what) {
  Node node;
  node.state_ = std::move(state);
  node.missing_ = std::make_shared<const Missing>(Missing{std::move(what), nullptr, {}});
  return node;
}

void Node::requireUsable() const {
  if (node_ == nullptr) {
    const std::string description =
        "No such node: " + (missing_ ? missing_->what : std::string("the node was not found"));
    if (missing_ && missing_->parent != nullptr && state_ && !state_->retired) {
      throw MissingChildError(description, Node(state_, missing_->parent), missing_->childName);
    }
    raiseXmlError(kNoSuchNodeError, description);
  }
  if (state_->retired) raiseXmlError(kNoSuchNodeError, state_->retiredReason);
}

void Node::requireElement(const char* operation) const {
  requireUsable();
  if (raw(node_).type() != pugi::node_element) {
    raiseXmlError(kInvalidOperationError,
                  std::string(operation) + " needs an element, but " + path() + " is a " + kindName(raw(node_).type()));
  }
}

Node Node::wrap(pugi::xml_node_struct* node) const { return Node(state_, node); }

Node Node::missingHere(std::string what) const { return missing(state_, std::move(what)); }

Node Node::missingChildHere(std::string_view name) const {
  Node node;
  node.state_ = state_;
  node.missing_ = std::make_shared<const Missing>(
      Missing{"element <" + std::string(name) + "> under " + path(), node_, std::string(name)});
  return node;
}

NodeKind Node::kind() const {
  requireUsable();
  switch (raw(node_).type()) {
    case pugi::node_document: return NodeKind::Document;
    case pugi::node_element: return NodeKind::Element;
    case pugi::node_pcdata: return NodeKind::Text;
    case pugi::node_cdata: return NodeKind::CData;
    case pugi::node_comment: return NodeKind::Comment;
    case pugi::node_pi: return NodeKind::ProcessingInstruction;
    case pugi::node_declaration: return NodeKind::Declaration;
    case pugi::node_doctype: return NodeKind::Doctype;
    default: return NodeKind::Text;
  }
}

bool Node::isElement() const {
  requireUsable();
  return raw(node_).type() == pugi::node_element;
}

std::string Node::name() const {
  requireUsable();
  switch (raw(node_).type()) {
    case pugi::node_element:
    case pugi::node_pi:
    case pugi::node_declaration: return raw(node_).name();
    default: return std::string();
  }
}

Document Node::ownerDocument() const {
  requireUsable();
  return Document(state_);
}

std::string Node::path() const {
  if (node_ == nullptr) return "(no node)";
  std::string result;
  pugi::xml_node current = raw(node_);
  if (current.type() == pugi::node_document) return "/";
  while (current && current.type() != pugi::node_document) {
    if (state_->isHolder(current)) return "(detached)" + result;
    std::string step;
    switch (current.type()) {
      case pugi::node_element: step = current.name(); break;
      case pugi::node_pcdata: step = "text()"; break;
      case pugi::node_comment: step = "comment()"; break;
      case pugi::node_pi: step = std::string("processing-instruction(") + current.name() + ")"; break;
      default: step = kindName(current.type()); break;
    }
    result = "/" + step + result;
    current = current.parent();
  }
  return result;
}

bool Node::isDetached() const {
  requireUsable();
  return state_->isInsideHolder(raw(node_));
}

Node Node::parent() const {
  requireUsable();
  pugi::xml_node parentNode = state_->visibleParent(raw(node_));
  if (!parentNode) return missingHere("parent of " + path());
  return wrap(parentNode.internal_object());
}

Node Node::firstChild() const {
  requireUsable();
  pugi::xml_node child = raw(node_).first_child();
  if (!child || state_->isHolder(child)) return missingHere("first child of " + path());
  return wrap(child.internal_object());
}

Node Node::lastChild() const {
  requireUsable();
  pugi::xml_node child = raw(node_).last_child();
  if (child && state_->isHolder(child)) child = child.previous_sibling();
  if (!child) return missingHere("last child of " + path());
  return wrap(child.internal_object());
}

Node Node::nextSibling() const {
  requireUsable();
  pugi::xml_node sibling = raw(node_).next_sibling();
  if (!sibling || state_->isHolder(sibling) || state_->isHolder(raw(node_).parent())) {
    return missingHere("next sibling of " + path());
  }
  return wrap(sibling.internal_object());
}

Node Node::previousSibling() const {
  requireUsable();
  pugi::xml_node sibling = raw(node_).previous_sibling();
  if (!sibling || state_->isHolder(raw(node_).parent())) return missingHere("previous sibling of " + path());
  return wrap(sibling.internal_object());
}

bool Node::hasChildNodes() const { return childCount() > 0; }

std::size_t Node::childCount() const {
  requireUsable();
  std::size_t count = 0;
  for (pugi::xml_node child = raw(node_).first_child(); child; child = child.next_sibling()) {
    if (!state_->isHolder(child)) ++count;
  }
  return count;
}

Node Node::childAt(std::size_t index) const {
  requireUsable();
  std::size_t position = 0;
  for (pugi::xml_node child = raw(node_).first_child(); child; child = child.next_sibling()) {
    if (state_->isHolder(child)) continue;
    if (position++ == index) return wrap(child.internal_object());
  }
  return missingHere("child " + std::to_string(index) + " of " + path() + " (it has " + std::to_string(position) +
                     " child nodes)");
}

std::vector<Node> Node::childNodes() const {
  requireUsable();
  std::vector<Node> result;
  for (pugi::xml_node child = raw(node_).first_child(); child; child = child.next_sibling()) {
    if (!state_->isHolder(child)) result.push_back(wrap(child.internal_object()));
  }
  return result;
}

std::vector<Node> Node::childElements() const {
  requireUsable();
  std::vector<Node> result;
  for (pugi::xml_node child = raw(node_).first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && !state_->isHolder(child)) result.push_back(wrap(child.internal_object()));
  }
  return result;
}

Node Node::childElement(std::string_view name) const {
  requireUsable();
  for (pugi::xml_node child = raw(node_).first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && !state_->isHolder(child) && name == child.name()) {
      return wrap(child.internal_object());
    }
  }
  return missingChildHere(name);
}

std::size_t Node::childElementCount(std::string_view name) const {
  requireUsable();
  std::size_t count = 0;
  for (pugi::xml_node child = raw(node_).first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && !state_->isHolder(child) && name == child.name()) ++count;
  }
  return count;
}

std::vector<Node> Node::descendantElements(std::string_view name) const {
  requireUsable();
  std::vector<Node> result;
  collectDescendantElements(state_, raw(node_), name, result);
  return result;
}

std::optional<std::string> Node::attribute(std::string_view name) const {
  requireElement("Reading an attribute");
  pugi::xml_attribute attribute = raw(node_).attribute(std::string(name).c_str());
  if (!attribute) return std::nullopt;
  return std::string(attribute.value());
}

bool Node::hasAttribute(std::string_view name) const { return attribute(name).has_value(); }

void Node::setAttribute(std::string_view name, std::string_view value) const {
  requireElement("Setting an attribute");
  internal::requireXmlName(name, "attribute");
  state_->setAttribute(raw(node_), std::string(name), value);
}

bool Node::removeAttribute(std::string_view name) const {
  requireElement("Removing an attribute");
  return state_->removeAttribute(raw(node_), std::string(name));
}

std::vector<std::pair<std::string, std::string>> Node::attributes() const {
  requireElement("Reading attributes");
  std::vector<std::pair<std::string, std::string>> result;
  for (pugi::xml_attribute attribute : raw(node_).attributes())
    result.emplace_back(attribute.name(), attribute.value());
  return result;
}

std::string Node::text() const {
  requireUsable();
  pugi::xml_node node = raw(node_);
  switch (node.type()) {
    case pugi::node_element:
    case pugi::node_document: {
      std::string out;
      appendDescendantText(*state_, node, out);
      return out;
    }
    case pugi::node_declaration: return std::string();
    default: return node.value();
  }
}

void Node::setText(std::string_view text) const {
  requireUsable();
  pugi::xml_node node = raw(node_);
  switch (node.type()) {
    case pugi::node_element: {
      // Old children are detached, not destroyed, since handles may name them.
      while (pugi::xml_node child = node.first_child()) state_->detach(child);
      if (!text.empty()) state_->appendNew(node, pugi::node_pcdata).set_value(text.data(), text.size());
      return;
    }
    case pugi::node_document:
    case pugi::node_declaration:
      raiseXmlError(kInvalidOperationError, std::string("The text of a ") + kindName(node.type()) + " cannot be set");
    default: setValue(text); return;
  }
}

std::string Node::value() const {
  requireUsable();
  pugi::xml_node node = raw(node_);
  switch (node.type()) {
    case pugi::node_pcdata:
    case pugi::node_cdata:
    case pugi::node_comment:
    case pugi::node_pi:
    case pugi::node_doctype: return node.value();
    default:
      raiseXmlError(kInvalidOperationError, std::string("A ") + kindName(node.type()) + " has no value: " + path());
  }
}

void Node::setValue(std::string_view value) const {
  requireUsable();
  pugi::xml_node node = raw(node_);
  switch (node.type()) {
    case pugi::node_comment: state_->setValue(node, commentText(value)); return;
    case pugi::node_pi: state_->setValue(node, instructionText(value)); return;
    case pugi::node_pcdata:
    case pugi::node_cdata:
    case pugi::node_doctype: state_->setValue(node, value); return;
    default:
      raiseXmlError(kInvalidOperationError,
                    std::string("The value of a ") + kindName(node.type()) + " cannot be set: " + path());
  }
}

namespace {

pugi::xpath_node_set evaluate(pugi::xml_node context, std::string_view xpath, const XPathVariables& variables) {
  std::string expression(xpath);
  try {
    pugi::xpath_variable_set set;
    for (const auto& [name, value] : variables) set.set(name.c_str(), value.c_str());
    pugi::xpath_query query(expression.c_str(), &set);
    pugi::xpath_node_set result = query.evaluate_node_set(context);
    result.sort();
    return result;
  } catch (const pugi::xpath_exception& error) {
    raiseXmlError(kInvalidOperationError, "Invalid XPath expression \"" + expression + "\": " + error.what());
  }
}

}  // namespace

std::vector<Node> Node::selectNodes(std::string_view xpath, const XPathVariables& variables) const {
  requireUsable();
  pugi::xpath_node_set matches = evaluate(raw(node_), xpath, variables);
  bool contextDetached = state_->isInsideHolder(raw(node_));
  std::vector<Node> result;
  for (const pugi::xpath_node& match : matches) {
    pugi::xml_node node = match.node();
    if (!node || match.attribute()) continue;
    if (!contextDetached && state_->isInsideHolder(node)) continue;
    result.push_back(wrap(node.internal_object()));
  }
  return result;
}

Node Node::selectSingleNode(std::string_view xpath, const XPathVariables& variables) const {
  std::vector<Node> matches = selectNodes(xpath, variables);
  if (matches.empty()) return missingHere("\"" + std::string(xpath) + "\" under " + path());
  return matches.front();
}

pugi::xml_node_struct* Node::prepareForInsertion(const Node& child) const {
  child.requireUsable();
  pugi::xml_node source = raw(child.node_);
  if (source.type() == pugi::node_document) {
    raiseXmlError(kInvalidOperationError, "A document node cannot be inserted into another node");
  }
  if (child.state_ != state_) {
    pugi::xml_node copy = state_->detachedHolder.append_copy(source);
    if (!copy) raiseXmlError(kInvalidOperationError, "The node " + child.path() + " cannot be copied");
    return copy.internal_object();
  }
  for (pugi::xml_node ancestor = raw(node_); ancestor; ancestor = ancestor.parent()) {
    if (ancestor == source) {
      raiseXmlError(kInvalidOperationError, "The node " + child.path() + " cannot be inserted into its own subtree");
    }
  }
  return child.node_;
}

Node Node::appendChild(const Node& child) const {
  requireUsable();
  pugi::xml_node moving = raw(prepareForInsertion(child));
  pugi::xml_node target = raw(node_);
  pugi::xml_node inserted = state_->moveNode(
      moving, target, target.type() == pugi::node_document ? state_->detachedHolder : pugi::xml_node());
  if (!inserted) {
    raiseXmlError(kInvalidOperationError,
                  std::string("A ") + kindName(moving.type()) + " cannot be placed under " + path());
  }
  return wrap(inserted.internal_object());
}

Node Node::insertBefore(const Node& child, const Node& reference) const {
  requireUsable();
  reference.requireUsable();
  if (reference.state_ != state_ || state_->visibleParent(raw(reference.node_)) != raw(node_)) {
    raiseXmlError(kInvalidOperationError, "The reference node " + reference.path() + " is not a child of " + path());
  }
  if (child == reference && child.state_ == state_) return child;
  pugi::xml_node moving = raw(prepareForInsertion(child));
  pugi::xml_node inserted = state_->moveNode(moving, raw(node_), raw(reference.node_));
  if (!inserted) {
    raiseXmlError(kInvalidOperationError,
                  std::string("A ") + kindName(moving.type()) + " cannot be placed under " + path());
  }
  return wrap(inserted.internal_object());
}

Node Node::replaceChild(const Node& newChild, const Node& oldChild) const {
  Node inserted = insertBefore(newChild, oldChild);
  if (!(inserted == oldChild)) state_->detach(raw(oldChild.node_));
  return inserted;
}

void Node::removeChild(const Node& child) const {
  requireUsable();
  child.requireUsable();
  if (child.state_ != state_ || state_->visibleParent(raw(child.node_)) != raw(node_)) {
    raiseXmlError(kInvalidOperationError, "The node " + child.path() + " is not a child of " + path());
  }
  state_->detach(raw(child.node_));
}

void Node::remove() const {
  requireUsable();
  pugi::xml_node node = raw(node_);
  if (node.type() == pugi::node_document) raiseXmlError(kInvalidOperationError, "The document node cannot be removed");
  if (state_->isInsideHolder(node) && state_->isHolder(node.parent())) return;
  state_->detach(node);
}

Node Node::cloneNode(bool deep) const {
  requireUsable();
  return ownerDocument().importNode(*this, deep);
}

}  // namespace velmora::xml
