// What each option of the welcome dialog does: the question asked first,
// the file dialog, the operation, the new project's run method and the
// failure text; and what follows each answer to the question.

#include "app/shell/rules/welcome_options.h"

#include <gtest/gtest.h>

#include "platform/qt/testing/qt_printers.h"

namespace velmora::shell {
namespace {

TEST(WelcomeOptions, EachOptionPlansItsQuestionFileDialogOperationAndFailureText) {
  struct Case {
    int option;
    bool asksWhileAProjectIsShown;  // never at start-up, with no project shown
    ProjectFileDialog dialog;
    ProjectOperation operation;
    int method;
    const char* failure;
  } cases[] = {
      {0, true, ProjectFileDialog::Save, ProjectOperation::CreateFromTemplate, 2,
       "Velmora is unable to create the new project file."},
      {1, true, ProjectFileDialog::Save, ProjectOperation::CreateFromTemplate, 7,
       "Velmora is unable to create the new project file."},
      // Save As goes on with the shown project's own edits: nothing to ask.
      {2, false, ProjectFileDialog::Save, ProjectOperation::SaveAs, 0,
       "Velmora is unable to save project file as requested."},
      {3, true, ProjectFileDialog::Open, ProjectOperation::Open, 0,
       "Velmora is unable to open the specified project file."},
  };
  for (const Case& c : cases) {
    for (const bool projectShown : {false, true}) {
      SCOPED_TRACE(c.option * 10 + projectShown);
      const OptionPlan plan = WelcomeOptions::plan(c.option, projectShown);
      EXPECT_EQ(plan.askToSaveChanges, projectShown && c.asksWhileAProjectIsShown);
      EXPECT_EQ(plan.fileDialog, c.dialog);
      EXPECT_EQ(plan.operation, c.operation);
      EXPECT_EQ(plan.method, c.method);
      EXPECT_EQ(plan.failure, c.failure);
    }
  }
}

TEST(WelcomeOptions, YesSavesFirstCancelStopsAndNoOrNothingToAskGoesOn) {
  const std::pair<SaveChangesAnswer, AfterSavePrompt> answers[] = {
      {SaveChangesAnswer::Yes, AfterSavePrompt::SaveFirst},
      {SaveChangesAnswer::No, AfterSavePrompt::GoOn},
      {SaveChangesAnswer::Cancel, AfterSavePrompt::Stop},
      {SaveChangesAnswer::NothingToAsk, AfterSavePrompt::GoOn},
  };
  for (const auto& [answer, next] : answers) {
    EXPECT_EQ(WelcomeOptions::afterSavePrompt(answer), next) << static_cast<int>(answer);
  }
}

}  // namespace
}  // namespace velmora::shell
