#pragma once

// GuiServices: every service a window of the desktop program uses, in one
// bundle that main builds once over the real services and tests build over
// the fakes (app/testing/fake_services.h). Every window takes it (or the
// single services it needs) in its constructor; no window reaches a service
// through a global.
//
// The bundle only refers to the services: whoever builds it keeps them
// alive for as long as any window uses the bundle.

#include "app/services/editor_launcher.h"
#include "app/services/executor_factory.h"
#include "platform/core/settings_store.h"
#include "platform/qt/services/common_dialogs.h"
#include "platform/qt/services/help_service.h"
#include "platform/qt/services/messages.h"
#include "platform/qt/services/viewer_link.h"

namespace velmora::gui {

struct GuiServices {
  Messages& messages;
  CommonDialogs& dialogs;
  HelpService& help;
  core::SettingsStore& settings;
  ExecutorFactory& executors;
  ViewerLink& viewers;
  EditorLauncher& editors;
  // Whether the export back end of run methods 1, 3 and 6 is there
  // (gExcelAvailable). The executor writes workbooks itself, so the program
  // sets it true; tests set it false.
  bool exportBackendAvailable = true;
};

}  // namespace velmora::gui
