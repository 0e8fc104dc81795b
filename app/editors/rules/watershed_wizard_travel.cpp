// The two travel-time pages of the watershed wizard: overland and gutter
// flow, and the channel and pipe reaches "R1" to "R8".

#include "app/editors/rules/field_text.h"
#include "app/editors/rules/overland_slope_rule.h"
#include "app/editors/rules/stored_rows.h"
#include "app/editors/rules/watershed_wizard_bounds.h"
#include "app/editors/rules/watershed_wizard_pages.h"
#include "app/shared/rules/read_tolerant.h"
#include "app/shared/rules/stored_value.h"
#include "app/shared/rules/value_text.h"
#include "model/subshed.h"
#include "platform/core/value.h"
#include "platform/qt/services/messages.h"
#include "platform/xml/node.h"

namespace velmora::editors {
namespace {

using shared::ReadTolerant;

std::optional<std::int32_t> typeOf(const model::Traveler& row) {
  return ReadTolerant::value([&] { return static_cast<std::int32_t>(row.TType()); });
}

std::vector<std::shared_ptr<model::Traveler>> storedReaches(const model::Subshed& shed) {
  return StoredRows::of([&] { return shed.TravelersAsStored(); });
}

// A member's text as loading shows it, "" for one the row lacks.
std::string loadedOf(const model::Traveler& row, std::string (model::Traveler::*get)() const) {
  return FieldText::loaded([&] { return (row.*get)(); });
}

// Whether the stored travel times lack a member that the pages read (a file
// written by hand): the table, a row's RowID or one of its members, or one
// of the choices. Such a page shown and left as loaded writes nothing, so
// that the rows stay as the file holds them until an edit.
bool lackAMember(const model::Subshed& shed, std::initializer_list<const char*> choices) {
  const xml::Node part = shed.PartNode();
  for (const char* choice : choices) {
    if (FieldText::lacks(part, choice)) return true;
  }
  if (FieldText::lacks(part, "Travel_Time")) return true;
  for (const xml::Node& row : part.childElement("Travel_Time").childElements()) {
    const std::optional<std::string> rowId = row.attribute("RowID");
    if (!rowId) return true;
    if (rowId->empty()) continue;  // the template's row, which no page shows
    for (const char* member :
         {"TType", "Upstream", "Slope", "Length", "Side_slope", "Depth_Width", "Design_Q", "Mann_n"}) {
      if (row.childElement(member).isNull()) return true;
    }
  }
  return false;
}

// The first row of that type; none when the table holds none.
std::shared_ptr<model::Traveler> storedRowOfType(const model::Subshed& shed, std::int32_t type) {
  for (const std::shared_ptr<model::Traveler>& row : storedReaches(shed)) {
    if (typeOf(*row) == type) return row;
  }
  return nullptr;
}

// The first row of that type, else the row under `key` (added when missing).
std::shared_ptr<model::Traveler> rowOfType(model::Subshed& shed, std::int32_t type, const char* key) {
  if (std::shared_ptr<model::Traveler> row = storedRowOfType(shed, type)) return row;
  return shed.Travelers()->Add(key);
}

void storeType(model::Traveler& row, std::int32_t type) {
  if (typeOf(row) != type) row.TType(type);
}

// Whether a box stored as the number it begins with writes it over the
// row's member (a row that is none yet takes every number); a text that is
// no number (its field refuses it) stores nothing.
bool writesLeading(const model::Traveler* row, std::string (model::Traveler::*get)() const, const QString& text) {
  const std::optional<double> value = FieldText::leadingNumber(text);
  if (!value) return false;
  if (row == nullptr) return true;
  const std::string stored = loadedOf(*row, get);
  return !FieldText::readsAs(stored, text) && !shared::StoredValue::readsAsNumber(stored, *value);
}

void storeLeading(model::Traveler& row, std::string (model::Traveler::*get)() const,
                  void (model::Traveler::*set)(const core::Value&), const QString& text) {
  if (writesLeading(&row, get, text)) (row.*set)(core::Value(*FieldText::leadingNumber(text)));
}

bool needsManningsN(std::int32_t type) { return type == model::ttPipe || type == model::ttChannelTrap; }

// The TravelTimeType the type column holds, as a whole number; 0 for an
// empty cell and for one that holds no number or none a type can be.
std::int32_t reachTypeOf(const ReachRow& reach) {
  const std::optional<double> value = FieldText::number(reach.type.toStdString());
  if (!value) return 0;
  return ReadTolerant::orNone([&] { return core::Value(*value).toLong(); });
}

std::string reachKey(int row) { return "R" + std::to_string(row); }

}  // namespace

TravelTime1Values WatershedWizardPages::loadTravelTime1() const {
  const model::Subshed& shed = *subshed_;
  TravelTime1Values values;
  values.overland = ReadTolerant::orNone([&] { return shed.UseOverland(); });
  values.gutter = ReadTolerant::orNone([&] { return shed.UseGutter(); });
  values.upstreamLandUse = 1;
  values.overlandSlope = FieldText::shown(".0");
  values.gutterSideSlope = FieldText::shown("0.02");
  // When several rows have the same type, the last one wins.
  for (const std::shared_ptr<model::Traveler>& row : storedReaches(shed)) {
    const std::optional<std::int32_t> type = typeOf(*row);
    if (type == model::ttOverlandFlow) {
      const std::optional<double> upstream = FieldText::number(loadedOf(*row, &model::Traveler::Upstream));
      if (upstream && (*upstream == 1 || *upstream == 2 || *upstream == 3)) {
        values.upstreamLandUse = static_cast<int>(*upstream);
      }
      values.overlandSlope = FieldText::shown(loadedOf(*row, &model::Traveler::Slope));
    } else if (type == model::ttGroundFlow) {
      values.gutterLength = FieldText::shown(loadedOf(*row, &model::Traveler::Length));
      values.gutterSlope = FieldText::shown(loadedOf(*row, &model::Traveler::Slope));
      values.gutterSideSlope = FieldText::shown(loadedOf(*row, &model::Traveler::Side_Slope));
    }
  }
  return values;
}

PageVerdict WatershedWizardPages::saveTravelTime1(const TravelTime1Values& values) {
  model::Subshed& shed = *subshed_;
  if (lackAMember(shed, {"UseOverland", "UseGutter"}) && values == loadTravelTime1()) return PageVerdict::ok();
  // The run times the overland flow from open space by its slope: one its
  // box never had the focus for (the ".0" a new row shows, or an empty
  // box) stops the save as the box does.
  if (values.overland && values.upstreamLandUse == 3) {
    const OverlandSlopeRule::Verdict slope = OverlandSlopeRule::verdict(values.overlandSlope);
    if (slope == OverlandSlopeRule::Verdict::NotAboveZero || slope == OverlandSlopeRule::Verdict::Empty) {
      OverlandSlopeRule::check(values.overlandSlope, messages_, owner_);
      return PageVerdict::refused("txtOverlandSlope", PageVerdict::Mark::SelectAll);
    }
  }
  // The gutter's time is computed from its length and slope: each the page
  // writes (an empty box writes 0), or that its tick or a new row makes the
  // run read, is one the run takes.
  if (values.gutter) {
    const std::shared_ptr<model::Traveler> stored = storedRowOfType(shed, model::ttGroundFlow);
    const bool judgedWhole = !stored || !ReadTolerant::readsAs([&] { return shed.UseGutter(); }, values.gutter);
    const WatershedWizardBounds::Judged boxes[] = {
        {judgedWhole || writesLeading(stored.get(), &model::Traveler::Length, values.gutterLength),
         WatershedWizardBounds::gutterLength(values.gutterLength), "txtGutterLength"},
        {judgedWhole || writesLeading(stored.get(), &model::Traveler::Slope, values.gutterSlope),
         WatershedWizardBounds::gutterSlope(values.gutterSlope), "txtGutterSlope"},
    };
    if (const std::optional<PageVerdict> refused = WatershedWizardBounds::firstRefusal(boxes, messages_, owner_)) {
      return *refused;
    }
  }
  // Both rows are written whether or not their boxes are ticked.
  if (!ReadTolerant::readsAs([&] { return shed.UseOverland(); }, values.overland)) shed.UseOverland(values.overland);
  const std::shared_ptr<model::Traveler> overland = rowOfType(shed, model::ttOverlandFlow, "ROF");
  storeType(*overland, model::ttOverlandFlow);
  const int upstream = values.upstreamLandUse == 1 || values.upstreamLandUse == 2 ? values.upstreamLandUse : 3;
  if (!shared::StoredValue::readsAsNumber(loadedOf(*overland, &model::Traveler::Upstream), upstream)) {
    overland->Upstream(upstream);
  }
  FieldText::storeText(*overland, &model::Traveler::Slope, &model::Traveler::Slope, values.overlandSlope);

  if (!ReadTolerant::readsAs([&] { return shed.UseGutter(); }, values.gutter)) shed.UseGutter(values.gutter);
  const std::shared_ptr<model::Traveler> gutter = rowOfType(shed, model::ttGroundFlow, "RGUT");
  storeType(*gutter, model::ttGroundFlow);
  storeLeading(*gutter, &model::Traveler::Length, &model::Traveler::Length, values.gutterLength);
  storeLeading(*gutter, &model::Traveler::Slope, &model::Traveler::Slope, values.gutterSlope);
  // The model keeps a side slope as the ratio a:b and reads the text's
  // leading number into it: 0.02 is stored 0.02:1. A ratio shown again
  // ("0.02:1", or "1:0" for a side slope of 0) keeps both its numbers.
  if (!FieldText::readsAs(loadedOf(*gutter, &model::Traveler::Side_Slope), values.gutterSideSlope)) {
    if (values.gutterSideSlope.trimmed().isEmpty()) {
      gutter->Side_Slope(0.0);
    } else {
      gutter->Side_Slope(FieldText::stored(values.gutterSideSlope));
    }
  }
  return PageVerdict::ok();
}

TravelTime2Values WatershedWizardPages::loadTravelTime2() const {
  TravelTime2Values values;
  values.channelPipe = ReadTolerant::orNone([&] { return subshed_->UseChannelPipe(); });
  // Reaches show in stored order, closed up from row 1, whatever their keys.
  int shown = 0;
  for (const std::shared_ptr<model::Traveler>& row : storedReaches(*subshed_)) {
    const std::optional<std::int32_t> type = typeOf(*row);
    if (type != model::ttPipe && type != model::ttChannelRect && type != model::ttChannelTrap) continue;
    if (shown == TravelTime2Values::kReaches) break;
    ReachRow& reach = values.reaches[static_cast<std::size_t>(shown++)];
    reach.type = QString::number(*type);
    reach.length = FieldText::shown(loadedOf(*row, &model::Traveler::Length));
    reach.slope = FieldText::shown(loadedOf(*row, &model::Traveler::Slope));
    reach.width = FieldText::shown(loadedOf(*row, &model::Traveler::Depth_Width));
    reach.designQ = FieldText::shown(loadedOf(*row, &model::Traveler::Design_Q));
    reach.manningsN = FieldText::shown(loadedOf(*row, &model::Traveler::Mann_n));
    const std::optional<double> manningsN = FieldText::number(loadedOf(*row, &model::Traveler::Mann_n));
    if (needsManningsN(*type) && (!manningsN || *manningsN == 0)) {
      values.warnings.push_back({shown, *type == model::ttPipe});
    }
  }
  return values;
}

void WatershedWizardPages::showReachWarnings(const TravelTime2Values& values) const {
  for (const ReachWarning& warning : values.warnings) {
    messages_.show(owner_, gui::MessageIcon::Question, {},
                   QStringLiteral("Warning: You must specify a Manning's 'n' for the ") +
                       (warning.pipe ? QStringLiteral("pipe") : QStringLiteral("trapezoidal")) +
                       QStringLiteral(" in row ") + QString::number(warning.row),
                   gui::MessageButtons::Ok, kWarningHelpContext);
    messages_.beep();
  }
}

PageVerdict WatershedWizardPages::saveTravelTime2(const TravelTime2Values& values) {
  // Every reach is checked before any is written, so a refused save leaves
  // the stored reaches as they were.
  for (int row = 1; row <= TravelTime2Values::kReaches; ++row) {
    const ReachRow& reach = values.reaches[static_cast<std::size_t>(row - 1)];
    if (needsManningsN(reachTypeOf(reach)) && FieldText::cellValue(reach.manningsN) == 0) {
      messages_.show(owner_, gui::MessageIcon::None, {},
                     QStringLiteral("You must specify a Manning's \"n\" in row ") + QString::number(row),
                     gui::MessageButtons::Ok, kWarningHelpContext);
      return PageVerdict::refused();
    }
  }

  model::Subshed& shed = *subshed_;
  if (lackAMember(shed, {"UseChannelPipe"})) {
    const TravelTime2Values loaded = loadTravelTime2();
    if (values.channelPipe == loaded.channelPipe && values.reaches == loaded.reaches) return PageVerdict::ok();
  }
  const bool writesChoice = !ReadTolerant::readsAs([&] { return shed.UseChannelPipe(); }, values.channelPipe);
  // The reaches count: each value the page writes, and every value of a
  // reach it adds, retypes or makes count, is one the run takes.
  for (int row = 1; values.channelPipe && row <= TravelTime2Values::kReaches; ++row) {
    const ReachRow& reach = values.reaches[static_cast<std::size_t>(row - 1)];
    const std::int32_t type = reachTypeOf(reach);
    const std::shared_ptr<model::Traveler> stored =
        StoredRows::item([&] { return shed.TravelersAsStored(); }, reachKey(row));
    const bool whole = writesChoice || !stored || typeOf(*stored) != type;
    const auto writes = [&](std::string (model::Traveler::*get)() const, const QString& cell) {
      return whole || !FieldText::heldReadsAs(FieldText::held([&] { return ((*stored).*get)(); }), cell);
    };
    const std::optional<WatershedWizardBounds::CellRefusal> refusal = WatershedWizardBounds::reach(
        row, type, reach,
        {writes(&model::Traveler::Length, reach.length), writes(&model::Traveler::Slope, reach.slope),
         writes(&model::Traveler::Depth_Width, reach.width), writes(&model::Traveler::Design_Q, reach.designQ),
         writes(&model::Traveler::Mann_n, reach.manningsN)});
    if (refusal) {
      WatershedWizardBounds::check(refusal->message, messages_, owner_);
      return PageVerdict::refusedAtCell(QStringLiteral("fgChannelPipe"), row, refusal->column);
    }
  }
  if (writesChoice) shed.UseChannelPipe(values.channelPipe);
  for (int row = 1; row <= TravelTime2Values::kReaches; ++row) {
    const ReachRow& reach = values.reaches[static_cast<std::size_t>(row - 1)];
    const std::int32_t type = reachTypeOf(reach);
    std::shared_ptr<model::Traveler> stored = StoredRows::item([&] { return shed.TravelersAsStored(); }, reachKey(row));
    if (type == 0) {
      if (stored) shed.Travelers()->Remove(reachKey(row));
      continue;
    }
    if (!stored) stored = shed.Travelers()->Add(reachKey(row));
    storeType(*stored, type);
    FieldText::storeCell(*stored, &model::Traveler::Length, &model::Traveler::Length, reach.length);
    FieldText::storeText(*stored, &model::Traveler::Slope, &model::Traveler::Slope, reach.slope);
    FieldText::storeCell(*stored, &model::Traveler::Depth_Width, &model::Traveler::Depth_Width, reach.width);
    FieldText::storeCell(*stored, &model::Traveler::Design_Q, &model::Traveler::Design_Q, reach.designQ);
    FieldText::storeCell(*stored, &model::Traveler::Mann_n, &model::Traveler::Mann_n, reach.manningsN);
  }
  return PageVerdict::ok();
}

}  // namespace velmora::editors
