#pragma once

// Whether a Qt GUI program may find a window system, and how it names the
// display it was told to use. Qt ends a GUI program that finds none, or
// cannot open the one named, with an abort (status 134) and advice to
// reinstall it, so the Velmora GUI programs ask this before they make their
// application object and say what is missing instead
// (platform/qt/start/window_system_start.h).

#include <string>
#include <string_view>
#include <vector>

namespace velmora::core {

// What the programs say, after their name, when no display is found.
inline constexpr const char* kNoDisplayFound = "no display was found: neither DISPLAY nor WAYLAND_DISPLAY is set";

// True when Qt is told which platform to use (QT_QPA_PLATFORM, or
// "-platform <name>" or "--platform <name>" among the arguments Qt is given
// after the program's name) or when the environment names a display
// (DISPLAY, WAYLAND_DISPLAY, WAYLAND_SOCKET). An empty variable counts as
// unset, as it does for Qt.
bool windowSystemMayBeFound(const std::vector<std::string_view>& qtArguments);

// What the programs say, after their name, when Qt cannot open the display
// that windowSystemMayBeFound found named: every name of it, the platform
// of Qt's arguments first, then QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY
// and WAYLAND_SOCKET ("the display named by DISPLAY=:99 could not be
// opened", "... by QT_QPA_PLATFORM=xcb, DISPLAY=:1 ..."), and when only a
// platform is named, that neither display variable is set.
std::string displayNotOpened(const std::vector<std::string_view>& qtArguments);

}  // namespace velmora::core
