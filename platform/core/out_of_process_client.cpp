#include "platform/core/out_of_process_client.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/base/ascii_text.h"
#include "platform/core/child_process.h"
#include "platform/core/component_error.h"
#include "platform/core/component_protocol.h"
#include "platform/core/component_registry.h"
#include "platform/core/internal/unique_fd.h"
#include "platform/core/temp_folder.h"

namespace velmora::core {
namespace {

namespace fs = std::filesystem;
using internal::UniqueFd;
using Clock = std::chrono::steady_clock;

// How long "<server> --serve" may take to report that it listens.
constexpr std::chrono::seconds kServerStartLimit{30};
// A server that was just started, or that is ending as we attach, gets this
// many attempts at attaching.
constexpr int kAttachAttempts = 3;
constexpr std::int32_t kInvalidArgument = 5;  // "Invalid procedure call or argument"

[[noreturn]] void fail(std::int32_t number, std::string_view className, const std::string& description) {
  throw ComponentError(number, std::string(className), description);
}

std::string cannotCreateText(std::string_view className, const std::string& reason) {
  return "Cannot create the component " + std::string(className) + ": " + reason;
}

// "socket path <path> is <n> bytes long, over the system's limit of <limit>
// bytes": SocketPathTooLong::overLimit() after its first word.
std::string overLimitClause(const std::string& path, std::size_t limit) {
  return "socket path " + path + " is " + std::to_string(path.size()) + " bytes long, over the system's limit of " +
         std::to_string(limit) + " bytes";
}

// The cause of SocketPathTooLong after its first word.
std::string tooLongClause(const std::string& path, std::size_t limit, const std::string& remedy) {
  return overLimitClause(path, limit) + ". " + remedy + ".";
}

[[noreturn]] void cannotCreate(std::string_view className, const std::string& reason) {
  fail(kCannotCreateServerObject, className, cannotCreateText(className, reason));
}

std::string systemReason(int errorNumber) { return std::strerror(errorNumber); }

bool validClassName(std::string_view className) {
  if (className.empty()) return false;
  for (const char character : className) {
    const bool allowed = (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
                         (character >= '0' && character <= '9') || character == '.' || character == '_' ||
                         character == '-';
    if (!allowed) return false;
  }
  return true;
}

// Creates `folder` (0700) when missing and checks it: a directory, not a
// link, owned by the user; group and other access bits are removed.
// Returns false when the folder cannot be made private.
bool makePrivateFolder(const fs::path& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) return false;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return false;
  if ((info.st_mode & 077) != 0 && ::fchmod(fd.get(), info.st_mode & 0700) != 0) return false;
  return true;
}

// "$XDG_RUNTIME_DIR/velmora" when the runtime folder is the user's own and
// closed to others.
std::optional<fs::path> runtimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0' || !fs::path(runtime).is_absolute()) return std::nullopt;
  struct stat info {};
  if (::lstat(runtime, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
      (info.st_mode & 077) != 0) {
    return std::nullopt;
  }
  const fs::path folder = fs::path(runtime) / "velmora";
  if (!makePrivateFolder(folder)) return std::nullopt;
  return folder;
}

sockaddr_un socketAddress(const fs::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
  return address;
}

enum class Attach { Attached, NotRunning };

// Connects to the socket at `path` when a server of the user listens there.
Attach connectToServer(std::string_view className, const fs::path& path, UniqueFd& connection) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return Attach::NotRunning;
    cannotCreate(className, "cannot look at " + path.string() + ": " + systemReason(errno));
  }
  if (!S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid()) {
    cannotCreate(className, path.string() + " is not a socket of this user");
  }
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd.valid()) cannotCreate(className, "cannot create a socket: " + systemReason(errno));
  const sockaddr_un address = socketAddress(path);
  int result;
  do {
    result = ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    if (errno == ECONNREFUSED || errno == ENOENT) return Attach::NotRunning;
    cannotCreate(className, "cannot connect to " + path.string() + ": " + systemReason(errno));
  }
  const std::optional<PeerCredentials> peer = peerCredentials(fd.get());
  if (!peer || peer->userId != ::geteuid()) {
    cannotCreate(className, "the server at " + path.string() + " does not run as this user");
  }
  connection = std::move(fd);
  return Attach::Attached;
}

// Runs "`program` --serve" (never through a shell, in a process group of
// its own, its standard streams on /dev/null) and waits until it has
// returned: by then the server listens, or another one already did.
void startServer(std::string_view className, const fs::path& program) {
  ProcessOutcome outcome;
  try {
    ChildProcess starter = ChildProcess::start(program, {"--serve"});
    outcome = starter.wait(kServerStartLimit);
  } catch (const std::system_error& error) {
    cannotCreate(className, "cannot start the server " + program.string() + ": " + systemReason(error.code().value()));
  }
  switch (outcome.kind) {
    case ProcessOutcome::Kind::Exited:
      if (outcome.exitCode == 0) return;
      throw ServerStartFailure(
          std::string(className),
          cannotCreateText(className, "the server " + program.string() + " could not start (status " +
                                          std::to_string(outcome.exitCode) + ")"),
          outcome.exitCode);
    case ProcessOutcome::Kind::Signaled:
      cannotCreate(className,
                   "the server " + program.string() + " ended with signal " + std::to_string(outcome.signal));
    case ProcessOutcome::Kind::TimedOut:
      cannotCreate(className, "the server " + program.string() + " did not start in time");
  }
}

void sendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t count = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (count < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category());
    }
    sent += static_cast<std::size_t>(count);
  }
}

}  // namespace

SocketPathTooLong::SocketPathTooLong(const std::string& className, const std::string& path, std::size_t limit,
                                     const std::string& remedy)
    : ComponentError(kCannotCreateServerObject, className,
                     cannotCreateText(className, "the " + tooLongClause(path, limit, remedy))),
      cause_("The " + tooLongClause(path, limit, remedy)),
      path_(path),
      limit_(limit) {}

std::string SocketPathTooLong::overLimit() const { return "The " + overLimitClause(path_, limit_); }

std::filesystem::path componentSocketPath(std::string_view className) {
  if (!validClassName(className)) cannotCreate(className, "the class name is not valid");
  fs::path folder;
  // What the user sets to have a shorter path, named after the variable
  // that gave the folder.
  std::string remedy;
  if (std::optional<fs::path> runtime = runtimeFolder()) {
    folder = *runtime;
    remedy = "Set XDG_RUNTIME_DIR to a shorter folder";
  } else {
    const char* tmp = std::getenv("TMP");
    remedy = std::string("Set XDG_RUNTIME_DIR to a folder only you may enter, or set a shorter ") +
             (tmp != nullptr && *tmp != '\0' ? "TMP" : "TMPDIR");
    std::error_code error;
    folder = userTempFolder(error);
    if (error) cannotCreate(className, "no private folder for its socket: " + error.message());
  }
  // Class names compare without regard to case, so the socket is named
  // after the lower-case name: every spelling reaches the same server.
  fs::path path = folder / (base::lowerAscii(className) + ".socket");
  // The address holds the path and its terminating NUL.
  constexpr std::size_t kLongestPath = sizeof(sockaddr_un{}.sun_path) - 1;
  if (path.native().size() > kLongestPath) {
    throw SocketPathTooLong(std::string(className), path.string(), kLongestPath, remedy);
  }
  return path;
}

std::optional<PeerCredentials> peerCredentials(int socketDescriptor) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  if (::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
      length != sizeof credentials) {
    return std::nullopt;
  }
  return PeerCredentials{credentials.uid, credentials.pid};
}

std::unique_ptr<OutOfProcessObject> OutOfProcessObject::create(std::string_view className) {
  return create(className, ComponentRegistry::application().serverProgram(className));
}

std::unique_ptr<OutOfProcessObject> OutOfProcessObject::create(std::string_view className,
                                                               const std::filesystem::path& serverProgram) {
  const fs::path path = componentSocketPath(className);
  for (int attempt = 1;; ++attempt) {
    UniqueFd connection;
    if (connectToServer(className, path, connection) == Attach::NotRunning) {
      startServer(className, serverProgram);
      if (connectToServer(className, path, connection) == Attach::NotRunning) {
        if (attempt < kAttachAttempts) continue;
        cannotCreate(className, "the server " + serverProgram.string() + " does not listen at " + path.string());
      }
    }
    const pid_t serverProcess = peerCredentials(connection.get())->processId;
    std::unique_ptr<OutOfProcessObject> object(
        new OutOfProcessObject(std::string(className), connection.release(), serverProcess));
    nlohmann::json answer;
    try {
      answer = object->exchange(protocol::createRequest(className));
    } catch (const ComponentError& error) {
      // A server that was ending as we attached closes the connection
      // without an answer; the next attempt starts a new one.
      if (error.number() == kServerUnavailable && attempt < kAttachAttempts) continue;
      cannotCreate(className, error.description());
    }
    if (answer.contains(protocol::kError)) {
      std::string description;
      try {
        description = protocol::errorOfAnswer(answer, className, kCannotCreateServerObject)->description();
      } catch (const nlohmann::json::exception&) {
      }
      cannotCreate(className, description.empty() ? "the server refused the class" : description);
    }
    return object;
  }
}

OutOfProcessObject::OutOfProcessObject(std::string className, int connection, pid_t serverProcessId)
    : className_(std::move(className)), connection_(connection), serverProcessId_(serverProcessId) {}

OutOfProcessObject::~OutOfProcessObject() {
  if (connection_ >= 0) ::close(connection_);
}

nlohmann::json OutOfProcessObject::exchange(const nlohmann::json& request) {
  if (connection_ < 0) fail(kServerUnavailable, className_, "The connection to the server has been lost.");
  auto lost = [this](const std::string& why) -> nlohmann::json {
    ::close(connection_);
    connection_ = -1;
    fail(kServerUnavailable, className_, "The server is not available: " + why + ".");
  };
  std::string requestLine;
  try {
    requestLine = protocol::frameMessage(request, protocol::InvalidText::Refuse);
  } catch (const nlohmann::json::exception&) {
    // A text that is not UTF-8 cannot travel; nothing was sent.
    fail(kInvalidArgument, className_, "An argument text is not valid UTF-8.");
  }
  try {
    sendAll(connection_, requestLine);
  } catch (const std::system_error& error) {
    return lost(error.code().message());
  }
  const Clock::time_point deadline = Clock::now() + replyTimeLimit_;
  std::optional<std::string> line;
  while (!(line = protocol::takeLine(received_))) {
    const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (remaining.count() <= 0) return lost("no answer in time");
    pollfd waiting{connection_, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, static_cast<int>(remaining.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return lost(systemReason(errno));
    if (ready == 0) continue;
    char buffer[4096];
    const ssize_t count = ::recv(connection_, buffer, sizeof buffer, 0);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return lost(systemReason(errno));
    if (count == 0) return lost("the connection was closed");
    received_.append(buffer, static_cast<std::size_t>(count));
    if (received_.size() > protocol::kLongestAnswer) return lost("the answer is too long");
  }
  nlohmann::json answer = nlohmann::json::parse(*line, nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) return lost("the answer is not understood");
  return answer;
}

nlohmann::json OutOfProcessObject::invoke(std::string_view member, const nlohmann::json& arguments) {
  nlohmann::json answer = exchange(protocol::callRequest(member, arguments));
  std::optional<ComponentError> raised;
  try {
    raised = protocol::errorOfAnswer(answer, className_, kServerUnavailable);
  } catch (const nlohmann::json::exception&) {
    fail(kServerUnavailable, className_, "The server sent an error that is not understood.");
  }
  if (!raised) return answer.value(protocol::kResult, nlohmann::json());
  throw *raised;
}

}  // namespace velmora::core
