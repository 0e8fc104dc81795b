#include "platform/core/display_check.h"

#include <cstdlib>

namespace velmora::core {
namespace {

// The variables that name a window system, the platform first.
constexpr const char* kPlatformVariable = "QT_QPA_PLATFORM";
constexpr const char* kDisplayVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"};

const char* valueOf(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

bool isPlatformOption(std::string_view word) { return word == "-platform" || word == "--platform"; }

// Every name of a window system that Qt is given, as the messages write
// them: the platform of Qt's arguments first, then the variables; and
// whether a display variable is among them.
struct WindowSystemNames {
  std::vector<std::string> names;
  bool displayNamed = false;
};

WindowSystemNames windowSystemNames(const std::vector<std::string_view>& qtArguments) {
  WindowSystemNames named;
  // Qt takes the word after the option for the platform's name.
  for (std::size_t k = 0; k + 1 < qtArguments.size(); ++k) {
    if (isPlatformOption(qtArguments[k])) {
      named.names.push_back(std::string(qtArguments[k]) + ' ' + std::string(qtArguments[k + 1]));
    }
  }
  if (const char* platform = valueOf(kPlatformVariable))
    named.names.push_back(std::string(kPlatformVariable) + '=' + platform);
  for (const char* name : kDisplayVariables) {
    if (const char* value = valueOf(name)) {
      named.names.push_back(std::string(name) + '=' + value);
      named.displayNamed = true;
    }
  }
  return named;
}

}  // namespace

bool windowSystemMayBeFound(const std::vector<std::string_view>& qtArguments) {
  return !windowSystemNames(qtArguments).names.empty();
}

std::string displayNotOpened(const std::vector<std::string_view>& qtArguments) {
  const WindowSystemNames named = windowSystemNames(qtArguments);
  std::string text = named.names.empty() ? "the display" : "the display named by ";
  for (std::size_t k = 0; k < named.names.size(); ++k) text += (k > 0 ? ", " : "") + named.names[k];
  text += " could not be opened";
  if (!named.displayNamed) text += "; neither DISPLAY nor WAYLAND_DISPLAY is set";
  return text;
}

}  // namespace velmora::core
