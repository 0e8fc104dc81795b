#pragma once

// The client side of out-of-process components: objects of a class that a
// server program serves from its own process (the viewer, "VelmoraViewer.
// Viewer" = server velmoraviewer in components.conf).
//
// How a call travels. The server of a class listens on a local socket of
// the user, named after the class (componentSocketPath); each connection
// holds one object, and each call is one line of JSON answered by one line
// (component_protocol.h).
//
// Both ends check who is at the other end: the socket lives in a folder only
// the user can enter, the client attaches only to a socket owned by the user
// and served by a process of the user, and the server answers only
// connections of its own user.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/component_error.h"

namespace velmora::core {

// The failure numbers of this layer (plain numbers, as the component
// runtime raises them; the source is the class name).
inline constexpr std::int32_t kCannotCreateServerObject = 429;  // server missing, not started, refused
inline constexpr std::int32_t kServerUnavailable = 462;         // connection lost or no answer in time

// The creation failure (ComponentError 429) of a server program that ended
// with a status other than 0 instead of listening; the status says why, in
// the server program's own terms.
class ServerStartFailure : public ComponentError {
 public:
  ServerStartFailure(std::string className, std::string description, int exitStatus)
      : ComponentError(kCannotCreateServerObject, std::move(className), std::move(description)),
        exitStatus_(exitStatus) {}

  int exitStatus() const noexcept { return exitStatus_; }

 private:
  int exitStatus_;
};

// The creation failure (ComponentError 429) of a class whose socket path is
// longer than the system allows: its folder, from XDG_RUNTIME_DIR or the
// temporary folder, lies too deep. cause() says so for the user: the path,
// its length, the limit and what to set instead.
class SocketPathTooLong : public ComponentError {
 public:
  // `remedy`: what to set, as a sentence without its full stop.
  SocketPathTooLong(const std::string& className, const std::string& path, std::size_t limit,
                    const std::string& remedy);

  // "The socket path <path> is <n> bytes long, over the system's limit of
  // <limit> bytes. Set ..."
  const std::string& cause() const noexcept { return cause_; }
  // The cause without what to set: "The socket path <path> is <n> bytes
  // long, over the system's limit of <limit> bytes".
  std::string overLimit() const;
  const std::string& path() const noexcept { return path_; }
  std::size_t limit() const noexcept { return limit_; }

 private:
  std::string cause_;
  std::string path_;
  std::size_t limit_;
};

// Where the server of `className` listens: "<class>.socket" (the class
// name in lower case, as class names compare without regard to case) in
// "$XDG_RUNTIME_DIR/velmora" when XDG_RUNTIME_DIR names a folder that only
// the user may enter, else in the user's private temporary folder
// (temp_folder.h). The folder is created with mode 0700 when missing and
// checked to be a directory, not a link, owned by the user, closed to
// others. A class name holds letters, digits, ".", "_" and "-" only.
// Throws ComponentError 429 when no such place can be had, and
// SocketPathTooLong when the path does not fit a socket address.
std::filesystem::path componentSocketPath(std::string_view className);

// Who is at the other end of a connected local socket; none when the
// system cannot tell.
struct PeerCredentials {
  uid_t userId = 0;
  pid_t processId = 0;
};
std::optional<PeerCredentials> peerCredentials(int socketDescriptor);

// One object of an out-of-process class, held over one connection. Not
// copyable; destroying it closes the connection, which releases the object
// in the server. Calls block the calling thread until the answer arrives;
// use an object from one thread at a time.
class OutOfProcessObject {
 public:
  // Attaches to the running server of `className`, or starts
  // "`serverProgram` --serve" (without a shell) and attaches once that
  // command has returned. Throws ComponentError 429 (source the class name)
  // when the server cannot be started or reached, or refuses the class:
  // ServerStartFailure when the command ended with a status other than 0.
  static std::unique_ptr<OutOfProcessObject> create(std::string_view className,
                                                    const std::filesystem::path& serverProgram);

  // The same with the program that the application's components.conf names
  // for the class ("VelmoraViewer.Viewer = server velmoraviewer"); a class
  // not listed there as a server is ComponentError 429.
  static std::unique_ptr<OutOfProcessObject> create(std::string_view className);

  ~OutOfProcessObject();
  OutOfProcessObject(const OutOfProcessObject&) = delete;
  OutOfProcessObject& operator=(const OutOfProcessObject&) = delete;

  // Calls `member` with `arguments` (a JSON array) and returns its result
  // (null for a member without one). An error the member raised arrives as
  // the ComponentError the server sent; a lost connection, or no answer
  // within the reply time limit, is ComponentError 462, after which every
  // further call fails the same way.
  nlohmann::json invoke(std::string_view member, const nlohmann::json& arguments = nlohmann::json::array());

  const std::string& className() const { return className_; }

  // The process that serves the object.
  pid_t serverProcessId() const { return serverProcessId_; }

  // How long a call waits for its answer (30 seconds unless changed).
  void setReplyTimeLimit(std::chrono::milliseconds limit) { replyTimeLimit_ = limit; }

 private:
  OutOfProcessObject(std::string className, int connection, pid_t serverProcessId);
  nlohmann::json exchange(const nlohmann::json& request);

  std::string className_;
  int connection_ = -1;
  pid_t serverProcessId_ = 0;
  std::string received_;
  std::chrono::milliseconds replyTimeLimit_{30000};
};

}  // namespace velmora::core
