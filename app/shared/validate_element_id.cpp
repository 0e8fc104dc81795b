#include "app/shared/validate_element_id.h"

#include "app/shared/rules/element_id_rule.h"

namespace velmora::shared {

bool ValidateElementID(QLineEdit& box, const model::Element& element, gui::Messages& messages) {
  // A text that passes the form test goes back into the box as it will be
  // stored (upper-cased unless it is the stored ID) before uniqueness is
  // tested, so a duplicate shows as it is checked.
  if (ElementIdRule::IsValidElementID(box.text())) {
    const QString stored = ElementIdRule::idToStore(box.text(), element);
    if (stored != box.text()) box.setText(stored);
  }
  QString id = box.text();
  if (ElementIdRule::validate(id, element, messages, box.window())) return true;
  if (box.isVisible() && box.isEnabled()) {
    box.setFocus(Qt::OtherFocusReason);
    box.selectAll();
  }
  return false;
}

}  // namespace velmora::shared
