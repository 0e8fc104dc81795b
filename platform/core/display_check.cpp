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

bool isSet(const char* name) { return valueOf(name) != nullptr; }

bool isPlatformOption(std::string_view word) { return word == "-platform" || word == "--platform"; }

}  // namespace

bool windowSystemMayBeFound(const std::vector<std::string_view>& qtArguments) {
  if (isSet(kPlatformVariable)) return true;
  for (const char* name : kDisplayVariables) {
    if (isSet(name)) return true;
  }
  // Qt takes the word after the option for the platform's name.
  for (std::size_t k = 0; k + 1 < qtArguments.size(); ++k) {
    if (isPlatformOption(qtArguments[k])) return true;
  }
  return false;
}

std::string displayNotOpened(const std::vector<std::string_view>& qtArguments) {
  std::vector<std::string> names;
  for (std::size_t k = 0; k + 1 < qtArguments.size(); ++k) {
    if (isPlatformOption(qtArguments[k])) {
      names.push_back(std::string(qtArguments[k]) + ' ' + std::string(qtArguments[k + 1]));
    }
  }
  if (const char* platform = valueOf(kPlatformVariable))
    names.push_back(std::string(kPlatformVariable) + '=' + platform);
  bool displayNamed = false;
  for (const char* name : kDisplayVariables) {
    if (const char* value = valueOf(name)) {
      names.push_back(std::string(name) + '=' + value);
      displayNamed = true;
    }
  }
  std::string text = names.empty() ? "the display" : "the display named by ";
  for (std::size_t k = 0; k < names.size(); ++k) text += (k > 0 ? ", " : "") + names[k];
  text += " could not be opened";
  if (!displayNamed) text += "; neither DISPLAY nor WAYLAND_DISPLAY is set";
  return text;
}

}  // namespace velmora::core
