#pragma once

// The output folder: where a run of the analysis writes its files (the
// HEC-1 input deck "vm.dat", the listing, the work database, the results
// and the export files). The executor writes there and the desktop program
// names the files the executor wrote, both through this one rule:
//   - the per-user setting "FileLocation" (section "Settings" of "Velmora",
//     "." when absent);
//   - "." or empty: the folder of the project file last loaded (a file named
//     without a folder lies in the current folder);
//   - any other text names the folder, a relative one against the current
//     folder;
//   - a folder that does not exist (and no project file loaded) is replaced
//     by "Velmora" in the user's private temporary folder (temp_folder.h).
// The result is absolute, without "." and ".." steps or a trailing
// separator. A configured folder is never created; the fallback folder is
// created (mode 0700) only when the caller asks for it, as the executor
// does so that a fresh machine can run.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::core {

class SettingsStore;

// The folder under the user's temporary folder that takes a run's files
// when the configured output folder does not exist.
inline constexpr const char* kFallbackOutputFolderName = "Velmora";

enum class FallbackFolder {
  Create,    // the fallback folder is made when missing (the executor)
  NameOnly,  // nothing is created (the desktop program naming files)
};

// The rule for a setting value and the path of the project file last
// loaded. Throws std::filesystem::filesystem_error when the fallback is
// needed and the temporary folder cannot be had (or, with Create, the
// fallback cannot be made).
std::filesystem::path outputFolderFor(std::string_view fileLocation, std::string_view projectFile,
                                      FallbackFolder fallback = FallbackFolder::Create);

// The folder that outputFolderFor replaces by the fallback because it does
// not exist: the folder the setting names, or for "." and empty the project
// file's folder (empty when no project file is loaded); none when the rule
// takes the folder.
std::optional<std::filesystem::path> folderReplacedByFallback(std::string_view fileLocation,
                                                              std::string_view projectFile);

// The setting "FileLocation" of the store, "." when absent.
std::string fileLocationSetting(const SettingsStore& settings);

// outputFolderFor with the store's setting.
std::filesystem::path outputFolder(const SettingsStore& settings, std::string_view projectFile,
                                   FallbackFolder fallback);

}  // namespace velmora::core
