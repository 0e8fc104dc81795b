#pragma once

// Projects: the entry class of the project model. It owns the project
// document, loads it from a ".velmo" file, keeps the snapshot behind
// Changed, knows whether the file may be overwritten, saves the document
// with its change comment, schema location and stylesheet instruction, and
// holds the collection of BasinProject objects, which after a load holds
// exactly one project over the document's root.
//
// Ownership: create it with Create() and keep the shared pointer; every
// model object below it (project, elements, kind parts, rows) is a view
// over one node of the document and keeps the document alive. A load
// replaces the document: views over the old one then raise an error
// ("replaced by a later load") instead of editing a document nobody saves.
// A load that fails leaves the document, the project and every state of
// this object as they were.
//
// Single-threaded: every call comes from the caller's thread.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/keyed_collection.h"
#include "platform/xml/document.h"

namespace velmora::model {

class BasinProject;

class Projects : public std::enable_shared_from_this<Projects> {
 public:
  static std::shared_ptr<Projects> Create();
  Projects(const Projects&) = delete;
  Projects& operator=(const Projects&) = delete;

  // True when saving in place is refused. The read first sets the flag when
  // the file last loaded exists and is read-only (owner write bit clear).
  bool IsReadOnly();
  // True always sets the flag; false is ignored while the file last loaded
  // exists and is read-only.
  void IsReadOnly(bool value);

  // Loads the project file: the document, the change snapshot, the element
  // template path, LastPathnameLoaded, the read-only state and one
  // BasinProject keyed by the document's first Proj_ID. Fails, changing
  // nothing, when the file cannot be read, does not parse or has no Proj_ID.
  void LoadFrom(const std::string& path);
  // The path of the last successful load; "" before any.
  const std::string& LastPathnameLoaded() const { return lastPathnameLoaded_; }

  // The usual save. With isSaveAs false and IsReadOnly true it returns at
  // once, writing nothing. Otherwise it writes "Last change: <now>
  // (<login>)" into the leading comment (when the second top-level node is
  // a comment), points the root's xsi:noNamespaceSchemaLocation (when
  // present) at Velmora.xsd beside this library, sets the stylesheet
  // instruction to report style sheet 0, replaces the file atomically and
  // takes a new snapshot. A failed write raises and leaves the old file.
  void SaveTo(const std::string& path, bool isSaveAs);
  // Writes the document with the stylesheet instruction of report template
  // `index`, without touching the comment, the schema location, the
  // snapshot or the read-only state.
  void SaveWithXSL(const std::string& path, std::int16_t index);

  // True when the document differs from the snapshot of the last load or
  // SaveTo: every text and every attribute under the root counts.
  bool Changed() const;

  // The text of the child `name` of the document's first Info element
  // ("Version"); a path of names joined by "/" walks down child by child.
  std::string Info(const std::string& name) const;
  // The same, or nothing when the document has no Info element or the
  // path leads to no child: a file may leave Info out.
  std::optional<std::string> InfoIfPresent(const std::string& name) const;

  // Replaces the collection by one new BasinProject over the root, keyed by
  // the ID; the document is unchanged.
  std::shared_ptr<BasinProject> Add(const std::string& projectId);
  // The project with that key (letter case ignored), or null when there is
  // none; a position outside 1..Count() raises.
  std::shared_ptr<BasinProject> item(std::string_view key) const;
  std::shared_ptr<BasinProject> item(std::int32_t position) const;
  std::int32_t Count() const;
  // Removes the project's element nodes (those loaded into its Elements)
  // from the document and the project from the collection.
  void Remove(std::string_view key);

  // The lists of the root's LandUseInfo and NolteShedProps: per child,
  // "<Description>|<ImperArea>" keyed by its RowID, in document order.
  core::KeyedCollection<std::string> LandUseDescriptions() const;
  core::KeyedCollection<std::string> NolteShedProps() const;
  // The imperviousness fraction of each Nolte class (entry i of the array
  // is class i + 1) by the leading-number rule; missing classes are 0.
  std::array<float, 11> NolteFracts() const;

  // The projects in order.
  auto begin() const { return requireCollection().begin(); }
  auto end() const { return requireCollection().end(); }

  // The document, created empty on first use. For the model's own classes.
  xml::Document ProjectDocument();

 private:
  Projects() = default;

  void RefreshReadOnly();
  void SetStylesheet(std::int16_t index);
  std::string GetStylesheetPath(std::int16_t index) const;
  void BuildCollection();
  std::shared_ptr<BasinProject> CreateBasinProject(const std::string& key);
  const core::KeyedCollection<std::shared_ptr<BasinProject>>& requireCollection() const;
  core::KeyedCollection<std::string> ListOf(const char* listName) const;
  void Save(const std::string& path) const;

  std::optional<xml::Document> document_;
  std::string snapshot_;
  std::string lastPathnameLoaded_;
  bool isReadOnly_ = false;
  std::optional<core::KeyedCollection<std::shared_ptr<BasinProject>>> projects_;
};

}  // namespace velmora::model
