#include "app/shared/rules/value_text.h"

#include "platform/qt/text/number_text.h"

namespace velmora::shared {

QString ValueText::NullToEmpty(const core::Value& value) {
  switch (value.type()) {
    case core::Value::Type::Empty:
    case core::Value::Type::Null: return {};
    case core::Value::Type::Integer:
    case core::Value::Type::Long: return gui::NumberText::screenText(value.toLong());
    case core::Value::Type::Single: return gui::NumberText::screenText(value.toSingle());
    case core::Value::Type::Double: return gui::NumberText::screenText(value.toDouble());
    default: return QString::fromStdString(value.toText());
  }
}

core::Value ValueText::TextToVariant(const QString& text) {
  if (text.isEmpty()) return core::Value();
  return core::Value(text.toStdString());
}

Qt::CheckState ValueText::BoolToCheckState(bool value) { return value ? Qt::Checked : Qt::Unchecked; }

bool ValueText::CheckStateToBool(Qt::CheckState state) { return state == Qt::Checked; }

}  // namespace velmora::shared
