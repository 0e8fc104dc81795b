#pragma once
// Starting a server so that "<program> --serve" returns as soon as the
// server serves, while the server itself goes on in the background. The
// client that ran the command then attaches; it never has to reap the
// server, which outlives it when its window stays open.

#include "viewer/server/component_server.h"

namespace velmora::viewer {

// What the background server owes the process that started it: word that
// it serves. Not sent when the server ends first, which the starter then
// tells as a failure.
class ServingReport {
 public:
  explicit ServingReport(int channel) : channel_(channel) {}
  ~ServingReport();
  ServingReport(ServingReport&& other) noexcept : channel_(other.channel_) { other.channel_ = -1; }
  ServingReport(const ServingReport&) = delete;
  ServingReport& operator=(const ServingReport&) = delete;
  ServingReport& operator=(ServingReport&&) = delete;

  // The starter ends with status 0.
  void serving();

 private:
  int channel_;
};

// Forks; the new process leaves the caller's session, listens for `server`
// and returns from this call to serve, holding the report it owes. The
// calling process does not return: it ends with status 0 once the report
// says the server serves (or when a live server serves the class already;
// the new process then ends too), and with status 1 when the server cannot
// listen or ends before it reports. Call it before any thread is started
// (before the GUI toolkit is set up).
[[nodiscard]] ServingReport listenInBackgroundUntilServing(ComponentServer& server);

// The same for a server that serves as soon as it listens: it reports at once.
void listenInBackground(ComponentServer& server);

}  // namespace velmora::viewer
