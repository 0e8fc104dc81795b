/*
 * Turns each number the watershed wizard's pages would store into a refusal message, or into an
 * empty string when the run would take it. Each public check builds the member's label through
 * RunBoundRule::label and reads the text, either in the user's locale or by its leading number for
 * gutter boxes. It then passes the value to refusalOf, which tests the read's own bound first and
 * then an optional bound or limit that a computation needs. A text that is no number, or an empty
 * one, yields an empty string so the box's own rule reports it; empty slopes are the exception and
 * get their own sentence. check shows a single refusal, and firstRefusal walks a page's judged
 * boxes in order and stops at the first one it shows.
 */
#include "app/editors/rules/watershed_wizard_bounds.h"

#include <string>
#include <string_view>

#include "app/editors/rules/field_text.h"
#include "app/editors/rules/run_bound_rule.h"
#include "app/editors/rules/zone_check.h"
#include "model/subshed_tables.h"
#include "model/unit_graph_lag.h"
#include "model/value_bounds.h"
#include "platform/qt/services/messages.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {
namespace {

namespace bounds = model::bounds;

QString labelOf(const char* holder, const char* member) { return RunBoundRule::label(holder, member); }
// Every General and Lag page member is labelled under the Subshed_Table holder.
QString subbasinLabel(const char* member) { return labelOf("Subshed_Table", member); }

// The reads of members that hold any number a 32-bit real holds, with what
// the run says they hold.
const RunBound kFeet{{}, "feet"};
const RunBound kFeetPerFoot{{}, bounds::kSlope};
const RunBound kInchesPerHour{{}, "inches per hour"};
const RunBound kPercent{{}, "percent"};
// Used where the check that matters is carried by the Need rather than by the read: the given
// basin "n" and a reach's Manning's n.
const RunBound kAnyNumber{{}, ""};

// What a computation needs of a number that its read takes: a bound, or a
// limit.
struct Need {
  // Callers here set at most one of the two; refusalOf tests bound before limit, and with both
  // null only the read's own bound applies.
  const RunBound* bound = nullptr;
  const bounds::Limit* limit = nullptr;
};

// The refusal of the number `value` read from `text`: by its read's bound,
// then by what a computation needs of it; "" when the run takes it.
QString refusalOf(const QString& label, const QString& text, double value, const RunBound& read, Need need = {}) {
  // The read's bound comes first, so a number the run cannot even read is reported in the read's
  // words rather than in the computation's.
  if (!RunBoundRule::fault(read, value).isEmpty()) return RunBoundRule::message(label, text, value, read);
  if (need.bound != nullptr && !RunBoundRule::fault(*need.bound, value).isEmpty()) {
    return RunBoundRule::message(label, text, value, *need.bound);
  }
  if (need.limit != nullptr && !RunBoundRule::fault(*need.limit, value).isEmpty()) {
    return RunBoundRule::message(label, text, value, *need.limit);
  }
  return {};
}

// The same of a box's text in the user's locale; "" for a text that is no
// number, which the box's own rule refuses.
QString textRefusal(const QString& label, const QString& text, const RunBound& read, Need need = {}) {
  // An unreadable text yields no value and so no refusal, leaving the message to the box's own
  // rule.
  const std::optional<double> value = gui::NumberText::read(text);
  return value ? refusalOf(label, text, *value, read, need) : QString();
}

// A text that begins with its number (the gutter's boxes); an empty one
// stores nothing over the row's own value.
QString leadingRefusal(const QString& label, const QString& text, const RunBound& read, Need need = {}) {
  // An empty gutter box is passed here; gutterSlope catches an empty slope before calling in,
  // because a missing slope does matter to the run.
  if (text.trimmed().isEmpty()) return {};
  const std::optional<double> value = FieldText::leadingNumber(text);
  return value ? refusalOf(label, text, *value, read, need) : QString();
}

// A slope the time of a gutter, pipe or channel is computed from, left
// empty: the run reads no slope.
QString emptySlope(const QString& label) {
  return QStringLiteral("%1 is empty; %2.")
      .arg(RunBoundRule::capitalized(label), QString::fromLatin1(bounds::kReachSlopeRule));
}

// The row is shown as given, so callers pass the grid row number the user sees, e.g. row 2 gives
// "Row 2 of <table label>: <member label>".
QString rowLabel(const char* table, int row, const char* member) {
  return QStringLiteral("Row %1 of %2: %3")
      .arg(QString::number(row), labelOf("Subshed_Table", table), labelOf(table, member));
}

}  // namespace

QString WatershedWizardBounds::elevation(const QString& text) {
  return textRefusal(subbasinLabel("Elev"), text, RunBound::kElevation);
}

QString WatershedWizardBounds::zone(const QString& text) {
  // A zone that ZoneCheck refuses returns empty here, so that rule's message is the one the user
  // sees; only zones it passes reach the run's bound.
  if (!ZoneCheck::passes(text)) return {};
  return textRefusal(subbasinLabel("Precip_Zone"), text, RunBound::kPrecipitationZone);
}

QString WatershedWizardBounds::givenLag(const QString& text) {
  const std::optional<double> value = gui::NumberText::read(text);
  if (!value) return {};
  const QString label = subbasinLabel("Lag");
  const QString refused = refusalOf(label, text, *value, RunBound::kGivenLag);
  if (!refused.isEmpty()) return refused;
  // Checked only after the bound passes, on the value narrowed to float as the run holds it; an
  // empty fault text means the unit graph fits.
  const std::string tooLong = bounds::unitGraphLagFault(static_cast<float>(*value));
  if (tooLong.empty()) return {};
  // The fault text from the model becomes the sentence's reason, quoted with the typed text.
  return RunBoundRule::sentence(label, text, QString::fromStdString(tooLong));
}

QString WatershedWizardBounds::givenLossRate(const QString& text) {
  return textRefusal(subbasinLabel("Inf_Rate"), text, kInchesPerHour, {.limit = &bounds::kGivenLossRateLimit});
}

QString WatershedWizardBounds::givenImpervious(const QString& text) {
  return textRefusal(subbasinLabel("Pct_Imp"), text, kPercent, {.limit = &bounds::kGivenImperviousLimit});
}

QString WatershedWizardBounds::basinNLagLength(const char* member, const QString& text, const QString& feet) {
  // The value judged is the length in feet, as it will be stored, while the message quotes the
  // text the user typed in the unit on screen.
  const std::optional<double> value = gui::NumberText::read(feet);
  return value ? refusalOf(subbasinLabel(member), text, *value, kFeet, {.limit = &bounds::kBasinNLagLengthLimit})
               : QString();
}

QString WatershedWizardBounds::basinNLagSlope(const QString& text) {
  return textRefusal(subbasinLabel("Slope"), text, kFeetPerFoot, {.limit = &bounds::kBasinNLagSlopeLimit});
}

QString WatershedWizardBounds::givenBasinN(const QString& text) {
  return textRefusal(subbasinLabel("basin_n"), text, kAnyNumber, {.limit = &bounds::kGivenBasinNLimit});
}

QString WatershedWizardBounds::gutterLength(const QString& text) {
  return leadingRefusal(labelOf("Travel_Time", "Length"), text, RunBound::kTravelLength);
}

QString WatershedWizardBounds::gutterSlope(const QString& text) {
  const QString label = labelOf("Travel_Time", "Slope");
  if (text.trimmed().isEmpty()) return emptySlope(label);
  // A gutter slope is held to the same reach-slope bound as the slope of a pipe or channel.
  return leadingRefusal(label, text, kFeetPerFoot, {.bound = &RunBound::kReachSlope});
}

std::optional<WatershedWizardBounds::CellRefusal> WatershedWizardBounds::reach(int row, int type, const ReachRow& reach,
                                                                               const std::array<bool, 5>& judged) {
  // Only pipes and the two channel shapes are judged; any other type returns no refusal.
  if (type != model::ttPipe && type != model::ttChannelRect && type != model::ttChannelTrap) return std::nullopt;
  // A rectangular channel gets no roughness bound, so its Manning's n is held only to kAnyNumber.
  const bool needsManningsN = type == model::ttPipe || type == model::ttChannelTrap;
  struct Cell {
    const char* member;
    const QString& text;
    const RunBound& read;
    Need need;
  };
  // The order matches both the indices of `judged` and the grid columns: index `at` is column at +
  // 2, so Length is column 2 and Mann_n column 6.
  const Cell cells[] = {
      {"Length", reach.length, RunBound::kTravelLength, {}},
      {"Slope", reach.slope, kFeetPerFoot, {.bound = &RunBound::kReachSlope}},
      {"Depth_Width", reach.width, RunBound::kReachSize, {}},
      {"Design_Q", reach.designQ, RunBound::kReachDesignFlow, {}},
      {"Mann_n", reach.manningsN, kAnyNumber, {.bound = needsManningsN ? &RunBound::kReachRoughness : nullptr}},
  };
  for (std::size_t at = 0; at < std::size(cells); ++at) {
    // A cell the caller does not judge is skipped, even when its text would be refused.
    if (!judged[at]) continue;
    const Cell& cell = cells[at];
    const QString label = rowLabel("Travel_Time", row, cell.member);
    const int column = static_cast<int>(at) + 2;
    // The slope is stored as its text; every other cell as its number, 0
    // for an empty one.
    if (cell.text.trimmed().isEmpty()) {
      // An empty slope stops the scan at once with the empty-slope sentence and the slope's
      // column.
      if (std::string_view(cell.member) == "Slope") return CellRefusal{emptySlope(label), column};
      continue;
    }
    const std::optional<double> value = gui::NumberText::read(cell.text);
    // A text that is no number is left to the cell's own rule.
    if (!value) continue;
    // A Manning's n of 0 is refused by the page's own words.
    if (std::string_view(cell.member) == "Mann_n" && *value == 0) continue;
    const QString refused = refusalOf(label, cell.text, *value, cell.read, cell.need);
    // The first refused cell ends the scan, so later cells are not reported.
    if (!refused.isEmpty()) return CellRefusal{refused, column};
  }
  return std::nullopt;
}

QString WatershedWizardBounds::amount(const char* table, int row, const char* member, const QString& cell) {
  return textRefusal(rowLabel(table, row, member), cell, RunBound::kLandUseAmount);
}

QString WatershedWizardBounds::landUseTotal(const model::bounds::LossRateAmounts& amounts, double squareMiles) {
  // The area is narrowed to float, as the run holds it; no overflow means the amounts fit.
  const std::optional<bounds::LandUseOverflow> overflow =
      bounds::landUseOverflow(amounts, static_cast<float>(squareMiles));
  if (!overflow) return {};
  const QString label = subbasinLabel("Loss_Rate");
  return QStringLiteral("%1 holds land-use amounts that total %2, more than the subbasin's area of %3 acres; %4.")
      .arg(RunBoundRule::capitalized(label), gui::NumberText::screenText(overflow->total),
           gui::NumberText::screenText(overflow->acres), QString::fromLatin1(bounds::kLandUseOverflowRule));
}

bool WatershedWizardBounds::check(const QString& refusal, gui::Messages& messages, QWidget* owner) {
  // An empty refusal passes without showing anything.
  if (refusal.isEmpty()) return true;
  messages.show(owner, gui::MessageIcon::Exclamation, RunBoundRule::title(), refusal);
  return false;
}

std::optional<PageVerdict> WatershedWizardBounds::firstRefusal(std::span<const Judged> boxes, gui::Messages& messages,
                                                               QWidget* owner) {
  for (const Judged& box : boxes) {
    // Every refusal has been computed by the caller before this loop; judged decides whether it
    // counts, and the boxes are tried in the span's order.
    if (box.judged && !check(box.refusal, messages, owner)) {
      return PageVerdict::refused(QString::fromLatin1(box.box), PageVerdict::Mark::SelectAll);
    }
  }
  return std::nullopt;
}

}  // namespace velmora::editors
