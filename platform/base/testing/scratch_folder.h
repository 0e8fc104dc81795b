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

#include "platform/base/testing/temporary_folder.h"

namespace velmora::base::testing {

// The temporary folder of a test: failing to make it fails the test (and
// leaves path() empty).
class ScratchFolder : public TemporaryFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "velmora-test") : TemporaryFolder(prefix) {
    if (path().empty()) ADD_FAILURE() << "cannot create a test folder from the prefix " << prefix;
  }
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
