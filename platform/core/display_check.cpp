#include "platform/core/display_check.h"

#include <cstdlib>

namespace velmora::core {
namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool windowSystemMayBeFound(const std::vector<std::string_view>& qtArguments) {
  if (isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("WAYLAND_SOCKET")) {
    return true;
  }
  // Qt takes the word after the option for the platform's name.
  for (std::size_t k = 0; k + 1 < qtArguments.size(); ++k) {
    if (qtArguments[k] == "-platform" || qtArguments[k] == "--platform") return true;
  }
  return false;
}

}  // namespace velmora::core
