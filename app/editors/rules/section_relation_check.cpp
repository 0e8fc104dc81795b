/*
 * Turns the routing pages' typed values into the model's relation checks. Each box's text is read
 * in the user's locale and paired with its quoted form, so the model's words quote the box as the
 * user typed it. A text that is empty, not a number, or beyond float range gives no verdict, which
 * leaves it to the box's own rule. section judges the type, bottom width and side slope through
 * relations::sectionFault. stations judges all eight stations through relations::stationFault. A
 * refusal carries the sentence and the box that takes the focus with its text selected.
 */
#include "app/editors/rules/section_relation_check.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/editors/rules/run_choices.h"
#include "model/element.h"
#include "model/member_names.h"
#include "model/mod_util.h"
#include "model/routing.h"
#include "model/section_relations.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {
namespace {

namespace relations = model::relations;

// A box's number as the box reads it, that a 32-bit real holds, as the
// messages quote the box; nothing for any other text.
std::optional<relations::Cell> numberOf(const QString& text) {
  const std::optional<double> value = gui::NumberText::read(text);
  // A magnitude above float's maximum would overflow the cast to the run's 32-bit real, so such a
  // text counts as no number.
  if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
  return relations::Cell{RelationRefusal::quoted(text).toStdString(), static_cast<float>(*value)};
}

// The side slope as the model reads the text the box stores: "" shown for
// an empty box; nothing for one the model reads no ratio from ("0:1").
std::optional<relations::Cell> sideSlopeOf(const QString& text) {
  // The side slope is judged from the stored form, as the model reads it back, rather than from
  // the typed text. Any exception from RatioToDecimal leaves the side-slope cell absent when it is
  // passed on.
  const std::string stored = gui::NumberText::storedForm(text).toStdString();
  try {
    const float slope = model::modUtil::RatioToDecimal(core::Value(stored));
    // An empty stored text gets an empty quote, so a message about a blank side-slope box quotes
    // no text.
    return relations::Cell{stored.empty() ? std::string() : RelationRefusal::quoted(text).toStdString(), slope};
  } catch (...) {
    return std::nullopt;
  }
}

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

std::optional<RelationRefusal> SectionRelationCheck::section(const model::Routing& routing, bool kinematic,
                                                             const ChannelValues& values, bool written) {
  // Nothing is judged when the page writes none of these members, when no type option is chosen,
  // or under the Nolte method.
  if (!written || !values.type || RunChoices::nolteMethod(*routing.Parent())) return std::nullopt;
  const std::optional<relations::Cell> width = numberOf(values.width);
  // A width box that is empty or not a number ends the check with no refusal.
  if (!width) return std::nullopt;
  const char* widthMember = kinematic ? "Width_kinematic" : "Width_standard";
  const char* slopeMember = kinematic ? "Side_Slope_kinematic" : "Side_Slope_standard";
  const std::string sideSlopeNamed(model::MemberLabel("Channel_Routing", slopeMember));
  const std::optional<relations::SectionFault> fault =
      relations::sectionFault({*values.type, *width, sideSlopeOf(values.sideSlope)}, {sideSlopeNamed, "a trapezoid"});
  if (!fault) return std::nullopt;
  // The fault's part picks both the member named and the box focused. For example, a Width fault
  // on the kinematic page names Width_kinematic and focuses txtWidth_kinematic.
  const bool atWidth = fault->part == relations::SectionPart::Width;
  const char* member = atWidth ? widthMember : slopeMember;
  const QString box = atWidth ? QStringLiteral("txtWidth_") : QStringLiteral("txtSide_Slope_");
  return RelationRefusal{
      RelationRefusal::label("Channel_Routing", member) + " " + fromStd(fault->words) + ".",
      PageVerdict::refused(box + (kinematic ? "kinematic" : "standard"), PageVerdict::Mark::SelectAll)};
}

std::optional<RelationRefusal> SectionRelationCheck::stations(const model::Routing& routing,
                                                              const EightPointValues& values, bool written) {
  if (!written || RunChoices::nolteMethod(*routing.Parent())) return std::nullopt;
  const std::array<QString, 8>& captions = RoutingPages::pointCaptions();
  std::vector<std::string> parts;
  for (const QString& caption : captions) parts.push_back(caption.toStdString());
  std::vector<relations::SectionStation> stations;
  // One unreadable station ends the check, so the stations are judged only when all eight read as
  // numbers.
  for (std::size_t point = 0; point < values.station.size(); ++point) {
    const std::optional<relations::Cell> station = numberOf(values.station[point]);
    if (!station) return std::nullopt;
    stations.push_back({*station, parts[point]});
  }
  const std::optional<relations::StationFault> fault = relations::stationFault(stations);
  if (!fault) return std::nullopt;
  // fault->point counts from 0. Index 7 is quoted as "point 8" with captions[7], while the box
  // name uses the index itself: txtStation_7.
  const QString named =
      QStringLiteral("The station of point %1 (%2)").arg(QString::number(fault->point + 1), captions[fault->point]);
  return RelationRefusal{named + " " + fromStd(fault->words) + ".",
                         PageVerdict::refused(QStringLiteral("txtStation_%1").arg(fault->point),
                                              PageVerdict::Mark::SelectAll)};
}

}  // namespace velmora::editors
