#pragma once

// Project files for the shell's tests: copies of the program's template
// with a title of their own (so a test can tell which file is shown), a
// version and, where asked, no owner write bit.

#include <filesystem>
#include <string>

#include "platform/core/testing/test_files.h"

namespace velmora::shell::testing {

struct ProjectFileOptions {
  std::string title = "Dry Creek";
  int version = 3;
  int method = 7;
  bool readOnly = false;
};

inline std::string templateText() {
  return core::testing::readFile(std::filesystem::path(VELMORA_BIN_DIR) / "system" / "projtemp.xml");
}

inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Writes a project file made from the template and gives its path.
inline std::filesystem::path writeProjectFile(const std::filesystem::path& path,
                                              const ProjectFileOptions& options = {}) {
  std::string text = templateText();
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
