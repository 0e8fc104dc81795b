#pragma once
// Starting a server so that "<program> --serve" returns as soon as the
// server listens, while the server itself goes on in the background. The
// client that ran the command then attaches; it never has to reap the
// server, which outlives it when its window stays open.

#include "viewer/server/component_server.h"

namespace velmora::viewer {

// Forks; the new process leaves the caller's session, listens for `server`
// and returns from this call to serve. The calling process does not return:
// it ends with status 0 once the server listens (or when a live server
// serves the class already; the new process then ends too), and with
// status 1 when the server cannot listen. Call it before any thread is
// started (before the GUI toolkit is set up).
void listenInBackground(ComponentServer& server);

}  // namespace velmora::viewer
