/*
 * Moves the two Rainfall frames between the storm settings of the model and plain values. load
 * turns each stored member into its screen form through ReadTolerant and NumberText. save turns
 * the values back into stored form and writes only the members whose stored value reads
 * differently. The helpers below read numbers typed in the user's locale. A historical save may
 * change the values it is called on, because a ticked factor without a year is unticked first.
 */
#include "app/shell/rules/rainfall_page_values.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "app/shared/rules/read_tolerant.h"
#include "app/shared/rules/stored_value.h"
#include "app/shell/rules/page_field_rule.h"
#include "app/shell/rules/storm_grid.h"
#include "model/storm_settings.h"
#include "platform/core/number_text.h"
#include "platform/qt/text/number_text.h"

namespace velmora::shell {
namespace {

using gui::NumberText;

QString text(const std::string& value) { return QString::fromStdString(value); }
core::Value value(const QString& text) { return core::Value(text.toStdString()); }

// The number at the start of a text on screen; 0 for none, or for a number
// past the 64-bit range; nothing when the number would be cut at a
// separator ("1,5" in en-US).
std::optional<double> leadingNumber(const QString& text) {
  try {
    return NumberText::leading(text);
  } catch (const core::ComponentError&) {
    return 0.0;
  }
}

// The whole-number part of that number as a 32-bit integer (0 outside, and
// for no number).
std::int32_t leadingWholeNumber(const QString& text) {
  // "12.7" gives 12 and "-3.5" gives -3; text cut at a separator counts as 0.
  const double whole = std::trunc(leadingNumber(text).value_or(0.0));
  // For example, 3000000000 is outside the 32-bit range and gives 0.
  if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max()) return 0;
  return static_cast<std::int32_t>(whole);
}

}  // namespace

DesignStormValues DesignStormValues::load(const model::PrecipDesign& design) {
  DesignStormValues values;
  values.specifiedArea = shared::ReadTolerant::orNone([&] { return design.Adjustment(); });
  // The stored number is turned into the user's locale for display.
  values.stormArea = NumberText::screenForm(text(shared::ReadTolerant::orNone([&] { return design.StormArea(); })));
  values.comments = text(shared::ReadTolerant::orNone([&] { return design.Comments(); }));
  values.useFreqFactor = shared::ReadTolerant::orNone([&] { return design.UseFreqFactor(); });
  // The stored storm list becomes the set of ticked box numbers.
  values.boxes = StormGrid::boxesOf(shared::ReadTolerant::orNone([&] { return design.StormSpecs(); }));
  return values;
}

void DesignStormValues::save(model::PrecipDesign& design) const {
  if (!shared::ReadTolerant::readsAs([&] { return design.Adjustment(); }, specifiedArea))
    design.Adjustment(specifiedArea);
  // An area its box refuses is never stored.
  const std::string area = NumberText::storedForm(stormArea).toStdString();
  const std::optional<std::string> storedArea = shared::ReadTolerant::stored([&] { return design.StormArea(); });
  // The box rule is checked before the comparison, so a refused text leaves the stored area
  // unchanged.
  if (PageFieldRule::kStormArea.passes(stormArea) &&
      (!storedArea || !shared::StoredValue::readsAsText(*storedArea, area))) {
    design.StormArea(core::Value(area));
  }
  if (!shared::ReadTolerant::readsAs([&] { return design.UseFreqFactor(); }, useFreqFactor)) {
    design.UseFreqFactor(useFreqFactor);
  }
  if (!shared::ReadTolerant::readsAs([&] { return design.Comments(); }, comments.toStdString())) {
    design.Comments(value(comments));
  }
  // The grid shows a set of storms: stored in another order, they are the
  // same storms.
  const std::vector<model::DesignStormSpec> storms = StormGrid::specsOf(boxes);
  const std::optional<std::vector<model::DesignStormSpec>> stored =
      shared::ReadTolerant::stored([&] { return design.StormSpecs(); });
  // For example, {A, B} stored and {B, A} shown writes nothing; a different number of storms is
  // never a permutation, so it always writes.
  if (!stored || !std::is_permutation(stored->begin(), stored->end(), storms.begin(), storms.end())) {
    design.StormSpecs(storms);
  }
}

QStringList HistoricalStormValues::lagYearEntries() {
  QStringList entries;
  // The entries follow StormGrid::kIntervals in its order.
  for (int interval : StormGrid::kIntervals) entries << QString::number(interval);
  return entries;
}

int HistoricalStormValues::SelectLagFreqYear(const QStringList& entries, int year, int current) {
  if (year <= 0) return current;
  for (int index = 0; index < entries.size(); ++index) {
    // An entry with no leading number never matches; "500" matches 500.
    if (leadingNumber(entries[index]) == year) return index;
  }
  // Leaving the old selection would let the next save store a year the project never held.
  return -1;
}

HistoricalStormValues HistoricalStormValues::load(const model::PrecipHistorical& historical) {
  HistoricalStormValues values;
  values.stormFile = text(shared::ReadTolerant::orNone([&] { return historical.Storm_File_Location(); }));
  values.initialLoss =
      NumberText::screenForm(text(shared::ReadTolerant::orNone([&] { return historical.Initial_Loss(); })));
  values.comments = text(shared::ReadTolerant::orNone([&] { return historical.Comments(); }));
  values.useLagFreq = shared::ReadTolerant::orNone([&] { return historical.UseFreqFactor(); });
  // Kept as an int, because the list may hold no entry for it.
  values.storedLagYear = shared::ReadTolerant::orNone([&] { return historical.LagFreqFactorYear(); });
  return values;
}

void HistoricalStormValues::save(model::PrecipHistorical& historical) {
  // An empty or non-numeric year text gives 0, so the factor is stored unticked.
  if (useLagFreq && leadingWholeNumber(lagYear) == 0) useLagFreq = false;
  if (!shared::ReadTolerant::readsAs([&] { return historical.Storm_File_Location(); }, stormFile.toStdString())) {
    historical.Storm_File_Location(value(stormFile));
  }
  // A loss its box refuses stores nothing.
  const std::optional<double> loss =
      PageFieldRule::kInitialLoss.passes(initialLoss) ? leadingNumber(initialLoss) : std::optional<double>();
  if (loss) {
    const std::optional<std::string> storedLoss =
        shared::ReadTolerant::stored([&] { return historical.Initial_Loss(); });
    // The comparison is numeric, so "6.0" stored and 6 typed write nothing.
    if (!storedLoss || !shared::StoredValue::readsAsNumber(*storedLoss, *loss)) {
      historical.Initial_Loss(core::Value(*loss));
    }
  }
  if (!shared::ReadTolerant::readsAs([&] { return historical.UseFreqFactor(); }, useLagFreq)) {
    historical.UseFreqFactor(useLagFreq);
  }
  // With no chosen year, 0 is stored.
  const std::int32_t year = leadingWholeNumber(lagYear);
  if (!shared::ReadTolerant::readsAs([&] { return historical.LagFreqFactorYear(); }, year))
    historical.LagFreqFactorYear(year);
  if (!shared::ReadTolerant::readsAs([&] { return historical.Comments(); }, comments.toStdString())) {
    historical.Comments(value(comments));
  }
}

}  // namespace velmora::shell
