// The command line of a viewer started by hand.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "viewer/window/viewer_main.h"

namespace velmora::viewer {
namespace {

std::optional<std::string> fileNameOf(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "velmoraviewer");
  return fileNameFromCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(ViewerCommandLine, NamesTheFileToShow) {
  struct Case {
    std::vector<const char*> arguments;
    std::optional<std::string> fileName;
  };
  const Case cases[] = {
      {{"/runs/out.txt"}, "/runs/out.txt"},
      {{"\"/runs/my run/out.txt\""}, "/runs/my run/out.txt"},
      {{"/runs/my", "run/out.txt"}, "/runs/my run/out.txt"},
      {{"  /runs/out.txt  "}, "/runs/out.txt"},
      {{"\" /runs/a\"b.txt\""}, " /runs/ab.txt"},
      {{}, std::nullopt},
      {{"   "}, std::nullopt},
      {{"\"\""}, std::nullopt},
  };
  for (const Case& testCase : cases) {
    EXPECT_EQ(fileNameOf(testCase.arguments), testCase.fileName)
        << (testCase.arguments.empty() ? "(none)" : testCase.arguments.front());
  }
}

TEST(ViewerCommandLine, TheBrowserEngineIsRefusedOnlyToRootWithItsSandboxOn) {
  struct Case {
    uid_t user;
    const char* disableSandbox;  // null: not set
    const char* chromiumFlags;
    bool refused;
  };
  const Case cases[] = {
      {0, nullptr, nullptr, true},
      {0, nullptr, "", true},
      {0, nullptr, "--disable-gpu --no-sandboxing", true},
      {0, nullptr, "--no-sandbox-x", true},
      {0, "1", nullptr, false},
      {0, "", nullptr, false},  // set to anything, as the engine reads it
      {0, nullptr, "--no-sandbox", false},
      {0, nullptr, "  --disable-gpu\t--no-sandbox ", false},
      {1000, nullptr, nullptr, false},
      {1000, nullptr, "--disable-gpu", false},
  };
  for (const Case& testCase : cases) {
    EXPECT_EQ(browserEngineRefusesToStart(testCase.user, testCase.disableSandbox, testCase.chromiumFlags),
              testCase.refused)
        << "user " << testCase.user << ", QTWEBENGINE_DISABLE_SANDBOX "
        << (testCase.disableSandbox ? testCase.disableSandbox : "(not set)") << ", flags "
        << (testCase.chromiumFlags ? testCase.chromiumFlags : "(not set)");
  }
}

TEST(ViewerCommandLine, StripQuotesRemovesEveryDoubleQuote) {
  EXPECT_EQ(StripQuotes("\"a\" \"b\"\""), "a b");
  EXPECT_EQ(StripQuotes("no quotes"), "no quotes");
}

}  // namespace
}  // namespace velmora::viewer
