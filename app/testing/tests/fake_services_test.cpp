// The fake services' bundle hands every fake to a window, with a settings
// store of its own.

#include "app/testing/fake_services.h"

#include <gtest/gtest.h>

#include "platform/core/runtime_errors.h"

namespace velmora::gui::testing {
namespace {

TEST(FakeServices, TheBundleHandsOutTheFakesAndASettingsStoreOfItsOwn) {
  FakeServices fakes;
  GuiServices& services = fakes.services();
  EXPECT_EQ(&services.messages, &fakes.messages);
  EXPECT_EQ(&services.editors, &fakes.editors);
  EXPECT_TRUE(services.exportBackendAvailable);
  services.settings.setValue("Settings", "FileLocation", ".");
  EXPECT_EQ(fakes.settings.value("Settings", "FileLocation", ""), ".");
  FakeServices other;
  EXPECT_NE(other.settings.file(), fakes.settings.file());

  fakes.executors.failExecute(core::ComponentError(core::interfaceError(7170), "Executor", "Incomplete"));
  std::shared_ptr<exec::IExecutor> executor = services.executors.create();
  EXPECT_THROW(executor->Execute(nullptr), core::ComponentError);
  EXPECT_EQ(fakes.executors.calls(), (std::vector<std::string>{"create", "Execute"}));

  services.viewers.attachOrStart()->viewfile("/tmp/VelmoraPeaks.xml");
  EXPECT_EQ(fakes.viewers.viewedFiles(), QStringList{"/tmp/VelmoraPeaks.xml"});
  fakes.viewers.failAttach(core::ComponentError(429, "VelmoraViewer.Viewer", "Cannot create"));
  EXPECT_THROW(services.viewers.attachOrStart(), core::ComponentError);
}

}  // namespace
}  // namespace velmora::gui::testing
