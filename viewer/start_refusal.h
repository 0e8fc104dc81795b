#pragma once
// The viewer program's refusal to start as root, as the viewer and the
// programs that start it share it: its exit status and what it says. The
// browser engine does not run its sandbox for the root user and ends with a
// message of its own; the viewer says so before the engine starts. It never
// turns the sandbox off by itself: that is the user's choice.

namespace velmora::viewer {

inline constexpr int kExitBrowserEngineAsRoot = 3;

inline constexpr const char* kBrowserEngineAsRootMessage =
    "VelmoraViewer cannot start its browser engine as root: the engine does not run its sandbox for the root "
    "user. Run Velmora as another user, or, to let the engine run without its sandbox (a security protection), "
    "set QTWEBENGINE_DISABLE_SANDBOX=1 in the environment of the program that starts the viewer.";

}  // namespace velmora::viewer
