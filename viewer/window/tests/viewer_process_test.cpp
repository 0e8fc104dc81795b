// The viewer program as a process: served out of process to a client that
// starts it, and started by hand.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/component_error.h"
#include "platform/core/out_of_process_client.h"
#include "platform/core/testing/process_state.h"
#include "platform/core/testing/program_run.h"
#include "platform/core/testing/scratch_folder.h"
#include "viewer/start_refusal.h"
#include "viewer/window/tests/viewer_test_support.h"

namespace velmora::viewer {
namespace {

namespace fs = std::filesystem;
using core::ComponentError;
using core::OutOfProcessObject;
using core::testing::processEnded;
using core::testing::waitFor;
using testing::privateTempFolder;

const fs::path kViewerProgram = fs::path(VELMORA_BIN_DIR) / "velmoraviewer";

class ViewerProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    folder_ = testing::testRoot() / ("process " + std::to_string(++counter));
    fs::create_directories(folder_);
    fs::remove(privateTempFolder() / "HecOutput.html");
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::unique_ptr<OutOfProcessObject> attach() {
    return OutOfProcessObject::create("VelmoraViewer.Viewer", kViewerProgram);
  }

  fs::path folder_;
};

TEST_F(ViewerProcess, AClientStartsTheViewerCallsViewFileAndHideAndTheServerEnds) {
  const fs::path results = testing::writeStyledResults(folder_);
  const fs::path listing = folder_ / "listing.out";
  fs::copy_file(testing::fixtureListing(), listing);

  std::unique_ptr<OutOfProcessObject> viewer = attach();
  const pid_t server = viewer->serverProcessId();
  ASSERT_GT(server, 0);
  EXPECT_EQ(viewer->invoke("viewfile", nlohmann::json::array({results.string()})), nullptr);
  EXPECT_EQ(viewer->invoke("VIEWFILE", nlohmann::json::array({listing.string()})), nullptr);
  // The listing is rendered when the browser reaches it.
  EXPECT_TRUE(waitFor([] { return fs::exists(privateTempFolder() / "HecOutput.html"); }));
  EXPECT_EQ(viewer->invoke("Hide"), nullptr);
  viewer.reset();
  EXPECT_TRUE(waitFor([server] { return processEnded(server); }));
  EXPECT_FALSE(fs::exists(core::componentSocketPath("VelmoraViewer.Viewer")));
}

TEST_F(ViewerProcess, TheWindowKeepsTheServerAfterItsClientHasGone) {
  const fs::path file = folder_ / "deck.dat";
  testing::writeFile(file, "KKWS001\r\nZZ\r\n");
  std::unique_ptr<OutOfProcessObject> viewer = attach();
  const pid_t server = viewer->serverProcessId();
  viewer->invoke("ViewFile", nlohmann::json::array({file.string()}));
  viewer.reset();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_FALSE(processEnded(server));

  // A later client reaches the same window and hides it.
  viewer = attach();
  EXPECT_EQ(viewer->serverProcessId(), server);
  viewer->invoke("hide");
  viewer.reset();
  EXPECT_TRUE(waitFor([server] { return processEnded(server); }));
}

TEST_F(ViewerProcess, CallsThatDoNotFitTheViewerAreRefused) {
  std::unique_ptr<OutOfProcessObject> viewer = attach();
  const auto numberOf = [&](const char* member, const nlohmann::json& arguments) {
    try {
      viewer->invoke(member, arguments);
    } catch (const ComponentError& error) {
      EXPECT_EQ(error.source(), "VelmoraViewer");
      return error.number();
    }
    return 0;
  };
  EXPECT_EQ(numberOf("Render", nlohmann::json::array()), 438);
  EXPECT_EQ(numberOf("ViewFile", nlohmann::json::array()), 450);
  EXPECT_EQ(numberOf("Hide", nlohmann::json::array({1})), 450);
  EXPECT_EQ(numberOf("ViewFile", nlohmann::json::array({nlohmann::json::array()})), 13);
  const pid_t server = viewer->serverProcessId();
  viewer.reset();
  EXPECT_TRUE(waitFor([server] { return processEnded(server); }));
}

// A client that calls and calls but never reads its answers holds up no
// other client of the viewer.
TEST_F(ViewerProcess, AClientThatNeverReadsItsAnswersHoldsUpNoOtherClient) {
  std::unique_ptr<OutOfProcessObject> viewer = attach();
  const pid_t server = viewer->serverProcessId();

  const int stalled = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, core::componentSocketPath("VelmoraViewer.Viewer").c_str());
  ASSERT_EQ(::connect(stalled, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Far more answers than the socket holds; what the socket does not take
  // now is never sent.
  std::string calls = "{\"create\":\"VelmoraViewer.Viewer\"}\n";
  for (int k = 0; k < 8000; ++k) calls += "{\"member\":\"Render\"}\n";
  ::send(stalled, calls.data(), calls.size(), MSG_NOSIGNAL);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  viewer->setReplyTimeLimit(std::chrono::seconds(10));
  EXPECT_EQ(viewer->invoke("Hide"), nullptr);
  ::close(stalled);
  viewer.reset();
  EXPECT_TRUE(waitFor([server] { return processEnded(server); }));
}

TEST_F(ViewerProcess, TheClassIsFoundThroughTheApplicationsComponentList) {
  std::unique_ptr<OutOfProcessObject> viewer = OutOfProcessObject::create("velmoraviewer.viewer");
  const pid_t server = viewer->serverProcessId();
  EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(server) + "/exe"), fs::canonical(kViewerProgram));
  viewer.reset();
  EXPECT_TRUE(waitFor([server] { return processEnded(server); }));
  try {
    OutOfProcessObject::create("VelmoraViewer.Missing");
    FAIL() << "no error";
  } catch (const ComponentError& error) {
    EXPECT_EQ(error.number(), 429);
  }
}

TEST_F(ViewerProcess, StartedByHandWithoutAFileItEndsAtOnce) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, std::vector<std::string>{"   "}}) {
    core::testing::ProgramRun viewer(kViewerProgram, arguments, folder_, "viewer");
    EXPECT_EQ(viewer.wait(std::chrono::seconds(10)), 0);
  }
}

// The browser engine ends with a message of its own when it runs as root
// with its sandbox on; the viewer says before it starts what to do, and
// ends with a status of its own, by hand and as a server alike.
TEST_F(ViewerProcess, AsRootWithTheSandboxOnItSaysHowToAllowTheBrowserEngineAndEnds) {
  if (::geteuid() != 0) GTEST_SKIP() << "the refusal is for root only (its rule is tested in ViewerCommandLine)";
  const core::testing::ScopedEnvironment sandboxOn("QTWEBENGINE_DISABLE_SANDBOX", std::nullopt);
  const core::testing::ScopedEnvironment noFlags("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  const fs::path file = folder_ / "deck.dat";
  testing::writeFile(file, "KKWS001\r\nZZ\r\n");
  const std::string said = std::string("velmoraviewer: ") + kBrowserEngineAsRootMessage + "\n";
  EXPECT_NE(said.find("QTWEBENGINE_DISABLE_SANDBOX=1"), std::string::npos);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{file.string()}, std::vector<std::string>{"--serve"}}) {
    SCOPED_TRACE(arguments.front());
    core::testing::ProgramRun viewer(kViewerProgram, arguments, folder_, "viewer");
    EXPECT_EQ(viewer.wait(std::chrono::seconds(20)), kExitBrowserEngineAsRoot);
    EXPECT_EQ(viewer.err(), said);
    EXPECT_EQ(viewer.out(), "");
  }
  EXPECT_FALSE(fs::exists(core::componentSocketPath("VelmoraViewer.Viewer")));
  EXPECT_FALSE(fs::exists(privateTempFolder() / "HecOutput.html"));

  // A client that starts it is told why.
  try {
    attach();
    FAIL() << "no error";
  } catch (const core::ServerStartFailure& failure) {
    EXPECT_EQ(failure.exitStatus(), kExitBrowserEngineAsRoot);
  }
}

TEST_F(ViewerProcess, StartedByHandWithAQuotedPathItShowsThatFile) {
  const fs::path listing = folder_ / "my run" / "listing.out";
  fs::create_directories(listing.parent_path());
  fs::copy_file(testing::fixtureListing(), listing);
  core::testing::ProgramRun viewer(kViewerProgram, {"\"" + listing.string() + "\""}, folder_, "viewer");
  // Shown means rendered: the page of that listing appears.
  const fs::path page = privateTempFolder() / "HecOutput.html";
  EXPECT_TRUE(
      waitFor([&] { return fs::exists(page) && testing::readFile(page).find(listing.string()) != std::string::npos; }));
  EXPECT_EQ(viewer.wait(std::chrono::seconds(0)), -1);  // still showing it; ended here
}

// Shows the listing by hand until its page is rendered and a moment more,
// then ends the viewer; returns what it wrote on its two streams.
std::string streamsOfAViewerShowing(const fs::path& listing, const fs::path& folder) {
  core::testing::ProgramRun viewer(kViewerProgram, {listing.string()}, folder, "viewer");
  const fs::path page = privateTempFolder() / "HecOutput.html";
  EXPECT_TRUE(
      waitFor([&] { return fs::exists(page) && testing::readFile(page).find(listing.string()) != std::string::npos; }));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_EQ(viewer.wait(std::chrono::seconds(0)), -1);  // still showing it; ended here
  return viewer.out() + viewer.err();
}

TEST_F(ViewerProcess, StartedByHandItPrintsNothingOfQtsOwnUnlessTheUserAsks) {
  const fs::path listing = folder_ / "listing.out";
  fs::copy_file(testing::fixtureListing(), listing);
  const core::testing::ScopedEnvironment noRules("QT_LOGGING_RULES", std::nullopt);
  EXPECT_EQ(streamsOfAViewerShowing(listing, folder_), "");

  // The user's own logging rules stand: in the user's configuration folder,
  // where Qt looks for them,
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  ASSERT_NE(configHome, nullptr);
  const fs::path rulesFile = fs::path(configHome) / "QtProject" / "qtlogging.ini";
  fs::create_directories(rulesFile.parent_path());
  testing::writeFile(rulesFile, "[Rules]\n*.debug=true\n");
  fs::remove(privateTempFolder() / "HecOutput.html");
  EXPECT_NE(streamsOfAViewerShowing(listing, folder_), "");
  fs::remove(rulesFile);

  // and in the environment.
  fs::remove(privateTempFolder() / "HecOutput.html");
  const core::testing::ScopedEnvironment rules("QT_LOGGING_RULES", "*.debug=true");
  EXPECT_NE(streamsOfAViewerShowing(listing, folder_), "");
}

}  // namespace
}  // namespace velmora::viewer
