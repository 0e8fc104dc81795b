#include "app/shared/rules/element_id_rule.h"

#include <QList>

#include "model/element.h"
#include "model/elements.h"
#include "platform/core/keyed_collection.h"
#include "platform/qt/services/messages.h"

namespace velmora::shared {

QString ElementIdRule::invalidMessage() {
  return QStringLiteral(
      "Please enter a valid alphanumeric ID starting with a letter and containing up to six characters.");
}

QString ElementIdRule::duplicateMessage(const QString& id) {
  return QStringLiteral("Element ID \"") + id + QStringLiteral("\" is already defined; please select a different ID");
}

QString ElementIdRule::upperCased(const QString& text) {
  QString upper = text;
  for (QChar& ch : upper) {
    if (ch >= u'a' && ch <= u'z') ch = QChar(ch.unicode() - u'a' + u'A');
  }
  return upper;
}

QString ElementIdRule::idToStore(const QString& text, const model::Element& edited) {
  if (text == QString::fromStdString(edited.Elem_ID())) return text;
  return upperCased(text);
}

bool ElementIdRule::IsValidElementID(const QString& text) { return model::HasElementIdForm(text.toStdString()); }

bool ElementIdRule::isTakenByAnother(const model::Element& edited, const QString& id) {
  const std::string key = core::foldKey(id.toStdString());
  for (const std::shared_ptr<model::Element>& element : *edited.Parent()) {
    if (element.get() != &edited && core::foldKey(element->Elem_ID()) == key) return true;
  }
  return false;
}

bool ElementIdRule::validate(QString& text, const model::Element& edited, gui::Messages& messages, QWidget* owner) {
  if (!IsValidElementID(text)) {
    messages.show(owner, gui::MessageIcon::Information, {}, invalidMessage());
    return false;
  }
  text = idToStore(text, edited);
  if (isTakenByAnother(edited, text)) {
    messages.show(owner, gui::MessageIcon::Information, {}, duplicateMessage(text));
    return false;
  }
  return true;
}

}  // namespace velmora::shared
