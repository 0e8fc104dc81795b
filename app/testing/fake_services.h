#pragma once

// FakeServices: every fake service and a settings store over a file of its
// own, bundled as the GuiServices a window under test takes:
//
//   FakeServices fakes;
//   frmSomething window(fakes.services());
//   fakes.messages.answerNext(MessageAnswer::Yes);
//
// The bundle refers to the members, so it lives as long as the object.

#include <QString>
#include <memory>

#include "app/services/gui_services.h"
#include "app/testing/fake_editor_launcher.h"
#include "app/testing/fake_executor.h"
#include "platform/core/settings_store.h"
#include "platform/qt/testing/fake_common_dialogs.h"
#include "platform/qt/testing/fake_help.h"
#include "platform/qt/testing/fake_messages.h"
#include "platform/qt/testing/fake_viewer.h"

namespace velmora::gui::testing {

class FakeServices {
 public:
  // The settings live in a new file of the test folder.
  FakeServices();
  FakeServices(const FakeServices&) = delete;
  FakeServices& operator=(const FakeServices&) = delete;

  GuiServices& services() { return services_; }

  FakeMessages messages;
  FakeCommonDialogs dialogs;
  FakeHelp help;
  core::SettingsStore settings;
  FakeExecutor executors;
  FakeViewer viewers;
  FakeEditorLauncher editors;

 private:
  GuiServices services_;
};

}  // namespace velmora::gui::testing
