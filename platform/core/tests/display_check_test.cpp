// When a GUI program may find a window system: a display in the
// environment, or a platform Qt is told to use; empty variables are none.
// And how the display named is named when Qt cannot open it.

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

using Environment = std::array<std::optional<std::string>, 4>;  // in the order of kVariables; none: unset

// The variables set (or unset) as given, for the length of a scope.
std::vector<std::unique_ptr<testing::ScopedEnvironment>> environment(const Environment& values) {
  std::vector<std::unique_ptr<testing::ScopedEnvironment>> set;
  for (std::size_t k = 0; k < kVariables.size(); ++k) {
    set.push_back(std::make_unique<testing::ScopedEnvironment>(kVariables[k], values[k]));
  }
  return set;
}

struct Case {
  const char* name;
  Environment environment;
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
    const auto set = environment(each.environment);
    EXPECT_EQ(windowSystemMayBeFound(each.qtArguments), each.found);
  }
}

// The refusal names every name of the display Qt could not open, as Qt
// took them, and says when no display variable is set.
TEST(WindowSystem, TheDisplayNotOpenedIsNamedAsTheEnvironmentAndQtsArgumentsNameIt) {
  const std::optional<std::string> none;
  struct Named {
    const char* name;
    Environment environment;
    std::vector<std::string_view> qtArguments;
    const char* said;
  } cases[] = {
      {"an X display", {none, ":99", none, none}, {}, "the display named by DISPLAY=:99 could not be opened"},
      {"a platform without a display",
       {"xcb", "", none, none},
       {},
       "the display named by QT_QPA_PLATFORM=xcb could not be opened; neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"a Wayland display",
       {none, none, "wayland-0", none},
       {},
       "the display named by WAYLAND_DISPLAY=wayland-0 could not be opened"},
      {"every name, the argument first",
       {"wayland", ":1", "wayland-1", "3"},
       {"results.xml", "-platform", "xcb"},
       "the display named by -platform xcb, QT_QPA_PLATFORM=wayland, DISPLAY=:1, WAYLAND_DISPLAY=wayland-1, "
       "WAYLAND_SOCKET=3 could not be opened"},
  };
  for (const Named& each : cases) {
    SCOPED_TRACE(each.name);
    const auto set = environment(each.environment);
    EXPECT_EQ(displayNotOpened(each.qtArguments), each.said);
  }
}

}  // namespace
}  // namespace velmora::core
