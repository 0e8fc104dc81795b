#include "serith/catalogue_file.h"

#include <sys/stat.h>

#include "platform/base/ascii_text.h"

namespace velmora::serith {
namespace {

std::filesystem::path normalisedAbsolute(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::absolute(path, ignored).lexically_normal();
}

}  // namespace

std::string catalogueNameFor(std::string_view databaseName) {
  std::string name(databaseName);
  if (base::endsWithIgnoringCase(name, ".dsc")) return name;
  if (base::endsWithIgnoringCase(name, ".dss")) return name.substr(0, name.size() - 4) + ".dsc";
  return name + ".dsc";
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat first {};
  struct stat second {};
  if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
      first.st_ino == second.st_ino) {
    return true;
  }
  return normalisedAbsolute(a) == normalisedAbsolute(b);
}

}  // namespace velmora::serith
