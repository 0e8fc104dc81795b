// When a GUI program may find a window system: a display in the
// environment, or a platform Qt is told to use; empty variables are none.

#include "platform/core/display_check.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/testing/scratch_folder.h"

namespace velmora::core {
namespace {

constexpr std::array<const char*, 4> kVariables{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"};

struct Case {
  const char* name;
  std::array<std::optional<std::string>, 4> environment;  // in the order of kVariables; none: unset
  std::vector<std::string_view> qtArguments;
  bool found;
};

TEST(WindowSystem, MayBeFoundThroughADisplayOrAPlatformQtIsTold) {
  const std::optional<std::string> none;
  const Case cases[] = {
      {"nothing", {none, none, none, none}, {}, false},
      {"every variable empty", {"", "", "", ""}, {}, false},
      {"an X display", {none, ":0", none, none}, {}, true},
      {"a Wayland display", {none, none, "wayland-0", none}, {}, true},
      {"a Wayland socket handed over", {none, none, none, "3"}, {}, true},
      {"the platform named", {"offscreen", none, none, none}, {}, true},
      {"the platform as an argument", {none, none, none, none}, {"-platform", "offscreen"}, true},
      {"the platform as a long argument", {none, none, none, none}, {"results.xml", "--platform", "xcb"}, true},
      {"the option without its name", {none, none, none, none}, {"-platform"}, false},
      {"other arguments", {none, none, none, none}, {"/r", "project.velmo"}, false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    std::vector<std::unique_ptr<testing::ScopedEnvironment>> set;
    for (std::size_t k = 0; k < kVariables.size(); ++k) {
      set.push_back(std::make_unique<testing::ScopedEnvironment>(kVariables[k], each.environment[k]));
    }
    EXPECT_EQ(windowSystemMayBeFound(each.qtArguments), each.found);
  }
}

}  // namespace
}  // namespace velmora::core
