#include "viewer/server/background_start.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>

namespace velmora::viewer {
namespace {

constexpr char kListening = 'L';
constexpr char kAlreadyServed = 'A';
constexpr char kFailed = 'F';

void report(int fd, char outcome) {
  while (::write(fd, &outcome, 1) < 0 && errno == EINTR) {
  }
  ::close(fd);
}

}  // namespace

ServingReport::~ServingReport() {
  if (channel_ >= 0) ::close(channel_);
}

void ServingReport::serving() {
  if (channel_ < 0) return;
  report(channel_, kListening);
  channel_ = -1;
}

ServingReport listenInBackgroundUntilServing(ComponentServer& server) {
  // Close-on-exec: no program the server starts keeps the starter waiting.
  int channel[2];
  if (::pipe2(channel, O_CLOEXEC) != 0) {
    std::perror("velmoraviewer: pipe");
    ::_exit(1);
  }
  const pid_t child = ::fork();
  if (child < 0) {
    std::perror("velmoraviewer: fork");
    ::_exit(1);
  }
  if (child > 0) {
    // The starter: wait for the outcome (none when the server ended
    // first), then end without running any destructor of the state the
    // server process now owns.
    ::close(channel[1]);
    char outcome = kFailed;
    ssize_t count;
    do {
      count = ::read(channel[0], &outcome, 1);
    } while (count < 0 && errno == EINTR);
    ::_exit(count == 1 && (outcome == kListening || outcome == kAlreadyServed) ? 0 : 1);
  }

  ::close(channel[0]);
  ::setsid();
  try {
    if (server.listen() == ComponentServer::Start::AlreadyServed) {
      report(channel[1], kAlreadyServed);
      ::_exit(0);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "velmoraviewer: %s\n", error.what());
    report(channel[1], kFailed);
    ::_exit(1);
  }
  return ServingReport(channel[1]);
}

void listenInBackground(ComponentServer& server) { listenInBackgroundUntilServing(server).serving(); }

}  // namespace velmora::viewer
