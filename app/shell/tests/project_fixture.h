#pragma once

// Project files for the shell's tests: copies of the program's template
// (or of the bundled example) with a title of their own (so a test can
// tell which file is shown), a version, where asked members left out and
// no owner write bit.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/app_test_support.h"
#include "platform/core/testing/test_files.h"

namespace velmora::shell::testing {

struct ProjectFileOptions {
  std::string title = "Dry Creek";
  int version = 3;
  int method = 7;
  bool readOnly = false;
  // Made from the bundled example instead of the template; the title and
  // the run method are then the example's.
  bool example = false;
  // Members of the root (or of a storm setting) left out, the first element
  // of each name, as a file written by hand may leave them out.
  std::vector<std::string> without = {};
  // Texts of the file replaced, each pair's first occurrence by the second.
  std::vector<std::pair<std::string, std::string>> replacements = {};
  // MainWindowFixture: the folder, under its own, that holds the file.
  std::filesystem::path subfolder = {};
};

inline std::string templateText() {
  return core::testing::readFile(std::filesystem::path(VELMORA_BIN_DIR) / "system" / "projtemp.xml");
}

// The text without the line of the first element of that name.
inline std::string withoutMember(std::string text, const std::string& name) {
  std::size_t at = text.find("<" + name + ">");
  if (at == std::string::npos) at = text.find("<" + name + " />");
  if (at == std::string::npos) return text;
  const std::size_t start = text.rfind('\n', at) + 1;
  const std::size_t end = text.find('\n', at);
  return text.erase(start, end == std::string::npos ? std::string::npos : end - start + 1);
}

inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Writes a project file made from the template and gives its path.
inline std::filesystem::path writeProjectFile(const std::filesystem::path& path,
                                              const ProjectFileOptions& options = {}) {
  std::string text = options.example ? core::testing::readFile(shared::testing::exampleProjectFile()) : templateText();
  for (const std::string& name : options.without) text = withoutMember(text, name);
  for (const auto& [from, to] : options.replacements) text = replaced(text, from, to);
  text = replaced(text, "<Proj_Title />", "<Proj_Title>" + options.title + "</Proj_Title>");
  text = replaced(text, "<Version>3</Version>", "<Version>" + std::to_string(options.version) + "</Version>");
  text = replaced(text, "<Method>7</Method>", "<Method>" + std::to_string(options.method) + "</Method>");
  core::testing::writeFile(path, text);
  if (options.readOnly) {
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  }
  return path;
}

}  // namespace velmora::shell::testing
