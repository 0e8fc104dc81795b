// The direction of includes between the desktop program's folders: the
// shell may include the editors and app/shared, the editors only
// app/shared, and app/shared neither of the others. What the shell and the
// editors both use lives in app/shared, so no include points up.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velmora::shared {
namespace {

namespace fs = std::filesystem;

const std::string kInclude = "#include \"";

struct Floor {
  const char* folder;
  std::vector<std::string> above;  // folders it must not include, as "app/shell/"
};

// Every include of a folder above, as "file:line: #include ...", and the
// number of source files read.
std::vector<std::string> includesAbove(const Floor& floor, int& filesRead) {
  std::vector<std::string> found;
  const fs::path root = fs::path(VELMORA_SOURCE_DIR) / floor.folder;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    ++filesRead;
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      const std::size_t start = line.find_first_not_of(" \t");
      if (start == std::string::npos || line.compare(start, kInclude.size(), kInclude) != 0) continue;
      for (const std::string& folder : floor.above) {
        if (line.compare(start + kInclude.size(), folder.size(), folder) != 0) continue;
        found.push_back(fs::relative(entry.path(), VELMORA_SOURCE_DIR).generic_string() + ":" + std::to_string(number) +
                        ": " + line.substr(start));
      }
    }
  }
  return found;
}

TEST(IncludeDirection, NoFileOfTheEditorsOrOfAppSharedIncludesAFolderAboveIt) {
  const Floor floors[] = {
      {"app/editors", {"app/shell/"}},
      {"app/shared", {"app/shell/", "app/editors/"}},
  };
  for (const Floor& floor : floors) {
    SCOPED_TRACE(floor.folder);
    int filesRead = 0;
    const std::vector<std::string> found = includesAbove(floor, filesRead);
    EXPECT_GT(filesRead, 10) << "sources not found";
    std::string listed;
    for (const std::string& include : found) listed += "\n  " + include;
    EXPECT_TRUE(found.empty()) << floor.folder << " includes a folder above it:" << listed;
  }
}

}  // namespace
}  // namespace velmora::shared
