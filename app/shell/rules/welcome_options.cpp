#include "app/shell/rules/welcome_options.h"

namespace velmora::shell {

OptionPlan WelcomeOptions::plan(int option, bool projectShown) {
  const QString unable = QStringLiteral("Velmora is unable to ");
  OptionPlan plan;
  plan.askToSaveChanges = option != kSaveAs && projectShown;
  switch (option) {
    case kSaveAs:
      plan.operation = ProjectOperation::SaveAs;
      plan.failure = unable + "save project file as requested.";
      break;
    case kOpen:
      plan.fileDialog = ProjectFileDialog::Open;
      plan.operation = ProjectOperation::Open;
      plan.failure = unable + "open the specified project file.";
      break;
    default:
      plan.method = option == kNewNolteProject ? kNewNolteMethod : kNewCountyMethod;
      plan.failure = unable + "create the new project file.";
      break;
  }
  return plan;
}

AfterSavePrompt WelcomeOptions::afterSavePrompt(SaveChangesAnswer answer) {
  switch (answer) {
    case SaveChangesAnswer::Yes: return AfterSavePrompt::SaveFirst;
    case SaveChangesAnswer::Cancel: return AfterSavePrompt::Stop;
    default: return AfterSavePrompt::GoOn;
  }
}

}  // namespace velmora::shell
