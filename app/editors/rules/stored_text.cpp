/*
 * Converts number texts between the model's stored form and the form boxes and cells show, both
 * ways through the platform's NumberText, and reads stored or cell texts as numbers.
 */
#include "app/editors/rules/stored_text.h"

#include "platform/core/number_text.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {

QString StoredText::shown(const std::string& stored) {
  return gui::NumberText::screenForm(QString::fromStdString(stored));
}

QString StoredText::shownOrEmptyWhenZero(const std::string& stored) {
  const std::optional<double> value = number(stored);
  // A stored text that reads as 0 in any spelling, "0.0" as well as "0", is blanked, while a
  // stored text that is no number is still shown.
  if (stored.empty() || (value && *value == 0)) return {};
  return shown(stored);
}

std::string StoredText::stored(const QString& typed) { return gui::NumberText::storedForm(typed).toStdString(); }

std::optional<double> StoredText::number(const std::string& stored) {
  const core::NumberReading reading = core::readNumber(stored);
  // Any other status, a number out of range as well as no number, gives nothing.
  if (reading.status != core::NumberStatus::Ok) return std::nullopt;
  return reading.value;
}

double StoredText::cellValue(const QString& cell) { return gui::NumberText::read(cell).value_or(0.0); }

}  // namespace velmora::editors
