/*
 * Loads XML into a DocumentState shared by the Document and its Nodes, wrapping a pugixml
 * document, and saves it back as UTF-8 text or as a replaced file. Besides the real content, the
 * state holds one extra top-level element, the detached holder, where new, imported and taken-back
 * nodes live. The document element, the saved text and visibleParent all leave the holder out.
 * DocumentState's editing methods put an entry in the journal before they change the tree, so a
 * ChangeScope can take the change back. Read and save failures become raiseXmlError calls carrying
 * an error number, and once retired the state refuses most calls with the stored reason.
 */
#include "platform/xml/document.h"

#include <algorithm>
#include <pugixml.hpp>
#include <system_error>

#include "platform/base/ascii_text.h"
#include "platform/base/regular_file.h"
#include "platform/core/file_replacement.h"
#include "platform/xml/internal/document_state.h"
#include "platform/xml/internal/xml_text.h"
#include "platform/xml/xml_error.h"

namespace velmora::xml {

namespace {

// Declaration, comments, instructions and doctype are kept; whitespace-only
// text is dropped (no parse_ws_pcdata). pugixml reads no DTD and expands no
// entity beyond the predefined and numeric ones.
constexpr unsigned kParseOptions = pugi::parse_full;
// Characters that XML 1.0 cannot hold (control characters other than tab,
// line feed and carriage return) are left out, so that every saved file is
// well-formed for any reader, the report style sheet processor included.
constexpr unsigned kSaveOptions = pugi::format_indent | pugi::format_skip_control_chars;

// Appends each chunk pugixml prints to the caller's string, which must outlive the writer.
class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

 private:
  std::string& out_;
};

std::string lineAndColumn(std::string_view text, std::ptrdiff_t offset) {
  std::size_t line = 1;
  std::size_t column = 1;
  std::size_t end = offset < 0 ? 0 : std::min(text.size(), static_cast<std::size_t>(offset));
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The three names are compared without ASCII letter case.
bool isWindows1252Name(const std::string& encoding) {
  const std::string lower = base::lowerAscii(encoding);
  return lower == "windows-1252" || lower == "cp1252" || lower == "x-cp1252";
}

// Far more than any project, template or results file holds; a larger file
// is no document of ours.
constexpr std::uintmax_t kLargestDocument = 64 * 1024 * 1024;

// Each read failure becomes an XML error number: missing, access denied, and not-regular or
// too-large each get their own message, and an unreadable file falls through to the general access
// error with its reason.
std::string readWholeFile(const std::filesystem::path& path) {
  try {
    return base::readRegularFile(path, kLargestDocument, "an XML document");
  } catch (const base::FileReadError& error) {
    switch (error.reason()) {
      case base::FileReadError::Reason::Missing: raiseXmlError(kFileNotFoundError, "File not found: " + path.string());
      case base::FileReadError::Reason::AccessDenied:
        raiseXmlError(kPermissionDeniedError, "Permission denied: " + path.string());
      case base::FileReadError::Reason::NotRegular:
      case base::FileReadError::Reason::TooLarge:
        raiseXmlError(kFileAccessError, "Path/File access error: " + path.string() + " is " + error.why());
      case base::FileReadError::Reason::Unreadable: break;
    }
    raiseXmlError(kFileAccessError, "Path/File access error: cannot read " + path.string() + ": " + error.why());
  }
}

// Loading replaces the whole tree and with it the holder made earlier, so a holder is appended
// again afterwards, as the last top-level node. On a failed parse the tree is emptied and still
// given a holder, so the state stays usable before the error is raised.
void parseInto(internal::DocumentState& state, std::string_view bytes, pugi::xml_encoding encoding,
               const std::string& origin) {
  pugi::xml_parse_result result = state.document.load_buffer(bytes.data(), bytes.size(), kParseOptions, encoding);
  if (!result) {
    state.document.reset();
    state.addDetachedHolder();
    raiseXmlError(kParseError, origin + " is not well-formed XML: " + result.description() + " (" +
                                   lineAndColumn(bytes, result.offset) + ")");
  }
  state.addDetachedHolder();
}

}  // namespace

namespace internal {

// A new, empty document already has its holder, so nodes can be created at once.
DocumentState::DocumentState() { addDetachedHolder(); }

void DocumentState::addDetachedHolder() {
  detachedHolder = document.append_child(pugi::node_element);
  detachedHolder.set_name("velmora-detached-nodes");
}

// Walks up the ancestors, so a node nested at any depth under a detached node counts as inside the
// holder.
bool DocumentState::isInsideHolder(pugi::xml_node node) const {
  for (; node; node = node.parent()) {
    if (node == detachedHolder) return true;
  }
  return false;
}

// A node placed straight in the holder reports no parent, so detached nodes look parentless.
pugi::xml_node DocumentState::visibleParent(const pugi::xml_node& node) const {
  pugi::xml_node parent = node.parent();
  if (parent == detachedHolder) return pugi::xml_node();
  return parent;
}

// The old parent and next sibling are taken before the move, so that taking it back can put the
// node at the same place; a move pugixml refuses is not recorded.
pugi::xml_node DocumentState::moveNode(pugi::xml_node node, pugi::xml_node parent, pugi::xml_node before) {
  const NodeMoved from{node, node.parent(), node.next_sibling()};
  pugi::xml_node moved = before ? parent.insert_move_before(node, before) : parent.append_move(node);
  if (moved) journal.record(from);
  return moved;
}

// Creating is taken back as a move into the holder; a node created in the holder itself is already
// detached and is not recorded.
pugi::xml_node DocumentState::appendNew(pugi::xml_node parent, pugi::xml_node_type type) {
  pugi::xml_node created = parent.append_child(type);
  // Taken back, it goes to the holder, where every node a scope made ends.
  if (created && !isHolder(parent)) journal.record(NodeMoved{created, detachedHolder, pugi::xml_node()});
  return created;
}

// The old value is recorded, while recording, before it is overwritten.
void DocumentState::setValue(pugi::xml_node node, std::string_view value) {
  if (journal.recording()) journal.record(ValueSet{node, node.value()});
  node.set_value(value.data(), value.size());
}

// An existing attribute keeps its place and records its old value; a new one goes last and is
// recorded as added, so taking it back removes it.
void DocumentState::setAttribute(pugi::xml_node element, const std::string& name, std::string_view value) {
  pugi::xml_attribute attribute = element.attribute(name.c_str());
  if (attribute) {
    if (journal.recording()) journal.record(AttributeSet{element, name, attribute.value()});
  } else {
    attribute = element.append_attribute(name.c_str());
    if (attribute && journal.recording()) journal.record(AttributeAdded{element, name});
  }
  attribute.set_value(value.data(), value.size());
}

// The position among the attributes is recorded so a rollback can put the attribute back in its
// place, keeping the order and so the saved bytes. Only the first attribute of that name goes;
// false if there is none.
bool DocumentState::removeAttribute(pugi::xml_node element, const std::string& name) {
  std::size_t position = 0;
  for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
    if (name == attribute.name()) {
      if (journal.recording()) journal.record(AttributeRemoved{element, name, attribute.value(), position});
      return element.remove_attribute(attribute);
    }
    ++position;
  }
  return false;
}

Node DocumentState::makeNode(const std::shared_ptr<DocumentState>& state, pugi::xml_node node) {
  return Node(state, node.internal_object());
}

}  // namespace internal

Document::Document() : state_(std::make_shared<internal::DocumentState>()) {}

Document::Document(std::shared_ptr<internal::DocumentState> state) : state_(std::move(state)) {}

// A Windows-1252 file is turned into UTF-8 before parsing; every other encoding is left to
// pugixml's detection.
Document Document::loadFile(const std::filesystem::path& path) {
  std::string bytes = readWholeFile(path);
  Document result;
  pugi::xml_encoding encoding = pugi::encoding_auto;
  std::string declared = internal::declaredEncoding(bytes);
  if (isWindows1252Name(declared)) {
    // pugixml knows Latin-1 but not its Windows superset.
    bytes = internal::windows1252ToUtf8(bytes);
    encoding = pugi::encoding_utf8;
  }
  parseInto(*result.state_, bytes, encoding, path.string());
  return result;
}

Document Document::loadText(std::string_view text) {
  Document result;
  parseInto(*result.state_, text, pugi::encoding_utf8, "The XML text");
  return result;
}

Node Document::node() const { return internal::DocumentState::makeNode(state_, state_->document); }

// The holder is a top-level element too, so it is skipped; with no other element the result is a
// missing node, not an error.
Node Document::documentElement() const {
  if (state_->retired) raiseXmlError(kNoSuchNodeError, state_->retiredReason);
  for (pugi::xml_node child = state_->document.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && !state_->isHolder(child)) {
      return internal::DocumentState::makeNode(state_, child);
    }
  }
  return Node::missing(state_, "the root element (the document is empty)");
}

std::vector<Node> Document::topLevelNodes() const { return node().childNodes(); }

std::vector<Node> Document::elementsByTagName(std::string_view name) const { return node().descendantElements(name); }

Node Document::selectSingleNode(std::string_view xpath, const XPathVariables& variables) const {
  return node().selectSingleNode(xpath, variables);
}

std::vector<Node> Document::selectNodes(std::string_view xpath, const XPathVariables& variables) const {
  return node().selectNodes(xpath, variables);
}

// New nodes start in the holder, detached until moved into the tree, and their creation is not
// recorded.
Node Document::createElement(std::string_view name) const {
  if (state_->retired) raiseXmlError(kNoSuchNodeError, state_->retiredReason);
  internal::requireXmlName(name, "element");
  pugi::xml_node element = state_->detachedHolder.append_child(pugi::node_element);
  element.set_name(std::string(name).c_str());
  return internal::DocumentState::makeNode(state_, element);
}

Node Document::createTextElement(std::string_view name, std::string_view text) const {
  Node element = createElement(name);
  element.setText(text);
  return element;
}

Node Document::createComment(std::string_view text) const {
  if (state_->retired) raiseXmlError(kNoSuchNodeError, state_->retiredReason);
  Node comment = internal::DocumentState::makeNode(state_, state_->detachedHolder.append_child(pugi::node_comment));
  comment.setValue(text);
  return comment;
}

Node Document::createProcessingInstruction(std::string_view target, std::string_view data) const {
  if (state_->retired) raiseXmlError(kNoSuchNodeError, state_->retiredReason);
  internal::requireXmlName(target, "processing instruction");
  pugi::xml_node instruction = state_->detachedHolder.append_child(pugi::node_pi);
  instruction.set_name(std::string(target).c_str());
  Node result = internal::DocumentState::makeNode(state_, instruction);
  result.setValue(data);
  return result;
}

// A shallow copy of an element takes its name and attributes but no children; any other kind of
// node is copied whole even when deep is false. The document node is refused before any copying.
Node Document::importNode(const Node& source, bool deep) const {
  source.requireUsable();
  if (state_->retired) raiseXmlError(kNoSuchNodeError, state_->retiredReason);
  pugi::xml_node proto(source.node_);
  if (proto.type() == pugi::node_document) raiseXmlError(kInvalidOperationError, "A document node cannot be copied");
  pugi::xml_node copy;
  if (deep || proto.type() != pugi::node_element) {
    copy = state_->detachedHolder.append_copy(proto);
  } else {
    copy = state_->detachedHolder.append_child(pugi::node_element);
    copy.set_name(proto.name());
    for (pugi::xml_attribute attribute : proto.attributes()) copy.append_copy(attribute);
  }
  if (!copy) raiseXmlError(kInvalidOperationError, "The node " + source.path() + " cannot be copied");
  return internal::DocumentState::makeNode(state_, copy);
}

// Prints the top-level nodes one by one and skips the holder. A declaration naming another
// encoding is printed from a scratch copy that says UTF-8, leaving the document itself unchanged.
std::string Document::saveToText() const {
  if (state_->retired) raiseXmlError(kNoSuchNodeError, state_->retiredReason);
  std::string out;
  StringWriter writer(out);
  for (pugi::xml_node child = state_->document.first_child(); child; child = child.next_sibling()) {
    if (state_->isHolder(child)) continue;
    pugi::xml_attribute encoding = child.attribute("encoding");
    if (child.type() == pugi::node_declaration && encoding && !internal::isUtf8Name(encoding.value())) {
      // The bytes written are UTF-8 whatever the file was read from.
      pugi::xml_document scratch;
      pugi::xml_node declaration = scratch.append_copy(child);
      declaration.attribute("encoding").set_value("UTF-8");
      declaration.print(writer, "\t", kSaveOptions, pugi::encoding_utf8, 0);
      continue;
    }
    child.print(writer, "\t", kSaveOptions, pugi::encoding_utf8, 0);
  }
  return out;
}

// The file system error is mapped to an error number: denied or read-only gives permission denied,
// a missing path or non-directory gives path not found, and anything else gives the general access
// error.
void Document::saveFile(const std::filesystem::path& path, core::FileChanges& changes) const {
  std::string text = saveToText();
  try {
    core::replaceFileContent(path, text, changes);
  } catch (const std::filesystem::filesystem_error& error) {
    std::errc code = static_cast<std::errc>(error.code().value());
    std::int32_t number = kFileAccessError;
    if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted ||
        code == std::errc::read_only_file_system) {
      number = kPermissionDeniedError;
    } else if (code == std::errc::no_such_file_or_directory || code == std::errc::not_a_directory) {
      number = kPathNotFoundError;
    }
    raiseXmlError(number, "Unable to save " + path.string() + ": " + error.code().message());
  }
}

// The flag is on the shared state, so every Document and Node sharing it sees the retirement.
void Document::retire(std::string reason) const {
  state_->retired = true;
  state_->retiredReason = std::move(reason);
}

bool Document::isRetired() const { return state_->retired; }

// The caller's undo goes into the same journal as the tree's changes, so a rollback runs it in
// turn with them, newest first.
void Document::recordUndo(std::function<void()> undo) const {
  state_->journal.record(internal::OwnUndo{std::move(undo)});
}

bool Document::recordsChanges() const { return state_->journal.recording(); }

}  // namespace velmora::xml
