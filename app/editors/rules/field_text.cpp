#include "app/editors/rules/field_text.h"

#include "app/shell/rules/read_tolerant.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {

QString FieldText::shown(const std::string& stored) {
  return gui::NumberText::screenForm(QString::fromStdString(stored));
}

core::Value FieldText::stored(const QString& typed) {
  return core::Value(gui::NumberText::storedForm(typed).toStdString());
}

bool FieldText::isTrue(const std::string& stored) {
  return shell::ReadTolerant::orNone([&] { return core::Value(stored).toBoolean(); });
}

}  // namespace velmora::editors
