#pragma once

// OutputFolder: the output folder as the desktop program sees it. The
// folder itself comes from the rule the executor uses for its files
// (platform/core/output_folder.h), so a file the program names there is
// the file the executor wrote; the program creates nothing. Before every
// run the Project page's output-folder field is checked.

#include <QString>

class QWidget;

namespace velmora::core {
class SettingsStore;
}
namespace velmora::gui {
class Messages;
}
namespace velmora::model {
class BasinProject;
}

namespace velmora::shell {

class OutputFolder {
 public:
  // The output folder of the project's runs, absolute. Throws
  // std::filesystem::filesystem_error when the fallback folder is needed
  // and the temporary folder cannot be had.
  static QString GetOutputFolder(const model::BasinProject& project, const core::SettingsStore& settings);

  // The field passes when it holds only blanks or names a folder that
  // exists, its text taken as typed (relative to the current folder).
  static bool fieldPasses(const QString& text);

  // The check before a run: a field that does not pass gets the critical
  // box "Invalid Path" with a Help button (context 1001) and gives false.
  static bool ValidateOutputFolder(const QString& text, gui::Messages& messages, QWidget* owner = nullptr);
};

}  // namespace velmora::shell
