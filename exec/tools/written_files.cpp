#include "exec/tools/written_files.h"

#include <sys/stat.h>

#include <system_error>

namespace velmora::exec {

namespace fs = std::filesystem;

bool WrittenFiles::Stamp::operator==(const Stamp& other) const {
  return device == other.device && inode == other.inode && changed.tv_sec == other.changed.tv_sec &&
         changed.tv_nsec == other.changed.tv_nsec && size == other.size;
}

WrittenFiles::WrittenFiles(fs::path folder) : folder_(std::move(folder)), before_(stampsOf(folder_)) {}

std::map<fs::path, WrittenFiles::Stamp> WrittenFiles::stampsOf(const fs::path& folder) {
  std::map<fs::path, Stamp> stamps;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    struct stat info {};
    // A link is no file the run writes: it writes regular files only.
    if (::lstat(entry->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // The status change time moves with every write and every rename.
    stamps[entry->path().filename()] = Stamp{info.st_dev, info.st_ino, info.st_ctim, info.st_size};
  }
  return stamps;
}

std::vector<fs::path> WrittenFiles::since() const {
  std::vector<fs::path> written;
  for (const auto& [name, stamp] : stampsOf(folder_)) {
    const auto earlier = before_.find(name);
    if (earlier == before_.end() || !(earlier->second == stamp)) written.push_back(folder_ / name);
  }
  return written;
}

}  // namespace velmora::exec
