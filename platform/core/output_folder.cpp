#include "platform/core/output_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "platform/core/settings_store.h"
#include "platform/core/temp_folder.h"

namespace velmora::core {
namespace {

namespace fs = std::filesystem;

// An absolute path without "." and ".." steps and without a trailing
// separator, as the run's messages show folders.
fs::path absoluteFolder(const fs::path& folder) {
  fs::path absolute = fs::absolute(folder).lexically_normal();
  if (absolute.has_relative_path() && absolute.filename().empty()) absolute = absolute.parent_path();
  return absolute;
}

fs::path fallbackOutputFolder(FallbackFolder fallback) {
  const fs::path folder = userTempFolder() / kFallbackOutputFolderName;
  if (fallback == FallbackFolder::Create && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    throw fs::filesystem_error("Cannot create the output folder", folder,
                               std::error_code(errno, std::generic_category()));
  }
  return folder;
}

// The folder the setting names; empty for "." or empty without a project
// file.
fs::path namedFolder(std::string_view fileLocation, std::string_view projectFile) {
  if (fileLocation == "." || fileLocation.empty()) {
    if (projectFile.empty()) return {};
    return fs::absolute(fs::path(projectFile)).parent_path();
  }
  return fs::path(fileLocation);
}

}  // namespace

std::optional<fs::path> folderReplacedByFallback(std::string_view fileLocation, std::string_view projectFile) {
  const fs::path folder = namedFolder(fileLocation, projectFile);
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) return folder;
  return std::nullopt;
}

fs::path outputFolderFor(std::string_view fileLocation, std::string_view projectFile, FallbackFolder fallback) {
  const std::optional<fs::path> missing = folderReplacedByFallback(fileLocation, projectFile);
  if (missing) return absoluteFolder(fallbackOutputFolder(fallback));
  return absoluteFolder(namedFolder(fileLocation, projectFile));
}

std::string fileLocationSetting(const SettingsStore& settings) {
  return settings.value("Settings", "FileLocation", ".");
}

fs::path outputFolder(const SettingsStore& settings, std::string_view projectFile, FallbackFolder fallback) {
  return outputFolderFor(fileLocationSetting(settings), projectFile, fallback);
}

}  // namespace velmora::core
