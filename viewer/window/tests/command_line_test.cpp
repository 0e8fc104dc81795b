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

TEST(ViewerCommandLine, StripQuotesRemovesEveryDoubleQuote) {
  EXPECT_EQ(StripQuotes("\"a\" \"b\"\""), "a b");
  EXPECT_EQ(StripQuotes("no quotes"), "no quotes");
}

}  // namespace
}  // namespace velmora::viewer
