#include "platform/core/settings_store.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "platform/base/regular_file.h"
#include "platform/core/file_changes.h"
#include "platform/core/file_replacement.h"
#include "platform/core/internal/ini_document.h"
#include "platform/core/internal/system_failure.h"
#include "platform/core/keyed_collection.h"

namespace velmora::core {

namespace {

using internal::IniDocument;
using internal::IniEntry;
using internal::IniSection;
using internal::throwFileError;

std::filesystem::path homeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  const passwd* entry = ::getpwuid(::getuid());
  if (entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return "/";
}

std::filesystem::path configFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return config;
  return homeFolder() / ".config";
}

// Settings are a few lines per window and option; a larger file is none of
// ours.
constexpr std::uintmax_t kLargestSettingsFile = 1024 * 1024;

struct Loaded {
  bool readable = true;
  IniDocument document;
  std::string why;  // why an unreadable file cannot be read
  int systemError = 0;
};

// A missing file reads as empty; any other that cannot be read is kept
// unreadable, so that a change never overwrites what could not be seen.
Loaded load(const std::filesystem::path& file) {
  try {
    return {true, internal::parseIni(base::readRegularFile(file, kLargestSettingsFile, "a settings file")), {}, 0};
  } catch (const base::FileReadError& error) {
    if (error.reason() == base::FileReadError::Reason::Missing) return {};
    return {false, {}, error.why(), error.systemError()};
  }
}

IniDocument loadForChange(const std::filesystem::path& file) {
  Loaded loaded = load(file);
  if (!loaded.readable) throwFileError("Cannot read the settings file (" + loaded.why + ")", file, loaded.systemError);
  return std::move(loaded.document);
}

// Creates the missing folders above the file, private to the user.
void createFolderOf(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> missing;
  for (std::filesystem::path folder = file.parent_path(); !folder.empty() && !std::filesystem::exists(folder);
       folder = folder.parent_path()) {
    missing.push_back(folder);
    if (folder == folder.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
      throwFileError("Cannot create the settings folder", *it);
    }
  }
}

void save(const std::filesystem::path& file, const IniDocument& document) {
  createFolderOf(file);
  replaceFileContent(file, internal::formatIni(document), notRecorded());
}

void requireName(std::string_view text, const char* what) {
  if (text.empty()) throw std::invalid_argument(std::string("A setting needs a ") + what);
}

}  // namespace

SettingsStore::SettingsStore(std::string_view application) : file_(fileFor(application)) {}

SettingsStore SettingsStore::inFile(std::filesystem::path file) { return SettingsStore(FromFile{}, std::move(file)); }

std::filesystem::path SettingsStore::fileFor(std::string_view application) {
  return configFolder() / foldKey(application) / (std::string(application) + ".ini");
}

std::optional<std::string> SettingsStore::value(std::string_view section, std::string_view name) const {
  Loaded loaded = load(file_);
  const IniEntry* entry = loaded.document.findEntry(section, name);
  if (entry == nullptr) return std::nullopt;
  return entry->value;
}

std::string SettingsStore::value(std::string_view section, std::string_view name, std::string_view fallback) const {
  std::optional<std::string> found = value(section, name);
  return found ? std::move(*found) : std::string(fallback);
}

std::vector<std::pair<std::string, std::string>> SettingsStore::values(std::string_view section) const {
  Loaded loaded = load(file_);
  std::vector<std::pair<std::string, std::string>> out;
  if (const IniSection* found = loaded.document.findSection(section)) {
    for (const IniEntry& entry : found->entries) out.emplace_back(entry.name, entry.value);
  }
  return out;
}

void SettingsStore::setValue(std::string_view section, std::string_view name, std::string_view value) {
  requireName(section, "section");
  requireName(name, "name");
  IniDocument document = loadForChange(file_);
  if (IniEntry* entry = document.findEntry(section, name)) {
    if (entry->value == value) return;
    entry->value = std::string(value);
  } else {
    IniSection* found = document.findSection(section);
    if (found == nullptr) {
      document.sections.push_back({std::string(section), {}});
      found = &document.sections.back();
    }
    found->entries.push_back({std::string(name), std::string(value)});
  }
  save(file_, document);
}

void SettingsStore::removeValue(std::string_view section, std::string_view name) {
  IniDocument document = loadForChange(file_);
  IniSection* found = document.findSection(section);
  if (found == nullptr) return;
  const std::string folded = foldKey(name);
  const auto before = found->entries.size();
  std::erase_if(found->entries, [&](const IniEntry& entry) { return foldKey(entry.name) == folded; });
  if (found->entries.size() != before) save(file_, document);
}

void SettingsStore::removeSection(std::string_view section) {
  IniDocument document = loadForChange(file_);
  const std::string folded = foldKey(section);
  const auto before = document.sections.size();
  std::erase_if(document.sections, [&](const IniSection& s) { return foldKey(s.name) == folded; });
  if (document.sections.size() != before) save(file_, document);
}

}  // namespace velmora::core
