#include "app/shared/rules/model_write.h"

#include <optional>
#include <string>

#include "model/missing_member.h"
#include "model/write_all_or_nothing.h"
#include "platform/core/component_error.h"
#include "platform/qt/services/messages.h"
#include "platform/xml/xml_error.h"

namespace velmora::shared {

namespace {

template <class Target>
bool guardedWrite(gui::Messages& messages, QWidget* owner, const Target& target, const std::function<void()>& write) {
  try {
    model::WriteAllOrNothing(target, write);
    return true;
  } catch (const core::ComponentError& error) {
    messages.twoPart(owner, ModelWrite::failureText(), ModelWrite::describe(error));
    return false;
  }
}

}  // namespace

QString ModelWrite::describe(const core::ComponentError& failure) {
  // A member the file lacks is named as the run names it, with what to do.
  if (const auto* missing = dynamic_cast<const xml::MissingChildError*>(&failure)) {
    if (const std::optional<std::string> named = model::MissingMemberText(*missing)) {
      return QString::fromStdString(*named);
    }
  }
  return QString::fromStdString(failure.what());
}

QString ModelWrite::failureText() { return QStringLiteral("Velmora is unable to store the changes in the project."); }

bool ModelWrite::guarded(gui::Messages& messages, QWidget* owner, const model::BasinProject& project,
                         const std::function<void()>& write) {
  return guardedWrite(messages, owner, project, write);
}

bool ModelWrite::guarded(gui::Messages& messages, QWidget* owner, const model::Element& element,
                         const std::function<void()>& write) {
  return guardedWrite(messages, owner, element, write);
}

}  // namespace velmora::shared
