#pragma once

// ProjectPage: the Project tab's page (fraEditor_1). The frame "Properties"
// (fraProperties) holds the project type (txtPtype, shown only), the title
// (txtTitle), "Prepared by" (txtPrep), the revision date (txtDate) and the
// comments (txtNotes_1); below it the output folder (txtImportFolder, the
// per-user setting "FileLocation") with its browse button
// (cmdBrowseImportDir). The page also holds the window's commands: the file
// label (lblFilename), the scenario list (lblScenario, cmbScenario), the
// version label (lblVersion) and the buttons cmdFile, cmdSave, cmdRun,
// cmdReport and cmdHelp_1, which the main window wires. The file label
// shows the path cut to its width (the whole path in its tool tip), so no
// path widens the window.
//
// Browsing for the output folder shows the folder picker bound to the box;
// when the folder chosen is the project file's own folder (character for
// character) the box is emptied, since an empty box means that folder.

#include <QString>
#include <functional>

#include "app/services/gui_services.h"
#include "app/shell/main_window/main_window_page.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace velmora::shell {

class ElidedPathLabel;

class ProjectPage : public MainWindowPage {
  Q_OBJECT

 public:
  // Shows the folder picker bound to the box, modally; it writes the folder
  // chosen into the box.
  using FolderPicker = std::function<void(QWidget* owner, QLineEdit& box)>;

  explicit ProjectPage(gui::GuiServices& services, QWidget* parent = nullptr);

  void populate(model::BasinProject& project) override;
  void commit(model::BasinProject& project) override;

  // The project type as the run-method options show it.
  void showProjectType(bool nolteMethod);
  // The version text is drawn in the label's background colour until the
  // label is clicked.
  void hideVersionText();
  void showVersionText();

  // The picker browsing uses (frmDirSelector unless a test gives another).
  void setFolderPicker(FolderPicker picker) { folderPicker_ = std::move(picker); }

  QPushButton* fileButton() const { return file_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* runButton() const { return run_; }
  QPushButton* reportButton() const { return report_; }
  QPushButton* helpButton() const { return help_; }
  ElidedPathLabel* fileNameLabel() const { return fileName_; }
  QLabel* scenarioLabel() const { return scenarioLabel_; }
  QComboBox* scenarioList() const { return scenarios_; }
  QLabel* versionLabel() const { return version_; }
  QLineEdit* outputFolderBox() const { return outputFolder_; }

 private:
  void browseOutputFolder();

  gui::GuiServices& services_;
  FolderPicker folderPicker_;
  QString projectFile_;
  QLineEdit* projectType_;
  QLineEdit* title_;
  QLineEdit* preparedBy_;
  QLineEdit* date_;
  QPlainTextEdit* comments_;
  QLineEdit* outputFolder_;
  QToolButton* browse_;
  ElidedPathLabel* fileName_;
  QLabel* scenarioLabel_;
  QComboBox* scenarios_;
  QLabel* version_;
  QPushButton* file_;
  QPushButton* save_;
  QPushButton* run_;
  QPushButton* report_;
  QPushButton* help_;
};

}  // namespace velmora::shell
