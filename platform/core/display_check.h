#pragma once

// Whether a Qt GUI program may find a window system. Qt ends a GUI program
// that finds none with an abort (status 134) and advice to reinstall it, so
// the Velmora GUI programs ask this before they make their application
// object, and say what is missing instead.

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

}  // namespace velmora::core
