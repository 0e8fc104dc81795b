// The floors of the source tree: platform/ is the lowest, and the folders of
// the program are built over it, so no file under platform/ includes a
// header of theirs. The engine stands on platform/base and platform/core
// alone: the model, the executor and the editors take the engine's card
// rules from it, never the other way round.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;

const std::set<std::string> kFoldersAbovePlatform = {"serith", "model", "engine", "exec", "viewer", "app"};

// The first folder of the header a line includes ("model" for
// #include "model/element.h"); "" when the line includes nothing or a
// header without a folder.
std::string includedFolder(const std::string& line) {
  static const std::regex include(R"(^\s*#\s*include\s*["<]([^/">]+)/)");
  std::smatch match;
  return std::regex_search(line, match, include) ? match[1].str() : std::string();
}

// The header a line includes with its folders ("model/element.h"); "" when
// the line includes nothing or a header without a folder.
std::string includedPath(const std::string& line) {
  static const std::regex include(R"(^\s*#\s*include\s*["<]([^/">]+/[^">]+)[">])");
  std::smatch match;
  return std::regex_search(line, match, include) ? match[1].str() : std::string();
}

// Each line of the sources under `folder` (tests aside) that includes a
// header for which `allowed` is false, as "file:line: text".
template <class Allowed>
std::vector<std::string> includesOutside(const fs::path& folder, Allowed allowed, std::size_t& sources) {
  std::vector<std::string> outside;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    if (fs::relative(entry.path(), folder).begin()->string() == "tests") continue;
    ++sources;
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      const std::string header = includedPath(line);
      if (!header.empty() && !allowed(header)) {
        outside.push_back(fs::relative(entry.path(), folder.parent_path()).generic_string() + ":" +
                          std::to_string(number) + ": " + line);
      }
    }
  }
  return outside;
}

TEST(SourceLayering, TheEngineIncludesNothingButItselfAndPlatformBaseAndCore) {
  EXPECT_EQ(includedPath("#include \"model/value_bounds.h\""), "model/value_bounds.h");
  EXPECT_EQ(includedPath("#include <cstdint>"), "");
  const auto allowed = [](const std::string& header) {
    for (const char* floor : {"engine/", "platform/base/", "platform/core/"}) {
      if (header.rfind(floor, 0) == 0) return true;
    }
    return false;
  };
  std::size_t sources = 0;
  const std::vector<std::string> outside = includesOutside(fs::path(VELMORA_SOURCE_DIR) / "engine", allowed, sources);
  ASSERT_GT(sources, 20u) << "the engine's sources not found";
  EXPECT_EQ(outside, std::vector<std::string>())
      << "the engine is below the model: a rule both need lives in the engine's header-only rules";
}

TEST(SourceLayering, NoFileUnderPlatformIncludesAFolderAboveIt) {
  EXPECT_EQ(includedFolder("#include \"model/element.h\""), "model");
  EXPECT_EQ(includedFolder("  #  include <app/services/gui_services.h>"), "app");
  EXPECT_EQ(includedFolder("#include \"platform/core/value.h\""), "platform");
  EXPECT_EQ(includedFolder("// #include \"exec/executor_interface.h\""), "");

  const fs::path platform = fs::path(VELMORA_SOURCE_DIR) / "platform";
  std::size_t sources = 0;
  std::vector<std::string> reachingUp;
  for (const auto& entry : fs::recursive_directory_iterator(platform)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    ++sources;
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      if (kFoldersAbovePlatform.count(includedFolder(line)) != 0) {
        reachingUp.push_back(fs::relative(entry.path(), platform.parent_path()).generic_string() + ":" +
                             std::to_string(number) + ": " + line);
      }
    }
  }
  ASSERT_GT(sources, 100u) << "sources not found under " << platform;
  EXPECT_EQ(reachingUp, std::vector<std::string>())
      << "platform/ is the lowest floor: what needs a folder above it belongs in that folder";
}

}  // namespace
}  // namespace velmora
