#pragma once

// BasinProject: one project, a view over the root element of the project
// document. It gives the project's own settings, the DSS part A derived from
// the title, and the ways into the element network and the storm settings.
//
// Created only by Projects. Every get reads the root's child of that name
// when called and every let writes it at once; a missing child fails the
// get (StartDate, Proj_Title, Prepared_by and Comments excepted, which read
// "": an empty title names the project by its file). The lets of the members the
// main window's pages write (ProjTitle, PreparedBy, Method, Comments,
// RevDate, UseDesignStorm, Nolte_Zone, StartDate) create a missing child
// in its place in the file's order (internal/project_members.h), so that a
// file written without one can still be edited; TotalArea, HEC1_job and
// Nolte_Hyd_Code fail on a missing child. Elements, PrecipDesign and
// PrecipHistorical are built on first use and then kept, so every call
// gives the same object (a network first built inside a write that rolls
// back, model/write_all_or_nothing.h, is built again on its next use).
// Parent() raises when the owning Projects has been released.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/keyed_collection.h"
#include "platform/core/value.h"
#include "platform/xml/node.h"

namespace velmora::model {

class Elements;
class PrecipDesign;
class PrecipHistorical;
class Projects;

// The A part of a project whose title and file name give none.
inline constexpr const char* kPathPartAOfNoName = "PROJECT";

class BasinProject : public std::enable_shared_from_this<BasinProject> {
 public:
  BasinProject(const BasinProject&) = delete;
  BasinProject& operator=(const BasinProject&) = delete;

  std::shared_ptr<Projects> Parent() const;
  // The lists of the owning Projects (a new collection on each call).
  core::KeyedCollection<std::string> LandUseDescriptions() const;
  core::KeyedCollection<std::string> NolteShedProps() const;
  // Text of the root's Proj_ID. After Projects.Add it may differ from the
  // project's key.
  std::string ProjectID() const;

  std::shared_ptr<model::PrecipHistorical> PrecipHistorical();
  std::shared_ptr<model::PrecipDesign> PrecipDesign();
  // The element network, loaded from the document's Element container on
  // first use. A load that fails keeps nothing, so each call fails alike.
  std::shared_ptr<model::Elements> Elements();

  // Retired: always fails with -1, "Don't use ModelOrder any more".
  [[noreturn]] void ModelOrder() const;
  // The A part of the project's DSS pathnames and the start of the export
  // files' names: the title upper-cased, every character but A-Z, 0-9 and
  // blank made a blank, trimmed, at most 8 characters; when that leaves
  // nothing (an empty title, or one of such characters alone: "..", "~"),
  // the name of the file last loaded, without folder and extension, made
  // so; when that too leaves nothing, kPathPartAOfNoName.
  std::string GetPathPartA() const;

  std::string ProjTitle() const;
  void ProjTitle(const core::Value& value);
  std::string PreparedBy() const;
  void PreparedBy(const core::Value& value);
  // Run method 1 to 8; a Method below 3 is the Nolte method.
  std::int32_t Method() const;
  void Method(const core::Value& value);
  // The project comments: the title of the HEC-1 input deck.
  std::string Comments() const;
  void Comments(const core::Value& value);
  // Revision date as stored (a date value is stored in the file's form).
  std::string RevDate() const;
  void RevDate(const core::Value& value);
  float TotalArea() const;
  void TotalArea(const core::Value& value);
  std::string HEC1_job() const;
  void HEC1_job(const core::Value& value);
  bool UseDesignStorm() const;
  void UseDesignStorm(bool value);
  // The zone as a 32-bit integer, or an empty value for an empty text.
  core::Value Nolte_Zone() const;
  void Nolte_Zone(const core::Value& value);
  std::int32_t Nolte_Hyd_Code() const;
  void Nolte_Hyd_Code(const core::Value& value);
  // "" when the root has no StartDate; the let creates it before Info (at
  // the end of the root without one).
  std::string StartDate() const;
  void StartDate(const core::Value& value);

  // For the model's own classes, and for reading stored texts as they are.
  const xml::Node& RootNode() const { return root_; }
  // Removes the nodes of the elements loaded into Elements (Projects.Remove).
  void RemoveAllElementNodes();

 private:
  friend class Projects;
  BasinProject(std::weak_ptr<Projects> parent, xml::Node root);
  static std::shared_ptr<BasinProject> InitProject(std::weak_ptr<Projects> parent, xml::Node root);

  std::weak_ptr<Projects> parent_;
  xml::Node root_;
  std::shared_ptr<model::Elements> elements_;
  std::shared_ptr<model::PrecipDesign> precipDesign_;
  std::shared_ptr<model::PrecipHistorical> precipHistorical_;
};

}  // namespace velmora::model
