#include "app/editors/rules/model_write.h"

#include "platform/core/component_error.h"
#include "platform/qt/services/messages.h"

namespace velmora::editors {

QString ModelWrite::failureText() { return QStringLiteral("Velmora is unable to store the changes in the project."); }

PageVerdict ModelWrite::guarded(gui::Messages& messages, QWidget* owner, const std::function<PageVerdict()>& save) {
  try {
    return save();
  } catch (const core::ComponentError& error) {
    messages.twoPart(owner, failureText(), QString::fromStdString(error.what()));
    return PageVerdict::refused();
  }
}

}  // namespace velmora::editors
