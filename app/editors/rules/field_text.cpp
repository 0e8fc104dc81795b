#include "app/editors/rules/field_text.h"

#include <QStringList>

#include "app/shared/rules/read_tolerant.h"
#include "app/shared/rules/stored_value.h"
#include "app/shared/rules/value_text.h"
#include "platform/core/component_error.h"
#include "platform/core/number_text.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {

QString FieldText::shown(const std::string& stored) {
  return gui::NumberText::screenForm(QString::fromStdString(stored));
}

QString FieldText::shownOrEmptyWhenZero(const std::string& stored) {
  const std::optional<double> value = number(stored);
  if (stored.empty() || (value && *value == 0)) return {};
  return shown(stored);
}

core::Value FieldText::stored(const QString& typed) {
  return core::Value(gui::NumberText::storedForm(typed).toStdString());
}

QString FieldText::shown(TextForm form, const std::string& stored) {
  return form == TextForm::Number ? shown(stored) : plain(stored);
}

core::Value FieldText::stored(TextForm form, const QString& typed) {
  switch (form) {
    case TextForm::Plain: return core::Value(typed.toStdString());
    case TextForm::Number: return stored(typed);
    case TextForm::Comment: return shared::ValueText::TextToVariant(typed);
  }
  return core::Value(typed.toStdString());
}

std::optional<double> FieldText::number(const std::string& stored) {
  const core::NumberReading reading = core::readNumber(stored);
  if (reading.status != core::NumberStatus::Ok) return std::nullopt;
  return reading.value;
}

double FieldText::cellValue(const QString& cell) { return gui::NumberText::read(cell).value_or(0.0); }

bool FieldText::isCellNumber(const QString& typed) { return typed.isEmpty() || gui::NumberText::isNumeric(typed); }

bool FieldText::isSideSlope(const QString& typed) {
  if (gui::NumberText::isEmptyOrNumeric(typed)) return true;
  const QStringList parts = typed.split(u':');
  return parts.size() == 2 && gui::NumberText::isNumeric(parts[0]) && gui::NumberText::isNumeric(parts[1]);
}

std::optional<double> FieldText::leadingNumber(const QString& typed) {
  try {
    return gui::NumberText::leading(typed);
  } catch (const core::ComponentError&) {
    return 0.0;
  }
}

bool FieldText::hasLeadingNumbers(const QString& typed) {
  const qsizetype colon = typed.indexOf(u':');
  if (colon < 0) return leadingNumber(typed).has_value();
  return leadingNumber(typed.left(colon)).has_value() && leadingNumber(typed.mid(colon + 1)).has_value();
}

bool FieldText::readsAs(const std::string& stored, const QString& onScreen, Shown shown) {
  const QString loaded = shown == Shown::EmptyWhenZero ? shownOrEmptyWhenZero(stored) : FieldText::shown(stored);
  if (loaded == onScreen) return true;
  return shared::StoredValue::readsAsText(stored, gui::NumberText::storedForm(onScreen).toStdString());
}

bool FieldText::readsAs(TextForm form, const std::string& stored, const QString& onScreen) {
  if (form == TextForm::Number) return readsAs(stored, onScreen);
  return stored == onScreen.toStdString();
}

bool FieldText::readsAsTick(const std::string& stored, bool ticked) {
  return shared::StoredValue::readsAsFlag(stored, ticked);
}

bool FieldText::heldReadsAs(const std::optional<std::string>& held, const QString& onScreen, Shown shown) {
  return held ? readsAs(*held, onScreen, shown) : onScreen.isEmpty();
}

bool FieldText::heldReadsAs(TextForm form, const std::optional<std::string>& held, const QString& onScreen) {
  return held ? readsAs(form, *held, onScreen) : onScreen.isEmpty();
}

bool FieldText::heldReadsAsTick(const std::optional<std::string>& held, bool ticked) {
  return held ? readsAsTick(*held, ticked) : !ticked;
}

bool FieldText::isTrue(const std::string& stored) {
  return shared::ReadTolerant::orNone([&] { return core::Value(stored).toBoolean(); });
}

}  // namespace velmora::editors
