#pragma once

// The files a run wrote in its output folder, as velmora-batch names them:
// the folder's regular files are noted before the run, and afterwards every
// regular file that is new, or that is another file (replaced) or was
// changed since (its time of change or its size), counts as written. The
// run writes every file whole, through a new file or in place, so each file
// it wrote is seen; a file another program writes there meanwhile would be
// seen too.

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <vector>

namespace velmora::exec {

class WrittenFiles {
 public:
  // Notes the regular files of `folder` now; a folder that does not exist
  // (yet) holds none.
  explicit WrittenFiles(std::filesystem::path folder);

  // The full paths of the files written since, in the order of their names.
  std::vector<std::filesystem::path> since() const;

 private:
  struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    struct timespec changed {};
    off_t size = 0;
    bool operator==(const Stamp& other) const;
  };
  static std::map<std::filesystem::path, Stamp> stampsOf(const std::filesystem::path& folder);

  std::filesystem::path folder_;
  std::map<std::filesystem::path, Stamp> before_;
};

}  // namespace velmora::exec
