#pragma once

// Test and benchmark helper, header-only and free of any test framework: a
// fresh folder below the system's temporary folder, named from a prefix,
// removed with all it holds (read-only folders too) when the object goes.
// When it cannot be made, path() is empty.

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace velmora::base::testing {

class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TemporaryFolder() {
    if (path_.empty()) return;
    std::error_code error;
    // Restore write access first so that a read-only folder can go too.
    ::chmod(path_.c_str(), 0700);
    for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (it->is_directory(error) && !it->is_symlink(error)) ::chmod(it->path().c_str(), 0700);
    }
    // Another process may remove a file of the folder meanwhile (a server
    // that ends removes its socket): the removal then goes again over what
    // vanished under it.
    for (int attempt = 0; attempt < 10; ++attempt) {
      std::filesystem::remove_all(path_, error);
      if (!error) break;
    }
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace velmora::base::testing
