// The link to the viewer as its real client sees a viewer that ends at its
// start: the browser engine's refusal to run as root becomes the viewer's
// own reason; any other failed start stays a creation failure; a socket
// path too long for the system puts the viewer out of reach, saying why.

#include "app/shell/run/registry_viewer_link.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/component_error.h"
#include "platform/core/own_folder.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"
#include "viewer/start_refusal.h"

namespace velmora::shell {
namespace {

namespace fs = std::filesystem;

// What reaching the viewer gave: the reason of a refused start, or the
// description of another failure.
struct Reached {
  bool refused = false;
  std::string description;
};

Reached reach(const fs::path& serverProgram) {
  RegistryViewerLink link(serverProgram);
  try {
    link.attachOrStart();
  } catch (const gui::ViewerCannotStart& refusal) {
    return {true, refusal.description()};
  } catch (const core::ComponentError& failure) {
    EXPECT_EQ(failure.number(), 429) << failure.description();
    return {false, failure.description()};
  }
  ADD_FAILURE() << "the viewer started";
  return {};
}

class RegistryViewerLinkTest : public ::testing::Test {
 protected:
  // A stand-in viewer program that ends at once with `status`.
  fs::path viewerEndingWith(int status) {
    const fs::path program = folder_ / ("viewer-" + std::to_string(status));
    core::testing::writeFile(program, "#!/bin/sh\nexit " + std::to_string(status) + "\n");
    ::chmod(program.c_str(), 0755);
    return program;
  }

  core::testing::ScratchFolder folder_{"velmora-viewer-link"};
};

TEST_F(RegistryViewerLinkTest, AViewerThatCannotRunItsBrowserEngineAsRootGivesItsReason) {
  const Reached refused = reach(viewerEndingWith(viewer::kExitBrowserEngineAsRoot));
  EXPECT_TRUE(refused.refused);
  EXPECT_EQ(refused.description, viewer::kBrowserEngineAsRootMessage);

  const Reached failed = reach(viewerEndingWith(1));
  EXPECT_FALSE(failed.refused);
  EXPECT_NE(failed.description.find("could not start (status 1)"), std::string::npos) << failed.description;
}

TEST_F(RegistryViewerLinkTest, TheRealViewerRunAsRootWithTheSandboxOnGivesThatReason) {
  if (::geteuid() != 0) GTEST_SKIP() << "the viewer refuses root only; the stand-in above covers the link";
  const core::testing::ScopedEnvironment sandboxOn("QTWEBENGINE_DISABLE_SANDBOX", std::nullopt);
  const core::testing::ScopedEnvironment noFlags("QTWEBENGINE_CHROMIUM_FLAGS", std::nullopt);
  const Reached refused = reach(core::applicationFolder() / "velmoraviewer");
  EXPECT_TRUE(refused.refused);
  EXPECT_EQ(refused.description, viewer::kBrowserEngineAsRootMessage);
}

TEST_F(RegistryViewerLinkTest, ASocketPathOverTheSystemsLimitPutsTheViewerOutOfReachWithItsCause) {
  const fs::path deep = folder_ / std::string(80, 't');
  fs::create_directories(deep);
  const core::testing::ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", std::nullopt);
  const core::testing::ScopedEnvironment tmp("TMP", std::nullopt);
  const core::testing::ScopedEnvironment tmpdir("TMPDIR", deep.string());
  const std::string socket =
      (deep / ("velmora-" + std::to_string(::getuid())) / "velmoraviewer.viewer.socket").string();
  RegistryViewerLink link(viewerEndingWith(0));
  try {
    link.attachOrStart();
    ADD_FAILURE() << "the viewer was reached";
  } catch (const gui::ViewerOutOfReach& outOfReach) {
    EXPECT_EQ(outOfReach.description(),
              "The socket path " + socket + " is " + std::to_string(socket.size()) +
                  " bytes long, over the system's limit of 107 bytes. Set XDG_RUNTIME_DIR to a folder only you may "
                  "enter, or set a shorter TMPDIR.");
  }
}

}  // namespace
}  // namespace velmora::shell
