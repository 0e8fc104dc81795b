#pragma once

// Test helper, header-only: running part of a test as a user without
// privileges, so that tests of unwritable folders and unreadable files mean
// something where the tests run as root (in CI, say), which reads and
// writes anything.
//
// As root the part runs in a child process (child_part.h) that has dropped
// to the user "nobody" (uid and gid 65534 where there is no such entry).
// The files and folders handed over are given to that user first, so that
// it can work in them. As any
// other user the part runs in the test's own process, which has no
// privileges to drop. The test is skipped only when root cannot drop them
// (a container without the right to change users).

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/base/testing/child_part.h"

namespace velmora::base::testing {

struct UnprivilegedIds {
  uid_t user = 65534;
  gid_t group = 65534;
};

inline UnprivilegedIds unprivilegedIds() {
  UnprivilegedIds ids;
  if (const passwd* entry = ::getpwnam("nobody")) {
    ids.user = entry->pw_uid;
    ids.group = entry->pw_gid;
  }
  return ids;
}

// Gives `path` and everything below it to the user and group.
inline void handOver(const std::filesystem::path& path, const UnprivilegedIds& ids) {
  if (::lchown(path.c_str(), ids.user, ids.group) != 0) ADD_FAILURE() << "cannot hand over " << path;
  std::error_code error;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, error))) return;
  for (auto it = std::filesystem::recursive_directory_iterator(path, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (::lchown(it->path().c_str(), ids.user, ids.group) != 0) ADD_FAILURE() << "cannot hand over " << it->path();
  }
}

// Runs `part` as an unprivileged user (see above); `handedOver` lists what
// the part works in.
inline void runUnprivileged(const std::vector<std::filesystem::path>& handedOver, const std::function<void()>& part) {
  if (::geteuid() != 0) {
    part();
    return;
  }
  const UnprivilegedIds ids = unprivilegedIds();
  for (const std::filesystem::path& path : handedOver) handOver(path, ids);
  const ChildPart ran = runInChild(
      [&] {
        return ::setgroups(0, nullptr) == 0 && ::setgid(ids.group) == 0 && ::setuid(ids.user) == 0 && ::geteuid() != 0;
      },
      part);
  if (ran == ChildPart::NotPrepared) GTEST_SKIP() << "root cannot become an unprivileged user here";
}

}  // namespace velmora::base::testing
