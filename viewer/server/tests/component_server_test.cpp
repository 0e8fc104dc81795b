// Out-of-process components end to end: the client of platform/core starts
// a server built on the viewer's server library, calls it and lets it go.

#include "viewer/server/component_server.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

#include "platform/core/component_error.h"
#include "platform/core/out_of_process_client.h"
#include "platform/core/testing/process_state.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/socket_path_room.h"

namespace velmora::viewer {
namespace {

namespace fs = std::filesystem;
using core::ComponentError;
using core::OutOfProcessObject;
using core::testing::processEnded;

constexpr const char* kRecorder = "VelmoraTest.Recorder";

bool waitUntilEnded(pid_t pid) {
  return core::testing::waitFor([pid] { return processEnded(pid); }, std::chrono::seconds(10));
}

class OutOfProcessComponents : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.path().empty());
    fs::create_directories(root_ / "runtime");
    fs::permissions(root_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    ASSERT_TRUE(core::testing::socketPathFits(kRecorder, origin_));
  }

  std::string log() const {
    std::ifstream file(root_ / "calls.log");
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
  }

  static std::unique_ptr<OutOfProcessObject> recorder() {
    return OutOfProcessObject::create(kRecorder, COMPONENT_SERVER_STUB);
  }

  // Where root_ is made, before TMP points into it.
  const core::testing::TemporaryFolderOrigin origin_ = core::testing::temporaryFolderOrigin();
  // Short: a socket path has to fit in about 100 characters. A server that
  // ends after its last release removes its socket while the folder goes.
  const core::testing::ScratchFolder root_{"oop"};
  const core::testing::ScopedEnvironment runtime_{"XDG_RUNTIME_DIR", (root_ / "runtime").string()};
  const core::testing::ScopedEnvironment tmp_{"TMP", root_.path().string()};
  const core::testing::ScopedEnvironment log_{"VELMORA_RECORDER_LOG", (root_ / "calls.log").string()};
};

TEST_F(OutOfProcessComponents, SocketLivesInThePrivateRuntimeFolder) {
  EXPECT_EQ(core::componentSocketPath(kRecorder), root_ / "runtime/velmora/velmoratest.recorder.socket");
  EXPECT_EQ(core::componentSocketPath("VELMORATEST.RECORDER"), core::componentSocketPath(kRecorder));
  EXPECT_EQ(fs::status(root_ / "runtime/velmora").permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(OutOfProcessComponents, ARuntimeFolderOpenToOthersIsNotUsed) {
  fs::permissions(root_ / "runtime", fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all,
                  fs::perm_options::replace);
  EXPECT_EQ(core::componentSocketPath(kRecorder),
            root_ / ("velmora-" + std::to_string(::getuid())) / "velmoratest.recorder.socket");
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(core::componentSocketPath(kRecorder).parent_path(), root_ / ("velmora-" + std::to_string(::getuid())));
}

TEST_F(OutOfProcessComponents, ClassNamesThatCouldLeaveTheFolderAreRefused) {
  for (const char* name : {"", "../x", "a/b", "a b"}) {
    EXPECT_THROW(core::componentSocketPath(name), ComponentError) << name;
  }
}

// A folder too deep for a socket path is refused, naming the path, its
// length, the limit and the variable to set, for each place the folder
// comes from.
TEST_F(OutOfProcessComponents, ASocketPathOverTheSystemsLimitSaysWhatToSet) {
  const fs::path deep = root_ / std::string(90, 'd');
  fs::create_directories(deep);
  fs::permissions(deep, fs::perms::owner_all, fs::perm_options::replace);
  const std::string user = "velmora-" + std::to_string(::getuid());
  struct Case {
    const char* name;
    std::optional<std::string> runtime, tmp, tmpdir;
    fs::path folder;
    std::string remedy;
  };
  const std::string other = "Set XDG_RUNTIME_DIR to a folder only you may enter, or set a shorter ";
  const Case cases[] = {
      {"runtime folder", deep.string(), root_.path().string(), std::nullopt, deep / "velmora",
       "Set XDG_RUNTIME_DIR to a shorter folder"},
      {"TMP", std::nullopt, deep.string(), root_.path().string(), deep / user, other + "TMP"},
      {"TMPDIR", std::nullopt, std::nullopt, deep.string(), deep / user, other + "TMPDIR"},
      {"empty TMP", std::string(), std::string(), deep.string(), deep / user, other + "TMPDIR"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const core::testing::ScopedEnvironment runtime("XDG_RUNTIME_DIR", each.runtime);
    const core::testing::ScopedEnvironment tmp("TMP", each.tmp);
    const core::testing::ScopedEnvironment tmpdir("TMPDIR", each.tmpdir);
    const std::string path = (each.folder / "velmoratest.recorder.socket").string();
    const std::string cause = "The socket path " + path + " is " + std::to_string(path.size()) +
                              " bytes long, over the system's limit of 107 bytes. " + each.remedy + ".";
    try {
      core::componentSocketPath(kRecorder);
      ADD_FAILURE() << "a socket path of " << path.size() << " bytes was taken";
    } catch (const core::SocketPathTooLong& failure) {
      EXPECT_EQ(failure.cause(), cause);
      EXPECT_EQ(failure.number(), 429);
      EXPECT_EQ(failure.source(), kRecorder);
      EXPECT_EQ(failure.description(), "Cannot create the component VelmoraTest.Recorder: t" + cause.substr(1));
    }
    // The client fails the same way, before it starts a server.
    EXPECT_THROW(recorder(), core::SocketPathTooLong);
  }
}

TEST_F(OutOfProcessComponents, ClientStartsTheServerCallsItInAnyCaseAndTheServerEndsWhenReleased) {
  std::unique_ptr<OutOfProcessObject> object = recorder();
  const pid_t server = object->serverProcessId();
  ASSERT_GT(server, 0);
  EXPECT_NE(server, ::getpid());

  EXPECT_EQ(object->invoke("echo", nlohmann::json::array({"a path with blanks", 7})),
            nlohmann::json::array({"a path with blanks", 7}));
  EXPECT_EQ(object->invoke("ECHO", nlohmann::json::array()), nlohmann::json::array());
  EXPECT_EQ(log(), "echo [\"a path with blanks\",7]\nECHO []\n");

  object.reset();
  EXPECT_TRUE(waitUntilEnded(server));
  EXPECT_FALSE(fs::exists(core::componentSocketPath(kRecorder)));
}

TEST_F(OutOfProcessComponents, ASecondClientAttachesToTheRunningServer) {
  std::unique_ptr<OutOfProcessObject> first = recorder();
  std::unique_ptr<OutOfProcessObject> second = recorder();
  EXPECT_EQ(first->serverProcessId(), second->serverProcessId());
  const pid_t server = first->serverProcessId();
  first.reset();
  EXPECT_EQ(second->invoke("Echo", nlohmann::json::array({1})), nlohmann::json::array({1}));
  second.reset();
  EXPECT_TRUE(waitUntilEnded(server));
}

TEST_F(OutOfProcessComponents, ErrorsOfAMemberArriveAsTheComponentErrorRaised) {
  std::unique_ptr<OutOfProcessObject> object = recorder();
  try {
    object->invoke("fail");
    FAIL() << "no error";
  } catch (const ComponentError& error) {
    EXPECT_EQ(error.number(), core::interfaceError(1234));
    EXPECT_EQ(error.source(), "Recorder");
    EXPECT_EQ(error.description(), "Asked to fail.");
    EXPECT_EQ(error.helpFile(), "recorder.html");
    EXPECT_EQ(error.helpContext(), 42);
  }
  try {
    object->invoke("NoSuchMember");
    FAIL() << "no error";
  } catch (const ComponentError& error) {
    EXPECT_EQ(error.number(), 438);
  }
  EXPECT_EQ(object->invoke("Echo", "one"), nlohmann::json::array({"one"}));
}

TEST_F(OutOfProcessComponents, AServerThatAnswersTooLateIsReportedUnavailable) {
  std::unique_ptr<OutOfProcessObject> object = recorder();
  object->setReplyTimeLimit(std::chrono::milliseconds(100));
  try {
    object->invoke("Wait", nlohmann::json::array({1000}));
    FAIL() << "no error";
  } catch (const ComponentError& error) {
    EXPECT_EQ(error.number(), core::kServerUnavailable);
    EXPECT_EQ(error.source(), kRecorder);
  }
  EXPECT_THROW(object->invoke("Echo"), ComponentError);
}

TEST_F(OutOfProcessComponents, ServersThatCannotStartAreCreationFailures) {
  struct Case {
    const char* program;
    const char* reason;
    std::optional<int> exitStatus;  // a server start that ended with a status
  };
  const Case cases[] = {
      {"/nonexistent/velmoraviewer", "cannot start", std::nullopt},
      {"/bin/false", "could not start (status 1)", 1},
      {"/bin/true", "does not listen", std::nullopt},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.program);
    try {
      OutOfProcessObject::create(kRecorder, testCase.program);
      FAIL() << "no error";
    } catch (const ComponentError& error) {
      EXPECT_EQ(error.number(), core::kCannotCreateServerObject);
      EXPECT_EQ(error.source(), kRecorder);
      EXPECT_NE(error.description().find(testCase.reason), std::string::npos) << error.description();
      const auto* ended = dynamic_cast<const core::ServerStartFailure*>(&error);
      EXPECT_EQ(ended ? std::optional<int>(ended->exitStatus()) : std::nullopt, testCase.exitStatus);
    }
  }
}

TEST_F(OutOfProcessComponents, ASocketLeftByADeadServerIsTakenOver) {
  const fs::path path = core::componentSocketPath(kRecorder);
  const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(stale);  // bound, never listened: nobody answers there

  std::unique_ptr<OutOfProcessObject> object = recorder();
  EXPECT_EQ(object->invoke("Echo", 1), nlohmann::json::array({1}));
}

TEST_F(OutOfProcessComponents, AForeignFileAtTheSocketIsNeverTouched) {
  const fs::path path = core::componentSocketPath(kRecorder);
  std::ofstream(path) << "not a socket";
  EXPECT_THROW(recorder(), ComponentError);
  std::ifstream file(path);
  std::string content;
  std::getline(file, content);
  EXPECT_EQ(content, "not a socket");
}

// The protocol as a raw client sees it, against a server in this process.
class ComponentServerProtocol : public OutOfProcessComponents {
 protected:
  class Echo : public ServedObject {
   public:
    nlohmann::json invoke(std::string_view member, const nlohmann::json& arguments) override {
      if (sameMemberName(member, "Echo")) return arguments;
      throw ComponentError(438, "Echo", "Object doesn't support this property or method");
    }
  };

  void SetUp() override {
    OutOfProcessComponents::SetUp();
    if (HasFatalFailure()) return;
    server_ = std::make_unique<ComponentServer>("VelmoraTest.Echo", [] { return std::make_unique<Echo>(); });
    server_->setStallLimit(kStallLimit);
    ASSERT_EQ(server_->listen(), ComponentServer::Start::Listening);
    thread_ = std::thread([this] { server_->run([this](const ComponentServer&) { return stop_.load(); }); });
    client_ = connectClient();
    ASSERT_GE(client_, 0);
  }

  // A raw client; an answer that takes longer than a few seconds fails its
  // read rather than hang the test.
  static int connectClient() {
    const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, core::componentSocketPath("VelmoraTest.Echo").c_str());
    if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
    const timeval limit{10, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    return client;
  }

  static constexpr std::chrono::milliseconds kStallLimit{500};
  // Also after a SetUp that failed half-way.
  void TearDown() override {
    stop_ = true;
    if (client_ >= 0) ::close(client_);
    if (thread_.joinable()) thread_.join();
    server_.reset();
  }

  // Sends one line and returns the answer line; "" when the server closed.
  std::string exchange(const std::string& line) { return exchangeOn(client_, line); }
  static std::string exchangeOn(int client, const std::string& line) {
    ::send(client, line.data(), line.size(), MSG_NOSIGNAL);
    // One answer per call, so the line ends with the last byte received.
    std::string answer;
    char buffer[65536];
    ssize_t count;
    while ((answer.empty() || answer.back() != '\n') && (count = ::recv(client, buffer, sizeof buffer, 0)) > 0) {
      answer.append(buffer, static_cast<std::size_t>(count));
    }
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    return answer;
  }

  std::unique_ptr<ComponentServer> server_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  int client_ = -1;
};

TEST_F(ComponentServerProtocol, OneObjectPerConnectionOneCallPerLine) {
  EXPECT_EQ(nlohmann::json::parse(exchange("{\"member\":\"Echo\"}\n"))["error"]["number"], 91);
  EXPECT_EQ(nlohmann::json::parse(exchange("{\"create\":\"VelmoraTest.Other\"}\n"))["error"]["number"], 429);
  EXPECT_EQ(exchange("{\"create\":\"velmoratest.echo\"}\n"), "{\"result\":null}");
  EXPECT_EQ(exchange("{\"member\":\"eCHO\",\"arguments\":[\"x\",2]}\n"), "{\"result\":[\"x\",2]}");
  EXPECT_EQ(nlohmann::json::parse(exchange("not json\n"))["error"]["number"], 5);
  EXPECT_EQ(nlohmann::json::parse(exchange("{\"member\":\"Other\"}\n"))["error"]["number"], 438);
}

TEST_F(ComponentServerProtocol, ALineBeyondTheLimitDropsTheConnection) {
  EXPECT_EQ(exchange(std::string(2 * 1024 * 1024, 'x')), "");
}

TEST_F(ComponentServerProtocol, ASecondServerOfTheClassLeavesTheFirstAlone) {
  ComponentServer second("VelmoraTest.Echo", [] { return std::make_unique<Echo>(); });
  EXPECT_EQ(second.listen(), ComponentServer::Start::AlreadyServed);
  EXPECT_EQ(exchange("{\"create\":\"VelmoraTest.Echo\"}\n"), "{\"result\":null}");
}

// A client that calls but never reads its answers holds up nobody else, and
// is dropped once its answers have not moved for the stall limit.
TEST_F(ComponentServerProtocol, AClientThatNeverReadsHoldsUpNobodyAndIsDropped) {
  const int stalled = connectClient();
  ASSERT_GE(stalled, 0);
  ASSERT_EQ(exchangeOn(stalled, "{\"create\":\"VelmoraTest.Echo\"}\n"), "{\"result\":null}");
  // An answer far larger than the socket holds.
  const std::string big(900 * 1024, 'x');
  std::size_t socketHolds = 0;
  std::ifstream("/proc/sys/net/core/wmem_default") >> socketHolds;
  if (2 * socketHolds >= big.size()) GTEST_SKIP() << "sockets here hold a whole answer";
  const std::string call = "{\"member\":\"Echo\",\"arguments\":[\"" + big + "\"]}\n";
  ASSERT_EQ(::send(stalled, call.data(), call.size(), MSG_NOSIGNAL), static_cast<ssize_t>(call.size()));

  EXPECT_EQ(exchange("{\"create\":\"VelmoraTest.Echo\"}\n"), "{\"result\":null}");
  EXPECT_EQ(exchange("{\"member\":\"Echo\",\"arguments\":[1]}\n"), "{\"result\":[1]}");

  // Once dropped, the stalled client reads what had gone out, then the end.
  std::this_thread::sleep_for(kStallLimit * 3);
  std::size_t received = 0;
  char buffer[65536];
  ssize_t count;
  while ((count = ::recv(stalled, buffer, sizeof buffer, 0)) > 0) received += static_cast<std::size_t>(count);
  EXPECT_EQ(count, 0) << "the connection was not closed";
  EXPECT_LT(received, big.size());
  ::close(stalled);
  EXPECT_EQ(exchange("{\"member\":\"Echo\",\"arguments\":[2]}\n"), "{\"result\":[2]}");
}

// A slow reader still gets every answer whole, in order.
TEST_F(ComponentServerProtocol, AnAnswerLargerThanTheSocketArrivesWhole) {
  ASSERT_EQ(exchange("{\"create\":\"VelmoraTest.Echo\"}\n"), "{\"result\":null}");
  const std::string big(900 * 1024, 'y');
  const std::string answer = exchange("{\"member\":\"Echo\",\"arguments\":[\"" + big + "\"]}\n");
  EXPECT_EQ(answer, "{\"result\":[\"" + big + "\"]}");
  EXPECT_EQ(exchange("{\"member\":\"Echo\",\"arguments\":[3]}\n"), "{\"result\":[3]}");
}

}  // namespace
}  // namespace velmora::viewer
