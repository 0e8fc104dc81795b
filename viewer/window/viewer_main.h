#pragma once
// Start-up of the viewer program: as a component server ("--serve") or by
// hand with the file to show.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace velmora::viewer {

// The text with every double-quote character removed.
std::string StripQuotes(std::string_view text);

// The file a start by hand names: the arguments joined with blanks (so an
// unquoted path with blanks arrives whole), trimmed of surrounding blanks,
// every double quote removed. None when nothing is left.
std::optional<std::string> fileNameFromCommandLine(int argc, const char* const* argv);

// True when the browser engine would refuse to start: the process runs as
// root (effective user 0) and the engine's sandbox is on, that is neither
// QTWEBENGINE_DISABLE_SANDBOX is set (to any value) nor
// QTWEBENGINE_CHROMIUM_FLAGS holds the word "--no-sandbox". The variables'
// values are given, null for one that is not set.
bool browserEngineRefusesToStart(uid_t effectiveUser, const char* disableSandbox, const char* chromiumFlags);

// The program: "--serve" as its only argument serves "VelmoraViewer.Viewer"
// until no client is connected and the window is not shown; "--help" (or
// "-h") and "--version" print the usage or the version; any other argument
// that begins with "--" is refused (status 2). Otherwise it shows the file
// its command line names until the window is closed, ending at once when it
// names none (status 0) and, without opening a window, when the file does
// not exist (status 1). Before the browser engine starts, as server or by
// hand, a refusal of the engine to run as root ends the program with
// kExitBrowserEngineAsRoot and its message (viewer/start_refusal.h). No
// display found, or the one named not opened, ends it with status 1 and a
// message saying so (platform/qt/start/window_system_start.h); as server,
// the command that started it then ends with status 1 too, leaving no
// server behind. Returns the exit status.
int ViewerMain(int argc, char** argv);

}  // namespace velmora::viewer
