#include "platform/core/own_folder.h"

#include <dlfcn.h>
#include <link.h>

#include <system_error>

namespace velmora::core {

namespace {

std::filesystem::path canonicalFolderOf(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::canonical(file, error);
  if (error) return {};
  return resolved.parent_path();
}

}  // namespace

std::filesystem::path folderOfBinaryContaining(const void* address) {
  Dl_info info{};
  struct link_map* map = nullptr;
  if (::dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0) return {};
  // The main program's link map has an empty name; dladdr then reports the
  // name the program was started under, which need not be a path.
  if (map != nullptr && map->l_name != nullptr && map->l_name[0] != '\0') {
    return canonicalFolderOf(map->l_name);
  }
  if (map != nullptr && map->l_name != nullptr && map->l_name[0] == '\0') {
    return canonicalFolderOf("/proc/self/exe");
  }
  if (info.dli_fname != nullptr && info.dli_fname[0] == '/') return canonicalFolderOf(info.dli_fname);
  return {};
}

std::filesystem::path applicationFolder() {
  static const int anchor = 0;
  return folderOfBinaryContaining(&anchor);
}

}  // namespace velmora::core
