#include "platform/core/component_registry.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "platform/base/ascii_text.h"
#include "platform/base/regular_file.h"
#include "platform/core/component_library.h"
#include "platform/core/own_folder.h"

namespace velmora::core {

namespace {

constexpr const char* kListFileName = "components.conf";
// The list names a handful of classes.
constexpr std::uintmax_t kLargestList = 64 * 1024;

bool isPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

[[noreturn]] void cannotCreate(std::string_view className, const std::string& reason) {
  throw ComponentError(kCannotCreateComponent, std::string(className),
                       "Cannot create the component \"" + std::string(className) + "\": " + reason);
}

// Loaded libraries stay loaded for the life of the process: their objects
// may live anywhere in the program.
void* loadLibrary(const std::filesystem::path& path, std::string& failure) {
  static std::mutex mutex;
  static std::map<std::string, void*> loaded;
  std::lock_guard<std::mutex> lock(mutex);
  const auto found = loaded.find(path.string());
  if (found != loaded.end()) return found->second;
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* message = ::dlerror();
    failure = message != nullptr ? message : "the library cannot be loaded";
    return nullptr;
  }
  loaded.emplace(path.string(), handle);
  return handle;
}

}  // namespace

std::vector<ComponentEntry> parseComponentList(std::string_view text) {
  std::vector<ComponentEntry> entries;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = base::trimmed(text.substr(0, end), base::kLineBlanks);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    ComponentEntry entry;
    entry.className = std::string(base::trimmed(line.substr(0, equals), base::kLineBlanks));
    std::string_view target = base::trimmed(line.substr(equals + 1), base::kLineBlanks);
    if (target.substr(0, 7) == "server " || target.substr(0, 7) == "server\t") {
      entry.kind = ComponentEntry::Kind::Server;
      target = base::trimmed(target.substr(7), base::kLineBlanks);
    }
    entry.file = std::string(target);
    if (entry.className.empty() || entry.file.empty()) continue;
    entries.push_back(std::move(entry));
  }
  return entries;
}

const ComponentRegistry& ComponentRegistry::application() {
  static const ComponentRegistry registry = fromFile(applicationFolder() / kListFileName);
  return registry;
}

ComponentRegistry ComponentRegistry::fromFile(const std::filesystem::path& file) {
  try {
    return ComponentRegistry(file.parent_path(),
                             parseComponentList(base::readRegularFile(file, kLargestList, kListFileName)), {});
  } catch (const base::FileReadError& error) {
    if (error.reason() == base::FileReadError::Reason::Missing) return ComponentRegistry(file.parent_path(), {}, {});
    return ComponentRegistry(file.parent_path(), {}, error.what());
  }
}

const ComponentEntry* ComponentRegistry::find(std::string_view className) const {
  for (const ComponentEntry& entry : entries_) {
    if (componentClassNamesMatch(entry.className, className)) return &entry;
  }
  return nullptr;
}

const ComponentEntry& ComponentRegistry::entryOf(std::string_view className) const {
  const ComponentEntry* entry = find(className);
  if (entry == nullptr && !unreadable_.empty()) cannotCreate(className, "the list cannot be read: " + unreadable_);
  if (entry == nullptr) cannotCreate(className, "it is not listed in " + (folder_ / kListFileName).string());
  if (!isPlainFileName(entry->file)) {
    cannotCreate(className, "\"" + entry->file + "\" is not a file name of the application folder");
  }
  return *entry;
}

std::shared_ptr<ComponentObject> ComponentRegistry::create(std::string_view className) const {
  const ComponentEntry& entry = entryOf(className);
  if (entry.kind == ComponentEntry::Kind::Server) {
    cannotCreate(className, "it is served by the program " + entry.file + ", not by a library");
  }
  const std::filesystem::path library = folder_ / entry.file;
  std::error_code error;
  if (!std::filesystem::exists(library, error))
    cannotCreate(className, "the library " + library.string() + " is missing");
  std::string failure;
  void* handle = loadLibrary(library, failure);
  if (handle == nullptr) cannotCreate(className, "the library " + library.string() + " cannot be loaded: " + failure);

  auto createObject = reinterpret_cast<CreateObjectFunction>(::dlsym(handle, kCreateObjectSymbol));
  if (createObject == nullptr) {
    cannotCreate(className, "the library " + library.string() + " creates no components");
  }
  const std::string name(className);
  ComponentObject* object = createObject(name.c_str());
  if (object == nullptr) cannotCreate(className, "the library " + library.string() + " has no such class");
  return std::shared_ptr<ComponentObject>(object);
}

std::filesystem::path ComponentRegistry::serverProgram(std::string_view className) const {
  const ComponentEntry& entry = entryOf(className);
  if (entry.kind != ComponentEntry::Kind::Server) {
    cannotCreate(className, "it is served by the library " + entry.file + ", not by a program");
  }
  return folder_ / entry.file;
}

}  // namespace velmora::core
