#pragma once

// The storm settings of a project: PrecipDesign views the root's
// Precip_Design element (design storms), PrecipHistorical its
// Precip_Historical element (one historical storm). DesignStormSpec names
// one design storm by duration and recurrence interval.
//
// Both settings objects are created by BasinProject on first use and kept;
// each holds only the element it views. A missing element fails every
// member that needs it; a let of a member the element lacks creates it in
// its place (the template's order), as a file written by hand may lack one.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/xml/node.h"

namespace velmora::model {

// One design storm: Duration 6, 12, 24 or 36 (hours) or 5 or 10 (days) as
// the bare number, RecInterval in years. A new one holds 0 and 0. It has no
// link to the document.
struct DesignStormSpec {
  std::int16_t Duration = 0;
  std::int16_t RecInterval = 0;
  bool operator==(const DesignStormSpec&) const = default;
};

class PrecipDesign {
 public:
  explicit PrecipDesign(xml::Node precipDesign) : node_(std::move(precipDesign)) {}

  // The specified storm area as stored (square miles).
  std::string StormArea() const;
  void StormArea(const core::Value& value);
  bool UseFreqFactor() const;
  void UseFreqFactor(bool value);
  // True: the storm area is StormArea; false: the total watershed area.
  bool Adjustment() const;
  void Adjustment(bool value);
  std::string Comments() const;
  void Comments(const core::Value& value);

  // One storm per child of DesignStormSelection, in document order; a new
  // list, not linked to the document.
  std::vector<DesignStormSpec> StormSpecs() const;
  // Replaces every StormSelection by one for each storm given, in order.
  void StormSpecs(const std::vector<DesignStormSpec>& specs);
  // Removes every StormSelection child; other children stay.
  void removeStormSpecs();

 private:
  xml::Node node_;
};

class PrecipHistorical {
 public:
  explicit PrecipHistorical(xml::Node precipHistorical) : node_(std::move(precipHistorical)) {}

  // Path of the historical precipitation file.
  std::string Storm_File_Location() const;
  void Storm_File_Location(const core::Value& value);
  // Initial loss of the historical storm, inches, as stored.
  std::string Initial_Loss() const;
  void Initial_Loss(const core::Value& value);
  bool UseFreqFactor() const;
  void UseFreqFactor(bool value);
  // The recurrence interval whose lag frequency factor applies.
  std::int32_t LagFreqFactorYear() const;
  void LagFreqFactorYear(std::int32_t value);
  std::string Comments() const;
  void Comments(const core::Value& value);

 private:
  xml::Node node_;
};

}  // namespace velmora::model
