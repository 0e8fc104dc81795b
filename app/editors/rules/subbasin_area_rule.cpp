/*
 * Judges the area the watershed wizard's box would store against the run's rule for a subbasin's
 * area and, when the rule fails, shows the refusal in the run's words. refusal turns the typed
 * text into the stored text for the box's unit, reads that stored text as the core reader does,
 * and turns its status or value into a fault. check shows any non-empty refusal in an exclamation
 * box.
 */
#include "app/editors/rules/subbasin_area_rule.h"

#include <optional>
#include <string>

#include "app/editors/rules/area_field.h"
#include "app/editors/rules/run_bound_rule.h"
#include "model/area_sign.h"
#include "platform/core/number_text.h"
#include "platform/qt/services/messages.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {

QString SubbasinAreaRule::refusal(const QString& text, bool squareMiles) {
  // A text that is no number, or that AreaField does not store, gives "" and is left to the box's
  // own rule.
  if (!gui::NumberText::isNumeric(text)) return {};
  const std::optional<std::string> stored = AreaField::store(text, squareMiles);
  if (!stored) return {};
  const core::NumberReading reading = core::readNumber(*stored);
  if (reading.status == core::NumberStatus::NotANumber) return {};
  // A stored number beyond the reader's range is a fault of its own; only a number in range is
  // judged by its value.
  const model::SubbasinAreaFault fault = reading.status == core::NumberStatus::OutOfRange
                                             ? model::SubbasinAreaFault::OutOfRange
                                             : model::subbasinAreaFault(reading.value);
  if (fault == model::SubbasinAreaFault::None) return {};
  return RunBoundRule::sentence(RunBoundRule::label("Subshed_Table", "Areasqmi"), text,
                                QString::fromStdString(model::subbasinAreaFaultWords(fault)) + "; " +
                                    QString::fromLatin1(model::kSubbasinAreaNotZero));
}

bool SubbasinAreaRule::check(const QString& text, bool squareMiles, gui::Messages& messages, QWidget* owner) {
  const QString refused = refusal(text, squareMiles);
  if (refused.isEmpty()) return true;
  messages.show(owner, gui::MessageIcon::Exclamation, RunBoundRule::title(), refused);
  return false;
}

}  // namespace velmora::editors
