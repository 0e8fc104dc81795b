#include "viewer/server/component_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>
#include <system_error>

#include "platform/base/ascii_text.h"
#include "platform/core/component_error.h"
#include "platform/core/component_protocol.h"
#include "platform/core/out_of_process_client.h"

namespace velmora::viewer {
namespace {

// run() asks whether it is finished at least this often.
constexpr int kRunCheckMilliseconds = 200;

constexpr std::int32_t kInvalidCall = 5;        // "Invalid procedure call or argument"
constexpr std::int32_t kObjectNotSet = 91;      // a call before the object was created
constexpr std::int32_t kAutomationError = 440;  // any other failure inside a member

nlohmann::json errorAnswer(std::int32_t number, const std::string& source, const std::string& description) {
  return core::protocol::errorAnswer(core::ComponentError(number, source, description));
}

[[noreturn]] void cannotServe(const std::string& className, const std::string& reason) {
  throw core::ComponentError(core::kCannotCreateServerObject, className, "Cannot serve " + className + ": " + reason);
}

sockaddr_un socketAddress(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

// True when a live server of the user answers at `path`.
bool somebodyListens(const std::string& path) {
  const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  const sockaddr_un address = socketAddress(path);
  const bool connected = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  bool ours = false;
  if (connected) {
    const std::optional<core::PeerCredentials> peer = core::peerCredentials(probe);
    ours = peer && peer->userId == ::geteuid();
  }
  ::close(probe);
  return connected && ours;
}

// Holds the lock file beside the socket while one server decides whether
// to take the socket over, so two servers starting at once never both bind.
class StartLock {
 public:
  explicit StartLock(const std::string& path)
      : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
    if (fd_ < 0) return;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    while (::fcntl(fd_, F_SETLKW, &lock) != 0 && errno == EINTR) {
    }
  }
  ~StartLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  StartLock(const StartLock&) = delete;
  StartLock& operator=(const StartLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_;
};

}  // namespace

bool sameMemberName(std::string_view left, std::string_view right) { return base::equalsIgnoringCase(left, right); }

ComponentServer::ComponentServer(std::string className, ObjectFactory createObject)
    : className_(std::move(className)), createObject_(std::move(createObject)) {}

ComponentServer::~ComponentServer() {
  while (!connections_.empty()) closeConnection(connections_.begin()->first);
  stopListening();
}

ComponentServer::Start ComponentServer::listen() {
  if (listener_ >= 0) return Start::Listening;
  const std::string path = core::componentSocketPath(className_).string();
  StartLock lock(path + ".lock");
  if (!lock.held()) cannotServe(className_, "cannot lock " + path + ".lock: " + std::strerror(errno));

  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) {
    if (!S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid()) {
      cannotServe(className_, path + " is not a socket of this user");
    }
    if (somebodyListens(path)) return Start::AlreadyServed;
    // Left by a server that died: nobody listens, so it may go.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
      cannotServe(className_, "cannot remove the old socket " + path + ": " + std::strerror(errno));
    }
  }

  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listener < 0) cannotServe(className_, std::string("cannot create a socket: ") + std::strerror(errno));
  const sockaddr_un address = socketAddress(path);
  if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(path.c_str(), 0600) != 0 || ::listen(listener, 16) != 0 || ::lstat(path.c_str(), &info) != 0) {
    const int failure = errno;
    ::close(listener);
    cannotServe(className_, "cannot listen at " + path + ": " + std::strerror(failure));
  }
  listener_ = listener;
  socketPath_ = path;
  socketInode_ = info.st_ino;
  return Start::Listening;
}

void ComponentServer::stopListening() {
  if (listener_ < 0) return;
  ::close(listener_);
  listener_ = -1;
  // Remove the socket only while it is still ours: a server started after
  // this one may have taken the name over.
  struct stat info {};
  if (::lstat(socketPath_.c_str(), &info) == 0 && info.st_ino == socketInode_) ::unlink(socketPath_.c_str());
}

std::vector<int> ComponentServer::connectionDescriptors() const {
  std::vector<int> descriptors;
  for (const auto& entry : connections_) descriptors.push_back(entry.first);
  return descriptors;
}

int ComponentServer::acceptConnection() {
  if (listener_ < 0) return -1;
  int connection;
  do {
    connection = ::accept(listener_, nullptr, nullptr);
  } while (connection < 0 && errno == EINTR);
  if (connection < 0) return -1;
  ::fcntl(connection, F_SETFD, FD_CLOEXEC);
  const std::optional<core::PeerCredentials> peer = core::peerCredentials(connection);
  if (!peer || peer->userId != ::geteuid()) {
    ::close(connection);
    return -1;
  }
  connections_.emplace(connection, Connection{});
  return connection;
}

bool ComponentServer::serveConnection(int connection) {
  auto found = connections_.find(connection);
  if (found == connections_.end()) return false;
  Connection& served = found->second;
  // A call being answered may run a nested event loop that reports this
  // connection ready again; its next line waits until the call returns.
  if (served.serving) return true;

  bool ended = !sendWaiting(connection, served);
  // A client that has not taken its answers sends no further call for now.
  while (!ended && served.unsent.empty()) {
    char buffer[4096];
    const ssize_t count = ::recv(connection, buffer, sizeof buffer, MSG_DONTWAIT);
    if (count > 0) {
      served.received.append(buffer, static_cast<std::size_t>(count));
      if (served.received.size() > core::protocol::kLongestRequest &&
          served.received.find(core::protocol::kLineEnd) == std::string::npos) {
        ended = true;
      }
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    ended = true;  // closed by the client, or broken
  }

  std::optional<std::string> line;
  while (!ended && served.unsent.empty() && (line = core::protocol::takeLine(served.received))) {
    const nlohmann::json request = nlohmann::json::parse(*line, nullptr, false);
    served.serving = true;
    const nlohmann::json reply = answer(served, request);
    served.serving = false;
    served.unsent = core::protocol::frameMessage(reply, core::protocol::InvalidText::Replace);
    served.lastSent = std::chrono::steady_clock::now();
    ended = !sendWaiting(connection, served);
  }
  if (ended) {
    closeConnection(connection);
    return false;
  }
  return true;
}

// Sends what the socket takes of the waiting answers without waiting for
// it; false when the connection is broken.
bool ComponentServer::sendWaiting(int descriptor, Connection& connection) {
  while (!connection.unsent.empty()) {
    const ssize_t count =
        ::send(descriptor, connection.unsent.data(), connection.unsent.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (count < 0) {
      if (errno == EINTR) continue;
      return errno == EAGAIN || errno == EWOULDBLOCK;
    }
    connection.unsent.erase(0, static_cast<std::size_t>(count));
    connection.lastSent = std::chrono::steady_clock::now();
  }
  return true;
}

bool ComponentServer::wantsToSend(int connection) const {
  const auto found = connections_.find(connection);
  return found != connections_.end() && !found->second.unsent.empty();
}

std::vector<int> ComponentServer::closeStalledConnections() {
  const auto now = std::chrono::steady_clock::now();
  std::vector<int> stalled;
  for (const auto& [descriptor, connection] : connections_) {
    if (!connection.serving && !connection.unsent.empty() && now - connection.lastSent >= stallLimit_) {
      stalled.push_back(descriptor);
    }
  }
  for (const int descriptor : stalled) closeConnection(descriptor);
  return stalled;
}

nlohmann::json ComponentServer::answer(Connection& connection, const nlohmann::json& request) {
  if (!request.is_object()) return errorAnswer(kInvalidCall, className_, "The request is not understood.");
  if (const auto create = request.find(core::protocol::kCreate); create != request.end()) {
    if (!create->is_string() || !sameMemberName(create->get<std::string>(), className_)) {
      return errorAnswer(core::kCannotCreateServerObject, className_, "This server serves " + className_ + " only.");
    }
    if (connection.object) return errorAnswer(kInvalidCall, className_, "The connection holds an object already.");
    try {
      connection.object = createObject_();
    } catch (const core::ComponentError& error) {
      return core::protocol::errorAnswer(error);
    } catch (const std::exception& error) {
      return errorAnswer(core::kCannotCreateServerObject, className_, error.what());
    }
    return core::protocol::resultAnswer(nullptr);
  }
  const auto member = request.find(core::protocol::kMember);
  if (member == request.end() || !member->is_string()) {
    return errorAnswer(kInvalidCall, className_, "The request names no member.");
  }
  if (!connection.object) return errorAnswer(kObjectNotSet, className_, "No object has been created.");
  nlohmann::json arguments = request.value(core::protocol::kArguments, nlohmann::json::array());
  if (!arguments.is_array()) arguments = nlohmann::json::array({arguments});
  try {
    return core::protocol::resultAnswer(connection.object->invoke(member->get<std::string>(), arguments));
  } catch (const core::ComponentError& error) {
    return core::protocol::errorAnswer(error);
  } catch (const std::exception& error) {
    return errorAnswer(kAutomationError, className_, error.what());
  }
}

void ComponentServer::closeConnection(int connection) {
  auto found = connections_.find(connection);
  if (found == connections_.end()) return;
  // Releasing the object may call back into the program; take it out first.
  std::unique_ptr<ServedObject> object = std::move(found->second.object);
  connections_.erase(found);
  ::close(connection);
  object.reset();
}

void ComponentServer::run(const std::function<bool(const ComponentServer&)>& finished) {
  bool servedSomebody = false;
  auto done = [&] {
    if (finished) return finished(*this);
    return servedSomebody && connections_.empty();
  };
  while (!done()) {
    std::vector<pollfd> watched;
    if (listener_ >= 0) watched.push_back({listener_, POLLIN, 0});
    for (const auto& entry : connections_) {
      watched.push_back({entry.first, static_cast<short>(entry.second.unsent.empty() ? POLLIN : POLLOUT), 0});
    }
    if (watched.empty()) return;
    if (::poll(watched.data(), watched.size(), kRunCheckMilliseconds) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (const pollfd& ready : watched) {
      if (ready.revents == 0) continue;
      if (ready.fd == listener_) {
        if (acceptConnection() >= 0) servedSomebody = true;
      } else {
        serveConnection(ready.fd);
      }
    }
    closeStalledConnections();
  }
}

}  // namespace velmora::viewer
