#pragma once

// Test helpers, header-only and used by the test programs of every folder
// (never compiled into a library): a scratch folder removed at the end of a
// test, an environment variable set for the length of a scope, and the
// user's folders pointed into a test's own folder.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace velmora::base::testing {

// A fresh folder below the system's temporary folder, named from the prefix,
// removed with all it holds when the object goes. Failing to make it fails
// the test and leaves path() empty.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "velmora-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "cannot create a test folder from " << pattern;
      return;
    }
    path_ = pattern;
  }
  ~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code error;
    // Restore write access first so that a read-only folder can go too.
    ::chmod(path_.c_str(), 0700);
    for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (it->is_directory(error) && !it->is_symlink(error)) ::chmod(it->path().c_str(), 0700);
    }
    std::filesystem::remove_all(path_, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

class ScopedEnvironment {
 public:
  // Sets the variable, or unsets it when value is nullopt.
  ScopedEnvironment(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
    if (const char* old = ::getenv(name_.c_str())) old_ = old;
    if (value) {
      ::setenv(name_.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ~ScopedEnvironment() {
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// HOME, XDG_CONFIG_HOME and TMP pointed at the folders home, config and tmp
// of root (made here) for the life of the object, so that a test touches
// neither the user's settings nor the user's temporary files.
class PrivateUserFolders {
 public:
  explicit PrivateUserFolders(const std::filesystem::path& root)
      : home_("HOME", made(root / "home")),
        config_("XDG_CONFIG_HOME", made(root / "config")),
        tmp_("TMP", made(root / "tmp")) {}

 private:
  static std::string made(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    return folder.string();
  }

  ScopedEnvironment home_;
  ScopedEnvironment config_;
  ScopedEnvironment tmp_;
};

}  // namespace velmora::base::testing
