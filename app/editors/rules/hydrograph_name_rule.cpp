#include "app/editors/rules/hydrograph_name_rule.h"

#include "app/shared/rules/element_id_rule.h"
#include "app/shared/rules/read_tolerant.h"
#include "model/detention.h"
#include "model/diversion.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/hydrograph_name.h"
#include "model/member_names.h"
#include "platform/qt/services/messages.h"

namespace velmora::editors {
namespace {

// The hydrograph name an element holds; "" for another kind, and for one
// its file lacks.
std::string heldName(const model::Element& element) {
  if (element.ElementType() == model::etDiversion && element.Diversion()) {
    return shared::ReadTolerant::orNone([&] { return element.Diversion()->Diversion_hydro_name(); });
  }
  if (element.ElementType() == model::etDetention && element.Detention()) {
    return shared::ReadTolerant::orNone([&] { return element.Detention()->Pumped_hydrograph_name(); });
  }
  return {};
}

}  // namespace

bool HydrographNameRule::check(const QString& name, gui::Messages& messages, QWidget* owner) {
  if (shared::ElementIdRule::IsValidElementID(name)) return true;
  messages.show(owner, gui::MessageIcon::Information, {}, shared::ElementIdRule::invalidMessage());
  return false;
}

std::shared_ptr<model::Element> HydrographNameRule::holderOf(const QString& name, const model::Element& edited) {
  const std::string key = model::HydrographNameKey(name.toStdString());
  if (key.empty()) return nullptr;
  for (const std::shared_ptr<model::Element>& element : *edited.Parent()) {
    if (element.get() != &edited && model::HydrographNameKey(heldName(*element)) == key) return element;
  }
  return nullptr;
}

QString HydrographNameRule::heldMessage(const QString& name, const model::Element& holder) {
  const QString held = QString::fromStdString(heldName(holder));
  QString text = QStringLiteral("Hydrograph name \"") + name + QStringLiteral("\" is already held by ") +
                 QString::fromStdString(model::ElementName(holder));
  if (held != name) {
    text += QStringLiteral(" as \"") + held + QStringLiteral("\" (HEC-1 compares names ") +
            QString::fromStdString(model::HydrographNamesCompared()) + QStringLiteral(")");
  }
  return text + QStringLiteral("; please select a different name");
}

bool HydrographNameRule::checkFree(const QString& name, const model::Element& edited, gui::Messages& messages,
                                   QWidget* owner) {
  const std::shared_ptr<model::Element> holder = holderOf(name, edited);
  if (!holder) return true;
  messages.show(owner, gui::MessageIcon::Information, {}, heldMessage(name, *holder));
  return false;
}

}  // namespace velmora::editors
