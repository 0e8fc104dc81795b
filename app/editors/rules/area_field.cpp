/*
 * Converts between a stored area and the box text plus its unit choice. load reads the stored text
 * with core::readNumber and picks the unit from its sign. store turns the typed text back into a
 * stored string. readsAs runs both directions, so a page writes only when the box differs from
 * what is stored.
 */
#include "app/editors/rules/area_field.h"

#include "app/editors/rules/field_text.h"
#include "app/shared/rules/stored_value.h"
#include "platform/core/number_text.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {

AreaField::OnScreen AreaField::load(const std::string& stored) {
  const core::NumberReading reading = core::readNumber(stored);
  if (reading.status != core::NumberStatus::Ok) return {QString::fromStdString(stored), true};
  QString text = QString::fromStdString(stored).trimmed();
  // Only one leading sign is stripped: stored "-2.5" shows as "2.5" with squareMiles false,
  // because -2.5 is not above 0.
  if (text.startsWith(u'-') || text.startsWith(u'+')) text.remove(0, 1);
  return {gui::NumberText::screenForm(text), reading.value > 0};
}

std::optional<std::string> AreaField::store(const QString& text, bool squareMiles) {
  if (squareMiles) return gui::NumberText::storedForm(text).toStdString();
  // The locale reading's number, else the leading one.
  const std::optional<double> acres = FieldText::leadingNumber(text);
  // With acres, a typed "12" stores "-12"; a refused leading reading gives nullopt, and readsAs
  // then counts the box as matching.
  if (!acres) return std::nullopt;
  // numberText writes a negative zero as "0".
  return core::numberText(-*acres);
}

bool AreaField::readsAs(const std::string& stored, const OnScreen& shown) {
  const OnScreen loaded = load(stored);
  if (loaded.text == shown.text && loaded.squareMiles == shown.squareMiles) return true;
  const std::optional<std::string> typed = store(shown.text, shown.squareMiles);
  return !typed || shared::StoredValue::readsAsText(stored, *typed);
}

}  // namespace velmora::editors
