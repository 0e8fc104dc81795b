#include "app/shared/rules/model_write.h"

#include "platform/core/component_error.h"
#include "platform/qt/services/messages.h"

namespace velmora::shared {

QString ModelWrite::failureText() { return QStringLiteral("Velmora is unable to store the changes in the project."); }

bool ModelWrite::guarded(gui::Messages& messages, QWidget* owner, const std::function<void()>& write) {
  try {
    write();
    return true;
  } catch (const core::ComponentError& error) {
    messages.twoPart(owner, failureText(), QString::fromStdString(error.what()));
    return false;
  }
}

}  // namespace velmora::shared
