#include "model/projects.h"

#include "model/basin_project.h"
#include "model/internal/change_snapshot.h"
#include "model/internal/clock.h"
#include "model/internal/node_values.h"
#include "model/mod_util.h"
#include "model/model_errors.h"
#include "platform/core/file_changes.h"
#include "platform/core/number_text.h"
#include "platform/core/read_only.h"
#include "platform/core/runtime_errors.h"
#include "platform/core/settings_store.h"
#include "platform/xml/xml_escape.h"

namespace velmora::model {

namespace {

constexpr const char* kStylesheetTarget = "xml-stylesheet";
constexpr const char* kSchemaAttribute = "xsi:noNamespaceSchemaLocation";
constexpr const char* kReplacedDocument =
    "This object belongs to a project document that was replaced by a later load; take the project again from "
    "Projects";

[[noreturn]] void raiseNoNode(const std::string& description) {
  throw core::ComponentError(static_cast<std::int32_t>(core::RuntimeError::ObjectNotSet), kErrorSource,
                             "No such node: " + description);
}

xml::Node requireRoot(const xml::Document& document) {
  xml::Node root = document.documentElement();
  if (root.isNull()) raiseNoNode("the project document has no root element; nothing was written");
  return root;
}

xml::Node findStylesheetInstruction(const xml::Document& document) {
  for (const xml::Node& node : document.topLevelNodes()) {
    if (node.kind() == xml::NodeKind::ProcessingInstruction && node.name() == kStylesheetTarget) return node;
  }
  return xml::Node();
}

// What a save rewrites besides the user's edits: the change comment, the
// schema location and the stylesheet instruction. Kept before the save so
// that a failed write leaves the document, and so Changed, as they were.
class SaveRewrites {
 public:
  explicit SaveRewrites(const xml::Document& document)
      : document_(document), root_(document.documentElement()), instruction_(findStylesheetInstruction(document)) {
    std::vector<xml::Node> topLevel = document.topLevelNodes();
    if (topLevel.size() >= 2 && topLevel[1].kind() == xml::NodeKind::Comment) {
      comment_ = topLevel[1];
      commentText_ = comment_.value();
    }
    schemaLocation_ = root_.attribute(kSchemaAttribute);
    if (!instruction_.isNull()) instructionData_ = instruction_.value();
  }

  void restore() const {
    if (!comment_.isNull()) comment_.setValue(commentText_);
    if (schemaLocation_) root_.setAttribute(kSchemaAttribute, *schemaLocation_);
    if (!instruction_.isNull()) {
      instruction_.setValue(instructionData_);
    } else if (xml::Node created = findStylesheetInstruction(document_); !created.isNull()) {
      created.remove();
    }
  }

 private:
  xml::Document document_;
  xml::Node root_;
  xml::Node comment_;
  std::string commentText_;
  std::optional<std::string> schemaLocation_;
  xml::Node instruction_;
  std::string instructionData_;
};

}  // namespace

std::shared_ptr<Projects> Projects::Create() { return std::shared_ptr<Projects>(new Projects()); }

xml::Document Projects::ProjectDocument() {
  if (!document_) document_ = xml::Document();
  return *document_;
}

void Projects::RefreshReadOnly() {
  if (!lastPathnameLoaded_.empty() && core::isReadOnly(lastPathnameLoaded_)) isReadOnly_ = true;
}

bool Projects::IsReadOnly() {
  RefreshReadOnly();
  return isReadOnly_;
}

void Projects::IsReadOnly(bool value) {
  if (value) {
    isReadOnly_ = true;
  } else if (lastPathnameLoaded_.empty() || !core::isReadOnly(lastPathnameLoaded_)) {
    isReadOnly_ = false;
  }
}

void Projects::LoadFrom(const std::string& path) {
  // Everything is checked on the new document before anything here changes.
  xml::Document loaded = xml::Document::loadFile(path);
  xml::Node root = requireRoot(loaded);
  std::vector<xml::Node> projectIds = loaded.elementsByTagName("Proj_ID");
  if (projectIds.empty()) raiseNoNode("the project file " + path + " has no <Proj_ID> element");
  std::string key = projectIds.front().text();

  if (document_) document_->retire(kReplacedDocument);
  document_ = loaded;
  snapshot_ = internal::contentSnapshot(root);
  modUtil::SetTemplatePath(modUtil::LibraryFolder() / "npt.xml");
  lastPathnameLoaded_ = path;
  RefreshReadOnly();
  CreateBasinProject(key);
}

void Projects::SaveTo(const std::string& path, bool isSaveAs) {
  if (!isSaveAs && isReadOnly_) return;
  xml::Document document = ProjectDocument();
  xml::Node root = requireRoot(document);
  const SaveRewrites before(document);
  try {
    std::vector<xml::Node> topLevel = document.topLevelNodes();
    if (topLevel.size() >= 2 && topLevel[1].kind() == xml::NodeKind::Comment) {
      topLevel[1].setValue("Last change: " + core::formatDateTime(internal::currentLocalDateTime()) + " (" +
                           modUtil::GetLoginName() + ")");
    }
    if (root.hasAttribute(kSchemaAttribute)) {
      root.setAttribute(kSchemaAttribute, (modUtil::LibraryFolder() / "Velmora.xsd").string());
    }
    SetStylesheet(0);
    Save(path);
  } catch (...) {
    before.restore();
    throw;
  }
  snapshot_ = internal::contentSnapshot(root);
}

void Projects::SaveWithXSL(const std::string& path, std::int16_t index) {
  xml::Document document = ProjectDocument();
  requireRoot(document);
  const SaveRewrites before(document);
  try {
    SetStylesheet(index);
    Save(path);
  } catch (...) {
    before.restore();
    throw;
  }
}

void Projects::Save(const std::string& path) const { document_->saveFile(path, core::notRecorded()); }

void Projects::SetStylesheet(std::int16_t index) {
  xml::Document document = ProjectDocument();
  xml::Node instruction = findStylesheetInstruction(document);
  if (instruction.isNull()) {
    instruction = document.node().insertBefore(document.createProcessingInstruction(kStylesheetTarget, ""),
                                               requireRoot(document));
  }
  instruction.setValue("type=\"text/xsl\" href=\"" + xml::escapeText(GetStylesheetPath(index)) + "\"");
}

std::string Projects::GetStylesheetPath(std::int16_t index) const {
  std::optional<std::string> configured =
      core::SettingsStore("Velmora").value("Options", "Report Template " + std::to_string(index));
  if (configured) return *configured;
  return (modUtil::LibraryFolder() / "Velmora Report.xsl").string();
}

bool Projects::Changed() const {
  if (!document_) return false;
  xml::Node root = document_->documentElement();
  if (root.isNull()) return false;
  return internal::contentSnapshot(root) != snapshot_;
}

namespace {

// The node at the path of names joined by "/" below `info`, walked child by
// child (the name is data, never an XPath expression); a null node naming
// the first child missing on the way.
xml::Node infoChild(xml::Node node, const std::string& name) {
  std::size_t start = 0;
  while (true) {
    std::size_t slash = name.find('/', start);
    node = node.childElement(std::string_view(name).substr(start, slash == std::string::npos ? slash : slash - start));
    if (slash == std::string::npos || node.isNull()) return node;
    start = slash + 1;
  }
}

}  // namespace

std::string Projects::Info(const std::string& name) const {
  if (!document_) raiseNoNode("the project document has no <Info> element");
  std::vector<xml::Node> infos = document_->elementsByTagName("Info");
  if (infos.empty()) raiseNoNode("the project document has no <Info> element");
  return infoChild(infos.front(), name).text();
}

std::optional<std::string> Projects::InfoIfPresent(const std::string& name) const {
  if (!document_) return std::nullopt;
  std::vector<xml::Node> infos = document_->elementsByTagName("Info");
  if (infos.empty()) return std::nullopt;
  const xml::Node node = infoChild(infos.front(), name);
  if (node.isNull()) return std::nullopt;
  return node.text();
}

std::shared_ptr<BasinProject> Projects::Add(const std::string& projectId) { return CreateBasinProject(projectId); }

std::shared_ptr<BasinProject> Projects::CreateBasinProject(const std::string& key) {
  xml::Document document = ProjectDocument();
  core::KeyedCollection<std::shared_ptr<BasinProject>> collection;
  std::shared_ptr<BasinProject> project = BasinProject::InitProject(weak_from_this(), document.documentElement());
  collection.add(project, key);
  projects_ = std::move(collection);
  return project;
}

const core::KeyedCollection<std::shared_ptr<BasinProject>>& Projects::requireCollection() const {
  if (!projects_) {
    throw core::ComponentError(static_cast<std::int32_t>(core::RuntimeError::ObjectNotSet), kErrorSource,
                               "No project has been loaded");
  }
  return *projects_;
}

std::shared_ptr<BasinProject> Projects::item(std::string_view key) const {
  const std::shared_ptr<BasinProject>* found = requireCollection().find(key);
  return found ? *found : nullptr;
}

std::shared_ptr<BasinProject> Projects::item(std::int32_t position) const { return requireCollection().item(position); }

std::int32_t Projects::Count() const { return requireCollection().count(); }

void Projects::Remove(std::string_view key) {
  requireCollection();
  std::shared_ptr<BasinProject> project = projects_->item(key);
  project->RemoveAllElementNodes();
  projects_->remove(key);
}

core::KeyedCollection<std::string> Projects::ListOf(const char* listName) const {
  if (!document_) raiseNoNode(std::string("the project document has no <") + listName + "> element");
  xml::Node list = document_->documentElement().childElement(listName);
  internal::requireOnlyElementChildren(list);
  core::KeyedCollection<std::string> result;
  for (const xml::Node& row : list.childElements()) {
    std::optional<std::string> rowId = row.attribute("RowID");
    if (!rowId) {
      throw core::ComponentError(static_cast<std::int32_t>(core::RuntimeError::InvalidUseOfNull), kErrorSource,
                                 "Invalid use of Null: a row of " + list.path() + " has no RowID attribute");
    }
    result.add(internal::childText(row, "Description") + "|" + internal::childText(row, "ImperArea"), *rowId);
  }
  return result;
}

core::KeyedCollection<std::string> Projects::LandUseDescriptions() const { return ListOf("LandUseInfo"); }

core::KeyedCollection<std::string> Projects::NolteShedProps() const { return ListOf("NolteShedProps"); }

std::array<float, 11> Projects::NolteFracts() const {
  if (!document_) raiseNoNode("the project document has no <NolteShedProps> element");
  xml::Node list = document_->documentElement().childElement("NolteShedProps");
  internal::requireOnlyElementChildren(list);
  std::array<float, 11> fractions{};
  std::size_t i = 0;
  for (const xml::Node& row : list.childElements()) {
    if (i >= fractions.size()) {
      throw core::ComponentError(static_cast<std::int32_t>(core::RuntimeError::SubscriptOutOfRange), kErrorSource,
                                 "Subscript out of range: " + list.path() + " holds more than 11 Nolte classes");
    }
    fractions[i++] = core::Value(core::leadingNumber(internal::childText(row, "ImperArea"))).toSingle();
  }
  return fractions;
}

}  // namespace velmora::model
