#include "app/editors/rules/hydrograph_name_rule.h"

#include "app/shared/rules/element_id_rule.h"
#include "platform/qt/services/messages.h"

namespace velmora::editors {

bool HydrographNameRule::check(const QString& name, gui::Messages& messages, QWidget* owner) {
  if (shared::ElementIdRule::IsValidElementID(name)) return true;
  messages.show(owner, gui::MessageIcon::Information, {}, shared::ElementIdRule::invalidMessage());
  return false;
}

}  // namespace velmora::editors
