/*
 * Reads and writes a project's design-storm and historical-storm settings, each accessor going
 * straight to a named child of the bound node_. Getters convert the child's text through internal
 * helpers for booleans and integers. Setters write text through setChildTextInOrder with their
 * section's member order, so a missing member is created in its place. The design storm's storm
 * list lives under DesignStormSelection, with one child per storm holding a Duration and a
 * RecInterval.
 */
#include "model/storm_settings.h"

#include "model/internal/node_values.h"
#include "model/internal/project_members.h"
#include "platform/xml/document.h"

namespace velmora::model {

using internal::childBoolean;
using internal::childText;

namespace {

// A file written by hand may lack a member of its storm settings: a let
// creates it in its place, as the root's members are.
void setDesignMember(const xml::Node& design, std::string_view name, const core::Value& value) {
  internal::setChildTextInOrder(design, name, value, internal::kDesignStormMemberOrder);
}

void setHistoricalMember(const xml::Node& historical, std::string_view name, const core::Value& value) {
  internal::setChildTextInOrder(historical, name, value, internal::kHistoricalStormMemberOrder);
}

// Booleans go through the same ordered let as text, in the text form that internal::booleanText
// gives them.
core::Value booleanValue(bool value) { return core::Value(internal::booleanText(value)); }

}  // namespace

std::string PrecipDesign::StormArea() const { return childText(node_, "Storm_Area"); }
void PrecipDesign::StormArea(const core::Value& value) { setDesignMember(node_, "Storm_Area", value); }
bool PrecipDesign::UseFreqFactor() const { return childBoolean(node_, "UseFreqFactor"); }
void PrecipDesign::UseFreqFactor(bool value) { setDesignMember(node_, "UseFreqFactor", booleanValue(value)); }
bool PrecipDesign::Adjustment() const { return childBoolean(node_, "Adjustment"); }
void PrecipDesign::Adjustment(bool value) { setDesignMember(node_, "Adjustment", booleanValue(value)); }
std::string PrecipDesign::Comments() const { return internal::optionalChildText(node_, "Comments"); }
void PrecipDesign::Comments(const core::Value& value) { setDesignMember(node_, "Comments", value); }

std::vector<DesignStormSpec> PrecipDesign::StormSpecs() const {
  xml::Node selection = node_.childElement("DesignStormSelection");
  internal::requireOnlyElementChildren(selection);
  std::vector<DesignStormSpec> specs;
  // Every child counts, whatever its name.
  for (const xml::Node& storm : selection.childElements()) {
    DesignStormSpec spec;
    // A storm's Duration and RecInterval are found by name, whatever order they stand in within
    // the storm.
    spec.Duration = internal::readInteger(childText(storm, "Duration"));
    spec.RecInterval = internal::readInteger(childText(storm, "RecInterval"));
    specs.push_back(spec);
  }
  return specs;
}

void PrecipDesign::StormSpecs(const std::vector<DesignStormSpec>& specs) {
  // The selection is found or created in member order before the old specs are removed, so that
  // removeStormSpecs, which looks it up by plain childElement, finds it even in a file that lacked
  // it.
  xml::Node selection = internal::childElementInOrder(node_, "DesignStormSelection", internal::kDesignStormMemberOrder);
  removeStormSpecs();
  xml::Document document = selection.ownerDocument();
  // Each spec is appended as one StormSelection in the given order, so the getter returns them in
  // that order. An empty vector leaves the selection with no StormSelection children.
  for (const DesignStormSpec& spec : specs) {
    xml::Node storm = document.createElement("StormSelection");
    storm.appendChild(document.createTextElement("Duration", std::to_string(spec.Duration)));
    storm.appendChild(document.createTextElement("RecInterval", std::to_string(spec.RecInterval)));
    selection.appendChild(storm);
  }
}

void PrecipDesign::removeStormSpecs() {
  xml::Node selection = node_.childElement("DesignStormSelection");
  for (const xml::Node& child : selection.childElements()) {
    // Only children named StormSelection are removed; children of other names stay, and the getter
    // still counts them.
    if (child.name() == "StormSelection") child.remove();
  }
}

std::string PrecipHistorical::Storm_File_Location() const { return childText(node_, "Storm_File_Location"); }
void PrecipHistorical::Storm_File_Location(const core::Value& value) {
  setHistoricalMember(node_, "Storm_File_Location", value);
}
std::string PrecipHistorical::Initial_Loss() const { return childText(node_, "Initial_Loss"); }
void PrecipHistorical::Initial_Loss(const core::Value& value) { setHistoricalMember(node_, "Initial_Loss", value); }
bool PrecipHistorical::UseFreqFactor() const { return childBoolean(node_, "UseFreqFactor"); }
void PrecipHistorical::UseFreqFactor(bool value) {
  setHistoricalMember(node_, "UseFreqFactor", booleanValue(value));
}
// The year is read with readLong and written back as the decimal text of the int.
std::int32_t PrecipHistorical::LagFreqFactorYear() const {
  return internal::readLong(childText(node_, "LagFreqFactorYear"));
}
void PrecipHistorical::LagFreqFactorYear(std::int32_t value) {
  setHistoricalMember(node_, "LagFreqFactorYear", core::Value(std::to_string(value)));
}
std::string PrecipHistorical::Comments() const { return internal::optionalChildText(node_, "Comments"); }
void PrecipHistorical::Comments(const core::Value& value) { setHistoricalMember(node_, "Comments", value); }

}  // namespace velmora::model
