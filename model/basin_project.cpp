#include "model/basin_project.h"

#include "model/elements.h"
#include "model/internal/node_values.h"
#include "model/internal/project_members.h"
#include "model/internal/undo_record.h"
#include "model/model_errors.h"
#include "model/projects.h"
#include "model/storm_settings.h"
#include "platform/base/ascii_text.h"
#include "platform/xml/document.h"

namespace velmora::model {

using internal::childText;
using internal::setChildText;

namespace {

// A file written by hand may lack a member the pages write: the let creates
// it in its place.
void setMember(const xml::Node& root, std::string_view name, const core::Value& value) {
  internal::setChildTextInOrder(root, name, value, internal::kProjectMemberOrder);
}

}  // namespace

BasinProject::BasinProject(std::weak_ptr<Projects> parent, xml::Node root)
    : parent_(std::move(parent)), root_(std::move(root)) {}

std::shared_ptr<BasinProject> BasinProject::InitProject(std::weak_ptr<Projects> parent, xml::Node root) {
  return std::shared_ptr<BasinProject>(new BasinProject(std::move(parent), std::move(root)));
}

std::shared_ptr<Projects> BasinProject::Parent() const {
  std::shared_ptr<Projects> parent = parent_.lock();
  if (!parent) raiseOwnerReleased("Projects");
  return parent;
}

core::KeyedCollection<std::string> BasinProject::LandUseDescriptions() const { return Parent()->LandUseDescriptions(); }

core::KeyedCollection<std::string> BasinProject::NolteShedProps() const { return Parent()->NolteShedProps(); }

std::string BasinProject::ProjectID() const { return childText(root_, "Proj_ID"); }

std::shared_ptr<model::PrecipHistorical> BasinProject::PrecipHistorical() {
  if (!precipHistorical_) {
    precipHistorical_ = std::make_shared<model::PrecipHistorical>(root_.childElement("Precip_Historical"));
  }
  return precipHistorical_;
}

std::shared_ptr<model::PrecipDesign> BasinProject::PrecipDesign() {
  if (!precipDesign_) precipDesign_ = std::make_shared<model::PrecipDesign>(root_.childElement("Precip_Design"));
  return precipDesign_;
}

std::shared_ptr<model::Elements> BasinProject::Elements() {
  if (!elements_) {
    // Kept only once it has loaded completely.
    elements_ = Elements::Create(weak_from_this(), root_);
    // Loaded inside a write that rolls back, it goes with the write, since
    // its loading may have completed nodes that are gone again.
    internal::recordUndo<BasinProject>(root_, weak_from_this(),
                                       [](BasinProject& project) { project.elements_.reset(); });
  }
  return elements_;
}

void BasinProject::ModelOrder() const {
  throw core::ComponentError(kModelOrderRetiredError, kErrorSource, "Don't use ModelOrder any more");
}

namespace {

bool isAllowedInPathPart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' '; }

// The file name of the path without its extension: the text after the last
// folder separator ("/" or "\", unless that is the last character), then
// the text before the last "." when that stands after the first character.
std::string fileStem(const std::string& path) {
  std::string name = path;
  std::size_t separator = name.find_last_of("/\\");
  if (separator != std::string::npos && separator + 1 < name.size()) name = name.substr(separator + 1);
  std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
  return name;
}

// Upper-cased, every character but A-Z, 0-9 and blank made a blank (one
// blank for a multi-byte UTF-8 character), trimmed, at most 8 characters.
std::string pathPartOf(const std::string& source) {
  std::string part;
  for (std::size_t i = 0; i < source.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(base::upperAscii(source[i]));
    if (c >= 0x80) {
      while (i + 1 < source.size() && (static_cast<unsigned char>(source[i + 1]) & 0xC0) == 0x80) ++i;
      part += ' ';
    } else {
      part += isAllowedInPathPart(c) ? static_cast<char>(c) : ' ';
    }
  }
  return std::string(base::trimmed(part).substr(0, 8));
}

}  // namespace

std::string BasinProject::GetPathPartA() const {
  // A title whose characters all become blanks ("..", "~") gives no part,
  // and would name the export files ".Velmora ...", which are hidden: it
  // names them by the project file as an empty title does.
  std::string part = pathPartOf(ProjTitle());
  if (part.empty()) part = pathPartOf(fileStem(Parent()->LastPathnameLoaded()));
  if (part.empty()) part = kPathPartAOfNoName;
  return part;
}

std::string BasinProject::ProjTitle() const { return internal::optionalChildText(root_, "Proj_Title"); }
void BasinProject::ProjTitle(const core::Value& value) { setMember(root_, "Proj_Title", value); }
std::string BasinProject::PreparedBy() const { return internal::optionalChildText(root_, "Prepared_by"); }
void BasinProject::PreparedBy(const core::Value& value) { setMember(root_, "Prepared_by", value); }
std::int32_t BasinProject::Method() const { return internal::readLong(childText(root_, "Method")); }
void BasinProject::Method(const core::Value& value) { setMember(root_, "Method", value); }
std::string BasinProject::Comments() const { return internal::optionalChildText(root_, "Comments"); }
void BasinProject::Comments(const core::Value& value) { setMember(root_, "Comments", value); }
std::string BasinProject::RevDate() const { return childText(root_, "Date"); }
void BasinProject::RevDate(const core::Value& value) { setMember(root_, "Date", value); }
float BasinProject::TotalArea() const { return internal::readSingle(childText(root_, "Total_Area")); }
void BasinProject::TotalArea(const core::Value& value) { setChildText(root_, "Total_Area", value); }
std::string BasinProject::HEC1_job() const { return childText(root_, "HEC1_job"); }
void BasinProject::HEC1_job(const core::Value& value) { setChildText(root_, "HEC1_job", value); }
bool BasinProject::UseDesignStorm() const { return internal::childBoolean(root_, "UseDesignStorm"); }
void BasinProject::UseDesignStorm(bool value) { setMember(root_, "UseDesignStorm", core::Value(internal::booleanText(value))); }

core::Value BasinProject::Nolte_Zone() const {
  std::string text = childText(root_, "Nolte_Zone");
  if (text.empty()) return core::Value();
  return core::Value(internal::readLong(text));
}
void BasinProject::Nolte_Zone(const core::Value& value) { setMember(root_, "Nolte_Zone", value); }

std::int32_t BasinProject::Nolte_Hyd_Code() const { return internal::readLong(childText(root_, "Nolte_Hyd_Code")); }
void BasinProject::Nolte_Hyd_Code(const core::Value& value) { setChildText(root_, "Nolte_Hyd_Code", value); }

std::string BasinProject::StartDate() const {
  xml::Node startDate = root_.childElement("StartDate");
  return startDate.isNull() ? std::string() : startDate.text();
}

void BasinProject::StartDate(const core::Value& value) { setMember(root_, "StartDate", value); }

void BasinProject::RemoveAllElementNodes() {
  if (!elements_) return;
  for (const std::shared_ptr<Element>& element : *elements_) element->RemoveNode();
}

}  // namespace velmora::model
