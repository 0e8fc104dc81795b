#pragma once

// WelcomeOptions: what each option of the welcome dialog does, decided
// apart from the dialog. For an option the dialog hides, asks first what
// the plan says, shows the file dialog it names, runs its operation on the
// chosen path through ProjectFiles, and, when the operation leaves a last
// project-file error, shows the plan's failure text with it in the
// two-part box. A cancelled file dialog runs nothing and says nothing.
//
// Options: 0 a new project with the Nolte method, 1 a new project with the
// county HEC-1 method, 2 the shown project saved to a new file and the
// program going on with it, 3 an existing file opened.

#include <QString>

#include "app/shell/rules/project_files.h"

namespace velmora::shell {

// The file dialog an option asks with (ChooseProjectFile's modes 0 and 1).
enum class ProjectFileDialog { Save, Open };

// What an option does with the chosen path.
enum class ProjectOperation { CreateFromTemplate, SaveAs, Open };

struct OptionPlan {
  // Ask first whether to save the shown project's changes
  // (PromptSaveChanges), and go on as afterSavePrompt says.
  bool askToSaveChanges = false;
  ProjectFileDialog fileDialog = ProjectFileDialog::Save;
  ProjectOperation operation = ProjectOperation::CreateFromTemplate;
  // The run method a project created from the template starts with.
  int method = 0;
  // What happened, in the two-part box of a failed operation.
  QString failure;
};

// What follows the answer to the unsaved-changes question.
enum class AfterSavePrompt {
  GoOn,
  // Save the shown project in place, then go on; a save that fails stops,
  // so no edit is lost.
  SaveFirst,
  // Nothing is opened or created; the dialog closes with ProjectCancel.
  Stop,
};

class WelcomeOptions {
 public:
  // Option indexes.
  static constexpr int kNewNolteProject = 0;
  static constexpr int kNewCountyProject = 1;
  static constexpr int kSaveAs = 2;
  static constexpr int kOpen = 3;

  // The run methods of new projects: the Nolte method calculating only,
  // the county HEC-1 method without export.
  static constexpr int kNewNolteMethod = 2;
  static constexpr int kNewCountyMethod = 7;

  // The plan of an option; another index acts as kNewCountyProject. Every
  // option but Save As asks about unsaved changes first, and only while
  // the main window shows a project.
  static OptionPlan plan(int option, bool projectShown);
  // Yes: save first; Cancel: stop; No, or nothing to ask: go on.
  static AfterSavePrompt afterSavePrompt(SaveChangesAnswer answer);
};

}  // namespace velmora::shell
