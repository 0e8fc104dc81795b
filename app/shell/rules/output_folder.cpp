#include "app/shell/rules/output_folder.h"

#include <QFileInfo>

#include "model/basin_project.h"
#include "model/projects.h"
#include "platform/core/output_folder.h"
#include "platform/qt/services/messages.h"

namespace velmora::shell {

namespace {
constexpr int kInvalidPathHelpContext = 1001;
}

QString OutputFolder::GetOutputFolder(const model::BasinProject& project, const core::SettingsStore& settings) {
  return QString::fromStdString(
      core::outputFolder(settings, project.Parent()->LastPathnameLoaded(), core::FallbackFolder::NameOnly).string());
}

bool OutputFolder::fieldPasses(const QString& text) { return text.trimmed().isEmpty() || QFileInfo(text).isDir(); }

bool OutputFolder::ValidateOutputFolder(const QString& text, gui::Messages& messages, QWidget* owner) {
  if (fieldPasses(text)) return true;
  messages.show(owner, gui::MessageIcon::Critical, QStringLiteral("Invalid Path"),
                QStringLiteral("The folder entered in the output/export file field is not valid.\n"
                               "Provide a valid folder name, or clear the field."),
                gui::MessageButtons::OkHelp, kInvalidPathHelpContext);
  return false;
}

}  // namespace velmora::shell
